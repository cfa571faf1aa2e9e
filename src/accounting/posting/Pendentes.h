#pragma once
// Pending entries (CTBALCON) and what every writer of them shares: the posting
// lock (one GRLALOCK row for the whole database), the entry numbering (one
// sequence for every company, ten digits with leading zeros), the entry row,
// its history lines (CTBALCHI) and the posting marker that ties a generated
// entry to its source transaction.
//
// Nothing here commits: a posting run writes all its entries, markers and
// source marks inside one transaction that the run opens, so an interrupted
// run leaves nothing behind and the next run selects the same transactions
// again. Database failures reach the caller as db::DbError.
#include "common/Avisos.h"
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace zeko::accounting {

inline const QString MsgContabilizacaoEmUso = QString::fromUtf8("Contabilização em uso, tente mais tarde.");
inline const QString MsgSemDocumentos = QString::fromUtf8("Não existem documentos para os parâmetros informados ");
inline const QString ProgramaContabilizacao = "ZEKOCTBCONT";
inline const QString ProgramaLancamentoAuxiliar = "ZEKOCTBLANC";
inline const QString ProgramaImportacao = "ZEKOCTBIMPO";

// The twelve origin codes the modules own; a free origin is any other code.
bool OrigemReservada(const QString& origem);

// ---- Posting lock ------------------------------------------------------------

enum class Trava {
    Tomada,
    Ocupada
};
// Takes the lock row for the user of the session; Ocupada when a row exists or
// another station inserted one first.
Trava TomaTravaContabilizacao(const QString& programa);
// Removes every lock row, whoever inserted it.
void LiberaTravaContabilizacao();
// Runs `trabalho` holding the lock of `programa`; empty when another station
// holds it. The lock goes on every path out; a failed release after a failure
// leaves the first failure to be reported.
template <class F>
auto SobTravaContabilizacao(const QString& programa, F trabalho) -> std::optional<decltype(trabalho())> {
    if (TomaTravaContabilizacao(programa) == Trava::Ocupada) return std::nullopt;
    std::optional<decltype(trabalho())> r;
    try {
        r = trabalho();
    } catch (...) {
        try {
            LiberaTravaContabilizacao();
        } catch (...) {
        }
        throw;
    }
    LiberaTravaContabilizacao();
    return r;
}
// The busy message, with the holder's user id when a row names one.
QString MsgContabilizacaoEmUsoPor();

// ---- Numbering -----------------------------------------------------------------

// The largest stored number plus one (1 on an empty table). Read it only while
// holding the lock.
qint64 ProximoNumeroLancamento();
// Ten digits with leading zeros; a number past ten digits is an error.
QString NumeroLancamento(qint64 numero);

// ---- The run's state -----------------------------------------------------------

// What the posting window hands its origin operations: the choices on the
// window, the values its checks loaded and the run's counters.
struct EstadoContabilizacao {
    QString empresa;     // session company (2)
    QString plano;       // plan code as typed (3)
    QString moedaPlano;  // the plan's currency: every entry is written in it
    QString origem;      // ORIGEM_LANC_CONT written by the run
    QString dataFinal;   // "DDMMYYYY"
    QDateTime fimJanela; // the final date at 23:59:59, upper bound included
    // Last posting date per origin ("PM", "RM", "MB", "AT", "CP", "CR", "PV",
    // "RV", "MV", "OU"); the import closing date when the origin has none.
    QHash<QString, QDateTime> ultimaData;
    // Date columns of PM, RM and CR: current and previous, as "TABLE.COLUMN".
    QString colunaAtualPM = "DOCUMENTOP.CHEGADA", colunaAnteriorPM = "DOCUMENTOP.CHEGADA";
    QString colunaAtualRM = "DOCUMENTOR.EMISSAO", colunaAnteriorRM = "DOCUMENTOR.EMISSAO";
    QString colunaAtualCR = "PARCELAR.RECEBIMENTO", colunaAnteriorCR = "PARCELAR.RECEBIMENTO";
    // Tax timing read from PARAMCTBIMP: the fifteen flag texts by column name
    // ("PerCPAIRRF" ... "PerCRBISS") and the four flags derived from them.
    QHash<QString, QString> impostos;
    bool pagarNoRegistro = false, pagarNoPagamento = false;
    bool receberNoRegistro = false, receberNoRecebimento = false;
    // Posting accounts (11 characters) and history codes by PARAMCONTAS column
    // name ("CCIRRFP", "HISTIRRFP", ...).
    QHash<QString, QString> contas;
    // Run values.
    QString dataExecucao;     // server date at the start of the run, "YYYYMMDD"
    qint64 proximoNumero = 0; // next entry number
    bool semVariacao = false; // set by the exchange-variation operations
    QString arquivo;          // the posting file of a free origin
    int lancamentos = 0;      // entries written by the run
    // What the run's lookups had to say, in order (a failed read among them):
    // the run hands it to its window. Kept apart from the figures, so the
    // steps that only read the state add to it too.
    mutable Avisos avisos;

    // Start (excluded) of the origin's window: its last posting date, or none.
    QDateTime inicioJanela(const QString& origemDatas) const { return ultimaData.value(origemDatas); }
};

// A value of the state's account or tax sets by its column name, whatever the
// case (the readers spell PARAMCONTAS and PARAMCTBIMP columns differently);
// none when the set lacks the column.
std::optional<QString> ValorPorColuna(const QHash<QString, QString>& mapa, const QString& coluna);

// A refusal of the operation (an amount or account that cannot be posted): the
// run undoes everything and shows the message.
class RecusaContabilizacao : public std::runtime_error {
public:
    explicit RecusaContabilizacao(const QString& msg) : std::runtime_error(msg.toStdString()), msg_(msg) {}
    const QString& mensagem() const { return msg_; }

private:
    QString msg_;
};

// ---- Entries -------------------------------------------------------------------

struct LancamentoPendente {
    QString documento;       // document type code (10)
    QString numeroDocumento; // document number (10)
    QString conta;           // ledger account (written blank-padded to 11)
    QString contraPartida;   // counterpart account, blank when none
    QChar debitoCredito;     // 'D' or 'C'
    QChar controle = 'G';    // 'G' generated, 'I' file line or typed entry
    QString aplicacao;       // (15)
    Money valor;             // in the plan's currency, never negative
    QString dataCadastro;    // entry date "YYYYMMDD"
    QString tipoEmpresa;     // party type (1)
    QString codigoEmpresa;   // party code (5)
    QString unidade;         // unit code (8)
};

// The document a selection row stands for, as the document origins name its
// columns (CodigoUnidade, TipoEmpresa, CodigoEmpresa, TipoDocumento, Serie,
// Numero, Aplicacao, Moeda; Serie and Moeda only where the row has them).
struct DocumentoDaLinha {
    explicit DocumentoDaLinha(const db::Recordset& linha);
    // An entry of this document: its type and number, party, unit and application.
    LancamentoPendente lancamento(const QString& conta, QChar dc, Money valor, const QString& data) const;

    QString unidade, tipoEmpresa, codigoEmpresa, documento, serie, numero, aplicacao, moeda;
};

// The columns of a document origin's selection that DocumentoDaLinha reads,
// with Emissao (the date column `data`) and HISTORICO, from the document table
// `doc` and the share table `apl`; and the same columns as a GROUP BY list.
QString ColunasDocumento(const QString& doc, const QString& data, const QString& apl);
QString GrupoDocumento(const QString& doc, const QString& data, const QString& apl);
// The joins of a document `doc` to its shares `apl` and of those to their
// instalments `par` on the document's key columns `chave`, each instalment to
// its own share.
QString JuncaoParcelas(const QString& doc, const QString& apl, const QString& par, const QStringList& chave);

// Inserts the entry row under the state's next number, plan, currency, origin
// and run date; refuses (RecusaContabilizacao) a negative amount or a code that
// does not fit its column. Returns the number written.
QString InsereLancamentoPendente(const EstadoContabilizacao& estado, const LancamentoPendente& l);

// The standard-history name: kind "S" that of the document type `codigo`,
// any other kind the history `codigo`. Trimmed and followed by one blank;
// empty when there is none.
QString ObtemNomeHistorico(const QString& tipo, const QString& codigo);

// Composes the history text of a generated entry (by the state's origin),
// writes its lines and the origin's posting marker taken from the current row
// of `linha`, and advances the state's number and entry count.
void GravaHistoricoMarcador(EstadoContabilizacao& estado, const db::Recordset& linha, const QString& numero,
                            const QString& documento, const QString& serie, const QString& numeroDocumento,
                            const QString& origemHistorico, const QString& historico);
// The text alone, for tests and for writers with their own lines.
QString ComposicaoHistorico(const QString& origem, const QString& documento, const QString& serie,
                            const QString& numeroDocumento, const QString& origemHistorico,
                            const QString& historico);
// Writes the history lines of an entry: apostrophes and control characters
// become blanks, pieces of 55, a blank piece or line 99 ends it.
void GravaLinhasHistorico(const QString& empresa, const QString& unidade, const QString& numero, QString texto);

// ---- Account and date lookups of the posting -----------------------------------
// Accounts come back blank-padded or cut to 10 (the bank account as stored);
// none gives 10 blanks. Dates come back "YYYYMMDD", none "SEM DATA".

inline const QString SemConta = QString(10, ' ');
inline const QString SemData = "SEM DATA";

QString ObtemContaContabilCFT(const QString& tipo, const QString& codigo);
QString ObtemContaContabilBanco(const QString& banco, const QString& agencia, const QString& conta);
// Kinds "AAR", "AR", "PAR", "PR".
QString ObtemContaVariacaoCFT(const QString& tipo, const QString& codigo, const QString& genero);
// Side "R" the credit account, any other the debit account.
QString ObtemContaCategoriaAplicacao(const QString& categoria, const QString& aplicacao, const QString& lado);
// Kind "PV" payables, any other receivables.
QString ObtemEmissaoDocumento(const QString& genero, const QString& unidade, const QString& documento,
                              const QString& tipo, const QString& codigo, const QString& numero,
                              const QString& serie);
QString ObtemUltimaVariacaoDocumento(const QString& genero, const QString& unidade, const QString& documento,
                                     const QString& tipo, const QString& codigo, const QString& numero,
                                     const QString& serie, const QString& aplicacao);

} // namespace zeko::accounting
