#include "shell/SessaoLogin.h"

#include "common/Consultas.h"
#include "common/Sessao.h"

namespace zeko::shell {

void CarregaSessaoLogin(const db::Recordset& rs, const QString& usuario, const QString& modulo) {
    Sessao& s = sessao();
    s.EmpresaCodigo = rs["CODIGO"].toString();
    s.EmpresaNome = rs["NOME"].toString();
    s.EmpresaNomeAbrev = rs["NOMEABREV"].toString().trimmed();
    s.EmpresaMoeda = rs["MOEDAPADRAO"].toString();
    s.EmpresaEndCobranca = rs["ENDCOBRANCA"].toString();
    s.EmpresaEndPagamento = rs["ENDPAGAMENTO"].toString();
    s.EmpresaTipoCFT = rs["TipoEmpresa"].toString();
    s.EmpresaCodigoCFT = rs["CodigoEmpresa"].toString();
    s.EmpresaUsaVxi = rs["USAVXI"].toString();
    s.UsuarioMatricula = PreencheChave(usuario, 15);
    s.UsuarioNivel = rs["NIVEL"].toString();

    db::Database& db = banco();
    db::Recordset r = db.snapshot("SELECT LOCALANEXO FROM PARAMIMP ");
    s.PastaAnexos = r.eof() ? QString() : r["LOCALANEXO"].toString().replace("\\\\", "\\").trimmed();
    r = db.snapshot("SELECT Matricula FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? ",
                    {s.EmpresaCodigo, s.UsuarioMatricula});
    s.UsuarioPorFuncao = !r.eof();
    r = db.snapshot("SELECT AMBTELAS FROM PARAMAMB WHERE USUARIO = ? ", {s.UsuarioMatricula});
    s.UsuarioOpcaoCascata = r.eof() ? QString("S") : r["AMBTELAS"].toString();
    r = db.snapshot("SELECT RESAJUSTADA FROM PARAMAMBMR WHERE USUARIO = ? AND  MODULO = ? ",
                    {s.UsuarioMatricula, PreencheChave(modulo, 15)});
    s.UsuarioOpcaoReajuste = r.eof() ? QString("S") : r["RESAJUSTADA"].toString();
}

} // namespace zeko::shell
