#pragma once
// The import state of a pending entry (CTBALCON) as the auxiliary ledgers read
// it: to import while FLAG_CONT_LOTE is blank; imported when it is not blank
// and the entry's link to its batch (LOTEIMPORTADO, by company, unit and
// number) exists. An entry flagged without its link is neither: it is never
// listed nor summed, and the ledgers say how many there are.
#include "platform/db/Fwd.h"

#include <QString>
#include <QStringList>

namespace zeko::accounting {

// Which entries a choice of "A Importar" / "Importados" takes; both or neither
// take every entry of either state.
struct EstadoImportacao {
    bool aImportar = true;
    bool importados = false;
};

// " AND (...)" on the pending entries of `alias` (fixed text, nothing bound).
QString CondicaoImportacao(const EstadoImportacao& e, const QString& alias);
// " AND ..." on the view of the openings (FLAG_CONT ' ' or 'C'); empty for both.
QString CondicaoImportacaoVisao(const EstadoImportacao& e, const QString& alias);

// The entries flagged as imported without a link, among those a ledger read
// could have taken: company, plan (padded to 5), accounts (padded to 11), dated
// up to the end key "YYYYMMDD"; party and origin bounds only when given.
struct FiltroSemLote {
    QString empresa;
    QString plano;
    QString contaInicial, contaFinal;
    QString dataFinal;
    QString partidaInicial, partidaFinal; // "C00000": type letter and code; empty: any
    QString origemInicial, origemFinal;   // empty: any
    // The printed ledger's further ranges, each only when given.
    QString aplicacaoInicial, aplicacaoFinal;
    QString documentoInicial, documentoFinal;
    QString numeroInicial, numeroFinal;
    bool numeroComo = false; // the initial number is a LIKE pattern, no final
    QString dataInicial;     // "YYYYMMDD"; empty: from the first
};
int ContaImportadosSemLote(db::Database& banco, const FiltroSemLote& f);

// The result row that reports them, `colunas` cells wide, the text in the
// description column.
QStringList LinhaImportadosSemLote(int quantidade, int colunas);
bool EhLinhaImportadosSemLote(const QString& descricao);

// A grid row of the auxiliary ledgers as printed: six columns ("Sintético") or
// seven ("Analítico"), the description cut at `corte` characters except the
// line of imported entries without a batch, which is printed whole.
QString LinhaImpressaRazaoAuxiliar(const QStringList& celulas, int corte);

// " AND ..." keeping the parties from `inicial` to `final` ("C00000": type
// letter and five-digit code, both included), written on the type and code
// columns apart: the order of the six characters compared together, in every
// dialect. The bounds are bound values appended to `p`.
QString CondicaoFaixaPartida(const QString& colunaTipo, const QString& colunaCodigo, const QString& inicial,
                             const QString& final, db::Params& p);

} // namespace zeko::accounting
