/*
 * Extends the base set-up with company 01 and user ANA in the session, then inserts the company
 * and its plan under that same company code.
 */
#include "support/EmpresaPlanoTeste.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::test {

void EmpresaPlanoTeste::SetUp() {
    SessaoTeste::SetUp();
    sessao().EmpresaCodigo = "01";
    sessao().UsuarioMatricula = "ANA";
    db_.db().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, Cidade, Estado, CGC) VALUES ('01', "
                     "'EMPRESA TESTE', 'TESTE', 'CURITIBA', 'PR', '12345678000195')");
    db_.db().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')");
}

} // namespace zeko::test
