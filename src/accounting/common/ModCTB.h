#pragma once
// The accounting routines every accounting window shares: the process lock
// between stations, the operation log, the company's closing dates, batch
// checks, the code length of a grade, description lookups and the result of a
// period. Each routine traps its own database errors and answers them in its
// `avisos` for the window to show (Mostrado, MostraAvisos); none shows a box.
#include "accounting/common/ChaveLote.h"
#include "common/Avisos.h"
#include "common/Codigos.h"
#include "platform/money/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zeko::accounting {

inline const QString ProcessoSaldoContabil = "SALDOCONTABIL";
inline const QString ParametroEfetivacao = "EFETIVACAO";
inline const QString ParametroFechamento = "FECHAMENTO";
inline const QString MsgProcessoEmUso =
    QString::fromUtf8("Efetivação de Lotes ou Fechamento de período em uso, tente mais tarde.");
inline const QString MsgPeriodoFechado =
    QString::fromUtf8("Data inválida, Período Fechado. Verifique e corrija.");

// True when the lock is busy or could not be taken; false when this call took it.
// A failure goes to `avisos`.
bool BloqueiaProcesso(const QString& empresa, const QString& codigo, const QString& parametro, Avisos& avisos);
// Removes the company's lock of that process, whoever holds it; true on failure,
// which goes to `avisos` (a locked record as a write's).
bool LiberaBloqueioProcesso(const QString& empresa, const QString& codigo, const QString& parametro,
                            Avisos& avisos);

// One LOGCONTABIL row of the session's company and user, at the server's second
// or, when that company and type hold it, the second after their latest row
// (never waiting for the clock). A failure comes back for the window to show.
[[nodiscard]] Avisos GravaLogContabil(const QString& tipo, const QString& operacao, const QString& descricao);
// The same row for writers that keep it in their own transaction: a failure
// reaches the caller (db::DbError) instead of the standard box.
void InsereLogContabil(const QString& tipo, const QString& operacao, const QString& descricao);
// The operation text the log keeps (blank-padded to 40): the longest text
// written, an auxiliary entry's alteration with its company and whole number.
inline constexpr int LarguraOperacaoLog = 41;

// First day of the company's open period; entry dates before it are closed.
// A company without its parameters row (or without the date) has nothing
// closed: SemFechamentoRegistrado, a day before every entry.
ComAvisos<QDateTime> ObtemMesAtualContabil(const QString& empresa);
// The company's closing date for imports; entry dates on or before it are
// closed. SemFechamentoRegistrado when none is recorded. After a failure's box
// the main window closes; the server clock stands in for the date.
ComAvisos<QDateTime> ObtemFechamentoImportacao(const QString& empresa);
// The same dates as recorded: none when the company has no parameters row or the
// value is null, so that nothing counts as closed.
ComAvisos<std::optional<QDateTime>> MesAtualContabilRegistrado(const QString& empresa);
ComAvisos<std::optional<QDateTime>> FechamentoImportacaoRegistrado(const QString& empresa);

ComAvisos<bool> VerificaLoteEfetivado(const ContextoLote& l);
// True when the batch has a line in another month than `mes`.
ComAvisos<bool> VerificaMesLote(const ContextoLote& lote, const Periodo& mes);

// Code length of a grade of the plan: that of its lowest account, 0 when none.
ComAvisos<int> ObtemTamanhoGrau(const QString& plano, const QString& grau);

ComAvisos<bool> ExisteClassificacaoConta(const QString& empresa, const QString& plano, const QString& conta,
                                         const QString& unidade, const QString& centro, const QString& aplicacao);
ComAvisos<QString> ObtemDescricaoCentro(const QString& empresa, const QString& unidade, const QString& centro);
ComAvisos<QString> ObtemDescricaoComponenteCusto(const QString& codigo);
ComAvisos<QString> ObtemTituloRelatorio(const QString& empresa, const QString& relatorio);

// Debits minus credits of the plan's lines in a month ("MMYYYY") or, for kind
// 'A', a year ("YYYY"); kinds 'P' and 'A' keep the accounts of the two classes.
ComAvisos<Money> ObtemResultadoPeriodo(const QString& tipo, const QString& plano, const QString& periodo,
                                       const QString& classe1, const QString& classe2);

} // namespace zeko::accounting
