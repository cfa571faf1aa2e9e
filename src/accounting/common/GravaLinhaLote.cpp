/*
 * Writes one batch entry line with a single INSERT.
 */
#include "accounting/common/GravaLinhaLote.h"

#include "platform/db/Database.h"

namespace zeko::accounting {

void InsereLinhaLote(db::Database& db, char origem, const db::Params& valores) {
    // Nineteen columns take seventeen bound values: MANUAL is written in from `origem` and DATAALT
    // is a literal NULL, so `valores` must skip both.
    db.execute(QString("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                       "CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, "
                       "DATAREFERENCIA, VALOR, SINAL, MANUAL, DATACAD, MATRCAD, DATAALT, MATRALT) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '%1', ?, ?, NULL, ?)")
                   .arg(QChar(origem)),
               valores);
}

} // namespace zeko::accounting
