/*
 * Answers two questions about a user from the database: whether a function code is open to him,
 * and which companies he may open. Both start from helpers that gather the user's rows or ids,
 * then place that condition in a query with bound values. FuncaoPermitida turns a failure into a
 * refusal with a notice, while the other routines let exceptions reach their caller.
 */
#include "common/Permissao.h"

#include "common/MatriculaGuardada.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {

ComAvisos<bool> FuncaoPermitida(const QString& funcao) {
    Sessao& s = sessao();
    // The session flag alone decides here; while it is off, no query is run.
    if (!s.UsuarioPorFuncao) return true;
    try {
        db::Database& db = banco();
        const MatriculasDoUsuario ids = DireitosDoUsuario(db, s.EmpresaCodigo, s.UsuarioMatricula);
        // Keys keep their column widths; a longer value matches nothing rather than
        // being cut into another key.
        db::Params p{s.EmpresaCodigo, funcao.leftJustified(8)};
        // The id condition stands last and receives `p` after the company and function, so marks
        // and values keep one order.
        const QString sql =
            "SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Funcao = ? AND " + ids.condicao("Matricula", p);
        return !db.snapshot(sql, p).eof();
    } catch (const std::exception&) {
        Avisos a;
        a.falha({}, false, false);
        return {false, a};
    }
}

MatriculasDoUsuario DireitosDoUsuario(db::Database& db, const QString& empresa, const QString& matricula) {
    return MatriculasDoUsuario(db, "SELECT DISTINCT Matricula FROM AutorizaMatr WHERE CodigoEmp = ?", {empresa},
                               matricula);
}

QStringList EmpresasDoUsuario(db::Database& db, const QString& matricula, const QString& inicial,
                              const QString& final) {
    // An empty `final` means no range, and `inicial` is then ignored.
    const LinhasDoUsuario l = final.isEmpty() ? DoUsuario(db, "Permissao", "Matricula", matricula)
                                              : DoUsuario(db, "Permissao", "Matricula", matricula,
                                                          "CodigoEmp >= ? AND CodigoEmp <= ?", {inicial, final});
    QStringList empresas;
    // A user missing from the register gets an empty list, even if permission rows remain.
    if (!MatriculasCadastradas(db).contains(l.dono)) return empresas;
    for (db::Recordset rs = db.snapshot("SELECT DISTINCT CodigoEmp AS CODIGO FROM Permissao" + l.onde +
                                            " AND EXISTS (SELECT 1 FROM Empresa WHERE Empresa.Codigo = "
                                            "Permissao.CodigoEmp) ORDER BY 1",
                                        l.valores);
         !rs.eof(); rs.moveNext())
        empresas << rs["CODIGO"].toString();
    return empresas;
}

QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula) {
    QStringList empresas = EmpresasDoUsuario(banco(), matricula, inicial, final);
    // Removes exact matches only, so `atual` must carry the same padding as the stored codes.
    empresas.removeAll(atual);
    return empresas;
}

} // namespace zeko
