#include "accounting/chart/GravacaoPlano.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

db::Recordset GravacaoPlano::le(const QString& plano) {
    return banco().snapshot("SELECT * FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                            {sessao().EmpresaCodigo, plano});
}

db::Recordset GravacaoPlano::vizinho(const QString& plano, bool proximo) {
    const QString sql = QString("SELECT * FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO %1 ? "
                                "ORDER BY CODIGOEMP, CODIGOPLANO %2")
                            .arg(proximo ? ">" : "<", proximo ? "" : "DESC");
    return banco().snapshot(sql, {sessao().EmpresaCodigo, plano});
}

void GravacaoPlano::insere(const QString& plano, const QString& descricao, const QString& moeda) {
    db::Transaction t(banco());
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES (?, ?, ?, ?)",
                    {sessao().EmpresaCodigo, plano, descricao, moeda});
    t.commit();
}

void GravacaoPlano::altera(const QString& plano, const QString& descricao, const QString& moeda) {
    db::Transaction t(banco());
    banco().execute("UPDATE PLANO SET DESCRICAO = ?, MOEDA = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                    {descricao, moeda, sessao().EmpresaCodigo, plano});
    t.commit();
}

void GravacaoPlano::exclui(const QString& plano) {
    db::Transaction t(banco());
    banco().execute("DELETE FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ", {sessao().EmpresaCodigo, plano});
    t.commit();
}

db::Recordset GravacaoPlano::conta(const QString& plano, const QString& conta) {
    return banco().snapshot("SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                            "AND CODIGOCONTA = ? ",
                            {sessao().EmpresaCodigo, plano, PreencheChave(conta, 10)});
}

db::Recordset GravacaoPlano::classificacoes(const QString& plano, const QString& conta) {
    return banco().snapshot("SELECT Sequencia, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO FROM CONTACONTABIL "
                            "WHERE CodigoEmp = ? AND CodigoPlano = ? AND CodigoConta = ? "
                            "ORDER BY CodigoEmp, CodigoPlano, CodigoConta, Sequencia",
                            {sessao().EmpresaCodigo, plano, PreencheChave(conta, 10)});
}

} // namespace zeko::accounting
