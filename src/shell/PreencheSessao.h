#pragma once
// What start-up and the login both put into the session once the company row
// of the user is read.
#include "platform/db/Recordset.h"

namespace zeko::shell {

// The company fields and the user's level from the company row (NOME,
// NOMEABREV, MOEDAPADRAO, ..., NIVEL).
void PreencheEmpresaSessao(const db::Recordset& empresa);

// The attachment folder, the per-function flag of EmpresaCodigo and
// UsuarioMatricula, and the user's cascade option. Database errors reach the
// caller.
void CarregaOpcoesUsuario();

// The user's rescale option of the module (PARAMAMBMR), "S" when none.
QString OpcaoReajusteUsuario(const QString& modulo);

// A screen option of the user (USUARIO, then the option's column, in `tabela`)
// under every casing of the id: the row under the id as the users register
// holds it, else another; `padrao` when there is none.
QString OpcaoDoUsuario(const QString& tabela, const QString& coluna, const QString& padrao,
                       const QString& filtro = {}, const db::Params& valores = {});

} // namespace zeko::shell
