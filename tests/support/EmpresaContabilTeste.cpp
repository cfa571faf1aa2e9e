/*
 * Adds company 01's session values to the base set-up, then its plan when a description is given.
 */
#include "support/EmpresaContabilTeste.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::test {

void EmpresaContabilTeste::abre(const char* plano) {
    SessaoTeste::SetUp();
    sessao().EmpresaCodigo = "01";
    sessao().EmpresaNome = "EMPRESA TESTE";
    sessao().EmpresaMascaraConta = "9.9.99.999999";
    // Bound as a parameter, so the description may hold quotes; null leaves the row out.
    if (plano)
        db_.db().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', ?, 'R$')",
                         {QString::fromUtf8(plano)});
}

void EmpresaContabilTeste::executaSql(std::initializer_list<const char*> sqls) {
    for (const char* sql : sqls) db_.db().execute(QString::fromUtf8(sql));
}

} // namespace zeko::test
