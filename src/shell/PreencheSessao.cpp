/*
 * Copies a company row into the session and reads the user's options from the database. The option
 * lookups take the user id from the session, and the rights lookup takes the company code as well,
 * so both must be set before CarregaOpcoesUsuario runs. An option without a row falls back to its
 * default.
 */
#include "shell/PreencheSessao.h"

#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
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

    // True as soon as DireitosDoUsuario finds something for this user in this company.
    s.UsuarioPorFuncao = !DireitosDoUsuario(db, s.EmpresaCodigo, s.UsuarioMatricula).vazio();

    s.UsuarioOpcaoCascata = OpcaoDoUsuario("PARAMAMB", "AMBTELAS", "S");
}

QString OpcaoReajusteUsuario(const QString& modulo) {
    return OpcaoDoUsuario("PARAMAMBMR", "RESAJUSTADA", "S", "MODULO = ?", {PreencheChave(modulo, 15)});
}

QString OpcaoDoUsuario(const QString& tabela, const QString& coluna, const QString& padrao, const QString& filtro,
                       const db::Params& valores) {
    db::Database& db = banco();
    const LinhasDoUsuario l = DoUsuario(db, tabela, "USUARIO", sessao().UsuarioMatricula, filtro, valores);
    QString valor = padrao;
    bool achada = false;
    for (db::Recordset rs = db.snapshot("SELECT USUARIO, " + coluna + " FROM " + tabela + l.onde, l.valores);
         !rs.eof(); rs.moveNext()) {
        const bool propria = PreencheChave(rs.field(0).toString(), 15) == l.dono;
        // The first row read is kept as a fallback; a later one counts only if its id equals dono,
        // and that ends the loop. An own row read third therefore still replaces the first, while
        // the second is passed over.
        if (achada && !propria) continue;
        valor = rs.field(1).toString();
        achada = true;
        if (propria) break;
    }
    return valor;
}

} // namespace zeko::shell
