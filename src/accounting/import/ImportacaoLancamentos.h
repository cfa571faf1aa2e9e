#pragma once
// The pending-entry import: the pending entries (CTBALCON) of one company,
// plan, origin and period become one new open journal batch, one line per
// entry or per group of entries, each line with the history composed from the
// entries' own history lines and the chosen options (ImportacaoHistorico.h).
//
// The run holds the posting lock, so that no posting, undo or auxiliary entry
// interleaves with it, and is one transaction: header, lines, histories, the
// import links (LOTEIMPORTADO), the marks (FLAG_CONT_LOTE 'C'), the header's
// final figures and the log row go together or not at all. It marks and links exactly the
// entries whose values went into the batch, read inside that transaction; an
// entry another station writes or takes meanwhile is never marked without
// being imported. The routines show no box of their own (the currency
// conversion shows its own) and raise database errors.
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace zeko::accounting {

enum class Agrupamento {
    Nenhum = 0,
    DocumentoNumero = 1,
    DataDocumento = 2,
    Historico = 3
};

// The captions of the groupings, as the window and the log show them.
QString LegendaAgrupamento(Agrupamento a);

// The pending entries of the company and plan still pending, of exactly that
// origin, dated from inicio to fim.
struct SelecaoImportacao {
    QString empresa, plano, origem;
    QDate inicio, fim;
};

struct OpcoesHistorico {
    bool nomeEmpresa = false, docReferencia = false, semHistorico = false, historicoPadrao = false;
};

// The six orderings of the window's list, in list order.
extern const QStringList OrdenacoesImportacao;
// " ORDER BY ..." over the columns of the grouping's read; an ordering outside
// the list gives " ORDER BY 1,2 ".
QString ClausulaOrdenacao(Agrupamento a, const QString& ordenacao);

// The figures the window declares: the selection's entries and the sum of its
// credit entries (none when it has no credit entry).
struct DeclaracaoImportacao {
    qint64 linhas = 0;
    qint64 creditos = 0;
    std::optional<Money> credito;
};
DeclaracaoImportacao LeDeclaracaoImportacao(const SelecaoImportacao& s);

// Entries of the selection whose account the plan does not have (or that is
// longer than an account code), their number and " - account" per account.
struct ContasInvalidas {
    long quantidade = 0;
    QString lista;
};
ContasInvalidas VerificaContasImportacao(const SelecaoImportacao& s);
QString MensagemContasInvalidas(const ContasInvalidas& c);

struct PedidoImportacao {
    SelecaoImportacao selecao;
    QString lote;      // 10 characters
    QString descricao; // at most 50, cleaned by the window
    Agrupamento agrupamento = Agrupamento::Nenhum;
    bool usaAplicacao = false;
    OpcoesHistorico historico;
    QString ordenacao; // ClausulaOrdenacao
    int linhasDeclaradas = 0;
    Money valorDeclarado;
    QString moedaPlano;
};

enum class DesfechoImportacao {
    Importado,
    SemLancamentos, // the read found nothing: nothing written
    SemCredito,     // the lines hold no credit: nothing written
    CodigoEmUso,    // another station took the code: proximoCodigo holds the next free one
    Ocupada,        // a posting, an undo, an auxiliary entry or another import holds the lock: nothing written
};

struct ResultadoImportacao {
    DesfechoImportacao desfecho = DesfechoImportacao::SemLancamentos;
    int linhas = 0;
    Money valor; // the credit lines' sum
    QString proximoCodigo;
    Avisos avisos; // what the run's lookups said, shown before the outcome
};

// A run stopped for a reason the user can act on; nothing was written. An
// empty message: the reason is among `avisos` (a currency conversion).
class RecusaImportacao : public std::runtime_error {
public:
    explicit RecusaImportacao(const QString& msg) : std::runtime_error(msg.toStdString()), msg_(msg) {}
    const QString& mensagem() const { return msg_; }
    Avisos avisos; // what the run's lookups said before it stopped, shown before the message

private:
    QString msg_;
};

// Runs holding the posting lock (program `ProgramaImportacao`), released on
// every path out.
ResultadoImportacao ImportaLancamentos(const PedidoImportacao& p);

// The origins with a date label, in the order the window refreshes them.
extern const QStringList OrigensComData;
// The oldest pending date of each of those origins after the closing date;
// an origin without one is absent.
QHash<QString, QDate> DatasPendentes(const QString& empresa, const QString& plano, const QDate& fechamento);

inline const QString MsgSemLancamentosImportacao =
    QString::fromUtf8("Não existe lançamentos para os parâmetros informados ");
inline const QString MsgErroTotalizacaoImportacao =
    QString::fromUtf8("Erro na totalização do lote importado, verifique o lote");
inline const QString MsgImportacaoConcluida = QString::fromUtf8("Importação concluída com sucesso");
inline const QString MsgLancamentosAlterados = QString::fromUtf8(
    "Lançamentos pendentes alterados por outro usuário durante a importação, nada foi importado. "
    "Tente novamente.");

} // namespace zeko::accounting
