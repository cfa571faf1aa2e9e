#pragma once
// The entry lines of a batch (LOTEDETALHE) and their writes. A line goes in
// with its history rows, its counterpart line when one was asked for and the
// header's stamp (MATRMOV, ULTATUAL) in one transaction; a change and a delete
// are each one transaction too. Every write first stamps the header, and only
// an open batch takes the stamp: a batch effectuated or deleted by another
// station meanwhile is left untouched, and the answer says which. An insert or change also reads the
// closed period inside its transaction, so a line never lands in a month
// another station is closing. Database errors are raised to the window.
#include "accounting/common/ChaveLote.h"
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::accounting {

// One entry line as written: codes blank-padded to their columns, the line
// number as five digits, the dates and the amount as values.
struct LinhaLote {
    QString linha, conta, documento, numero, unidade, centro, aplicacao, sinal;
    QDate dataLancamento, dataReferencia;
    Money valor;
    QString manual = "S";

    bool operator==(const LinhaLote&) const = default;
};

// What the line window shows of a stored line, compared before a change (its
// history pieces too).
inline const QStringList ColunasLinhaComparadas = {"CODIGOCONTA", "CODIGOUNIDADE", "CODIGOCENTRO",
                                                   "APLICACAO", "CODIGODOCUMENTO", "NUMERODOCUMENTO",
                                                   "DATALANCAMENTO", "DATAREFERENCIA", "VALOR",
                                                   "SINAL", "MANUAL"};

// Holds the batch's header until the transaction ends: the first lock of every
// write of the batch (its lines' stamp, the deletion), so that two of them never
// wait on each other's rows.
void TravaCabecalhoLote(const ContextoLote& lote);

// A stored line as the line window shows it, with its history and the names of
// its codes.
struct LinhaArmazenada {
    LinhaLote dados;
    QString historico;
    QString contaReduzida; // of the line's account; blank when the plan no longer has it
    QString descricaoConta, descricaoUnidade, descricaoCentro, descricaoAplicacao, descricaoDocumento;
    Avisos avisos; // a name that could not be read (shown blank), for the window to show
};

enum class ResultadoGravacaoLinha {
    Gravada,
    LoteEfetivado,     // the batch is effectuated: nothing written
    LoteInexistente,   // another station deleted the batch: nothing written
    LinhaInexistente,  // a change or delete of a line another station removed
    LimiteLinhas,      // the counterpart would need a line number above 99999
    LinhaEmUso,        // the number names a stored line: nothing written, the next free one answered
    PeriodoFechado,    // the entry date lies in a closed period
    FechamentoEmCurso, // another station is closing a period
};

inline constexpr int MaximoLinhasLote = 99999;

extern const QString MsgLinhaCadastrada;
extern const QString MsgLimiteLinhas;
// A number another station took since it was proposed, with the next free one.
QString MensagemLinhaEmUso(const QString& proximaLivre);

// Read inside a write's transaction, after a closing's lock row is visible:
// a line dated `data` may not be written while another station closes a period
// (its lock row), nor into a closed period (before the open month, or on or
// before the closing date of imports; a company without parameters closes
// nothing).
enum class RecusaPeriodo {
    Nenhuma,
    PeriodoFechado,
    FechamentoEmCurso
};
RecusaPeriodo PeriodoRecusadoNaGravacao(const QString& empresa, const QDate& data);
QString MensagemRecusaPeriodo(RecusaPeriodo r);

// "00001" for an empty batch, else the greatest line number plus one; no value
// when the batch already holds line 99999.
std::optional<QString> ProximaLinhaLote(const ContextoLote& lote);

// The stored line, or no value when there is none.
std::optional<LinhaArmazenada> LeLinhaLote(const ContextoLote& lote, const QString& linha);

// The header's mark of writes of the batch's lines (`VERSAOLINHAS`, moved by
// every transaction that adds, changes or deletes lines, whoever writes them: a
// count on the embedded database, the last such transaction's id on a server)
// around a save: `antes` as the save found it holding the header, `depois` as
// it left it (-1: nothing written). A window that showed the batch at `antes`
// shows it at `depois` once it has its saved rows; any other mark means another
// station wrote lines meanwhile.
struct VersaoLinhas {
    qint64 antes = -1, depois = -1;
};

// The mark as stored (0 for a batch no line was ever written to), one read by
// the header's key.
qint64 LeVersaoLinhas(const ContextoLote& lote);

class GravacaoLinha {
public:
    // The line, its history and, when contraPartida names an account, the
    // opposite line on the next free number with the same history. The last
    // line number written goes to ultimaLinha. A number already stored (typed,
    // or taken by another station since it was proposed) writes nothing and
    // answers LinhaEmUso with the batch's next free number in proximaLivre
    // (empty when the batch holds line 99999).
    static ResultadoGravacaoLinha insere(const ContextoLote& lote, const LinhaLote& l, const QString& historico,
                                         const QString& contraPartida, QString* ultimaLinha = nullptr,
                                         QString* proximaLivre = nullptr, VersaoLinhas* versao = nullptr);
    // The stored line takes the new fields and history; an imported or generated
    // line becomes 'A', a typed one stays 'S'. Whether the line is still as the
    // window showed it is the register frame's check (over
    // `ColunasLinhaComparadas` and the history), made in the same transaction
    // after `TravaCabecalhoLote`.
    static ResultadoGravacaoLinha altera(const ContextoLote& lote, const LinhaLote& l, const QString& historico,
                                         VersaoLinhas* versao = nullptr);
    static ResultadoGravacaoLinha exclui(const ContextoLote& lote, const QString& linha,
                                         VersaoLinhas* versao = nullptr);
};

} // namespace zeko::accounting
