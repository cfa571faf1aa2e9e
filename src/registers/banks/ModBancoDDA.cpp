/*
 * Reads, counts and deletes what a bank holds for DDA. The count and the deletion run over the
 * same table list, so a table added there is both counted and emptied; the BancoDDA row stands
 * outside that list and is deleted too, but not counted.
 */
#include "registers/banks/ModBancoDDA.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/banks/Leiautes.h"

namespace zeko::registers {

namespace {
const char* const TabelasDDA[] = {"LayoutDDA", "CarteiraDDA", "CODMOVDDA", "CODSITDDA"};
}

QString ObtemUltimoRetornoDDA(const QString& empresa, const QString& banco) {
    // The database accessor needs its namespace here because the parameter `banco` hides it.
    db::Recordset rs =
        zeko::banco().snapshot("SELECT SeqRetorno, DataRetorno FROM BancoDDA WHERE CodigoEmp = ? AND CodigoBanco = ?",
                               {empresa.leftJustified(2, ' ', true), banco});
    if (rs.eof()) return {};
    return leiautes::TextoUltimoRetorno(rs["SeqRetorno"].toInt(), rs["DataRetorno"].toDate());
}

int ContaRegistrosDDA(db::Database& db, const QString& empresa, const QString& banco) {
    int total = 0;
    for (const char* t : TabelasDDA) {
        db::Recordset rs = db.snapshot(QString("SELECT COUNT(*) AS TITULOS FROM ") + t +
                                           " WHERE CodigoEmp = ? AND CodigoBanco = ?",
                                       {empresa, banco});
        if (!rs.eof() && !rs["TITULOS"].isNull()) total += rs["TITULOS"].toInt();
    }
    return total;
}

void ExcluiBancoDDA(db::Database& db, const QString& empresa, const QString& banco) {
    db::Transaction t(db);
    for (const char* tabela : TabelasDDA)
        db.execute(QString("DELETE FROM ") + tabela + " WHERE CodigoEmp = ? AND CodigoBanco = ?", {empresa, banco});
    // Belongs to the same transaction as the loop, so the commit must stay after it.
    db.execute("DELETE FROM BancoDDA WHERE CodigoEmp = ? AND CodigoBanco = ?", {empresa, banco});
    t.commit();
}

} // namespace zeko::registers
