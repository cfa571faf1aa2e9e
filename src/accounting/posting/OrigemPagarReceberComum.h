#pragma once
// What the registration and settlement postings of payables and receivables
// share: the posting accounts and tax flags of the run's state, the proration
// of instalment amounts to an application share, the conversion into the
// plan's currency and the writing of one entry with its history and marker.
#include "accounting/posting/Pendentes.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace zeko::accounting::pagrec {

// A withheld tax: its column in the selections (the instalment's VALOR<col>)
// and the suffix of its flag, account and history columns.
struct Imposto {
    const char* coluna; // "IRRF" ... "SENAR"
    bool soPagar;       // RURAL, RAT and SENAR exist on payables only
};
// In the order the entries are written.
const std::vector<Imposto>& Impostos();
// The taxes of the side whose timing flag is `momento` ("R" at registration,
// "B" at settlement), in that order.
std::vector<Imposto> ImpostosNoMomento(const EstadoContabilizacao& e, bool pagar, const QString& momento);

// A posting account of the state (by PARAMCONTAS column, any case), 11 characters.
QString ContaParametro(const EstadoContabilizacao& e, const QString& coluna);
// A standard-history code of the state, as stored.
QString HistoricoParametro(const EstadoContabilizacao& e, const QString& coluna);
// The timing flag of a tax ("PerCPAIRRF" ...): 'R', 'B' or empty.
QString FlagImposto(const EstadoContabilizacao& e, const QString& coluna);

// An account blank-padded to the entry's 11 characters (longer ones are left
// whole for the entry insert to refuse).
QString Conta11(const QString& conta);

// x × parte / total, to four decimals, without overflow for any stored amount.
// A total of zero cannot be shared out: refused.
Money Rateia(Money x, Money parte, Money total, const QString& referencia);

// The amount in the plan's currency at the date ("YYYYMMDD"); a conversion that
// gives no value refuses the run instead of posting the unconverted amount.
Money ConverteParaPlano(const EstadoContabilizacao& e, const QString& moeda, Money valor, const QString& data,
                        const QString& referencia);

// A date column of the row as "YYYYMMDD"; empty when NULL.
QString DataTexto(const db::Recordset& linha, const QString& coluna);

// The excluded start of the origin's window: the whole day of its last posting
// date is left out. Invalid when the origin has no entries yet.
QDateTime InicioJanela(const EstadoContabilizacao& e, const QString& origem);

// A date column chosen on the window, kept only when it is one of those allowed.
QString ColunaData(const QString& coluna, const QStringList& permitidas);

// "NF/1/123" style reference of the row's document, for messages.
QString ReferenciaDocumento(const db::Recordset& linha);

// A negative amount of the source is refused, never posted as 0 or on the other side.
void RecusaNegativo(Money valor, const QString& oQue, const QString& referencia);

// An entry is never written without its account: a blank one refuses the run,
// naming what lacks it and the document ("NF/1/123"). Each answers the account
// when there is one.
QString ExigeContaParticipante(const QString& conta, const QString& tipo, const QString& codigo,
                               const QString& referencia);
QString ExigeContaCategoria(const QString& conta, const QString& categoria, const QString& aplicacao,
                            const QString& referencia);
// A PARAMCONTAS account of the state; `evento` names it in the message ("Juros").
QString ExigeContaParametro(const EstadoContabilizacao& e, const QString& coluna, const QString& evento,
                            const QString& referencia);
// Any other account, `qual` saying whose it is ("da conta bancária do pagamento CH/555").
QString ExigeConta(const QString& conta, const QString& qual, const QString& referencia);

// Instalments of the run's window that its selection cannot post (a missing
// party, document, application, category or bank account): each is listed with
// its reason, and the run is refused rather than leave them behind the dates
// it would move past.
struct ParcelaRecusada {
    QString referencia; // "NF/1/123 parcela 01"
    QString motivo;
};
void RecusaParcelas(const QList<ParcelaRecusada>& recusadas);
// The reasons, as the column Motivo of a refusal query gives them, with the
// columns Detalhe1 and Detalhe2 and the document's columns of the selection.
enum MotivoRecusa {
    SemDocumento = 1,
    SemParticipante,
    SemAplicacao,
    SemCategoria,
    CategoriaSemTipo,
    SemContaBancaria
};
// `partes` are the refusal queries, one per reason, each taking the values of
// the selection's window `params`; they are read together, ordered by their
// first `colunas` columns.
QList<ParcelaRecusada> LeParcelasRecusadas(const QStringList& partes, const db::Params& params, int colunas);
// The start of a posting over the selection: what the selection leaves out
// (`recusadas`) refuses the run before anything is written; false when the
// selection is empty.
bool ComecaSelecao(const QList<ParcelaRecusada>& recusadas, db::Recordset& selecao);

// Writes one entry of the current row: the CTBALCON row, then its history lines
// and marker.
void Lanca(EstadoContabilizacao& e, const db::Recordset& linha, const LancamentoPendente& l,
           const QString& documento, const QString& serie, const QString& numeroDocumento,
           const QString& origemHistorico, const QString& historico);

} // namespace zeko::accounting::pagrec
