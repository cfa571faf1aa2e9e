/*
 * Fills the session after a login; company code and user id go in first because the option lookups
 * called afterwards read them from there.
 */
#include "shell/SessaoLogin.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "shell/PreencheSessao.h"

namespace zeko::shell {

void CarregaSessaoLogin(const db::Recordset& rs, const QString& usuario, const QString& modulo) {
    Sessao& s = sessao();
    s.EmpresaCodigo = rs["CODIGO"].toString();
    s.UsuarioMatricula = PreencheChave(usuario, 15);
    PreencheEmpresaSessao(rs);
    CarregaOpcoesUsuario();

    s.UsuarioOpcaoReajuste = OpcaoReajusteUsuario(modulo);
}

} // namespace zeko::shell
