/*
 * Reads and maintains plan rows for the company code held in the object, which need not be the
 * session's company. Each query binds that code beside the plan code, so the same plan code under
 * another company is left alone. Database errors are not caught here and reach the caller.
 */
#include "accounting/common/PlanoDeEmpresa.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

bool PlanoDeEmpresa::le(const QString& plano, QString* descricao, QString* moeda) const {
    const db::Recordset rs =
        banco().snapshot("SELECT * FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?", {empresa_, plano});
    if (rs.eof()) return false;
    // A null pointer skips its column, so a call with the plan alone is a plain existence test;
    // when no row is found, neither output is touched.
    if (descricao) *descricao = SemBrancosFinais(rs["DESCRICAO"].toString());
    if (moeda) *moeda = SemBrancosFinais(rs["MOEDA"].toString());
    return true;
}

void PlanoDeEmpresa::insere(const QString& plano, const QString& descricao, const QString& moeda) const {
    db::Transaction t(banco());
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES (?, ?, ?, ?)",
                    {empresa_, plano, descricao, moeda});
    t.commit();
}

void PlanoDeEmpresa::altera(const QString& plano, const QString& descricao, const QString& moeda) const {
    db::Transaction t(banco());
    banco().execute("UPDATE PLANO SET DESCRICAO = ?, MOEDA = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                    {descricao, moeda, empresa_, plano});
    t.commit();
}

bool PlanoDeEmpresa::exclui(const QString& plano) const {
    db::Transaction t(banco());
    const db::Recordset rs = banco().snapshot(
        "SELECT (SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ?) + "
        "(SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ?) AS N FROM DUAL",
        {empresa_, plano, empresa_, plano});
    // With 2 balance rows and 3 entry lines N is 5, and the method leaves before the delete and
    // the commit.
    if (!rs.eof() && rs["N"].toInt() != 0) return false;
    banco().execute("DELETE FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?", {empresa_, plano});
    t.commit();
    return true;
}

} // namespace zeko::accounting
