#include "shell/PreencheSessao.h"

#include "common/Permissao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::shell {

void PreencheEmpresaSessao(const db::Recordset& rs) {
    Sessao& s = sessao();
    s.EmpresaNome = rs["NOME"].toString();
    s.EmpresaNomeAbrev = rs["NOMEABREV"].toString().trimmed();
    s.EmpresaMoeda = rs["MOEDAPADRAO"].toString();
    s.EmpresaEndCobranca = rs["ENDCOBRANCA"].toString();
    s.EmpresaEndPagamento = rs["ENDPAGAMENTO"].toString();
    s.EmpresaTipoCFT = rs["TipoEmpresa"].toString();
    s.EmpresaCodigoCFT = rs["CodigoEmpresa"].toString();
    s.EmpresaUsaVxi = rs["USAVXI"].toString();
    s.UsuarioNivel = rs["NIVEL"].toString();
}

void CarregaOpcoesUsuario() {
    Sessao& s = sessao();
    db::Database& db = banco();
    db::Recordset rs = db.snapshot("SELECT LOCALANEXO FROM PARAMIMP ");
    s.PastaAnexos = rs.eof() ? QString() : rs["LOCALANEXO"].toString().replace("\\\\", "\\").trimmed();

    s.UsuarioPorFuncao = !MatriculasDasFuncoes(db, s.EmpresaCodigo, s.UsuarioMatricula).isEmpty();

    rs = db.snapshot("SELECT AMBTELAS FROM PARAMAMB WHERE USUARIO = ? ", {s.UsuarioMatricula});
    s.UsuarioOpcaoCascata = rs.eof() ? QString("S") : rs["AMBTELAS"].toString();
}

} // namespace zeko::shell
