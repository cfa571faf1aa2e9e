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

} // namespace zeko::shell
