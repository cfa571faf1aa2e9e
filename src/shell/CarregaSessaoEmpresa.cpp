/*
 * Loads the company and the user's options into the session and records each module's version in
 * DocNumero. CarregaSessaoEmpresa expects EmpresaCodigo and UsuarioMatricula to be set already.
 * Its access query is put together from AcessosDoUsuario, which gives the condition, and
 * OrdemDosAcessos, which gives the order; both work on one list of values that must follow the ?
 * marks. The query helpers let database errors through, while the loading and the version write
 * turn them into a message and a result.
 */
#include "shell/CarregaSessaoEmpresa.h"

#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "shell/PreencheSessao.h"

#include <QWidget>
#include <QApplication>
#include <QVersionNumber>

namespace zeko::shell {

LinhasDoUsuario AcessosDoUsuario(db::Database& db, const QString& matricula, const QString& filtro,
                                 const db::Params& valores) {
    // Brought to the key width of 15 before it is looked up among the registered ids.
    const QString id = PreencheChave(matricula, 15);
    if (MatriculasCadastradas(db).contains(id)) return DoUsuario(db, "Permissao", "Permissao.Matricula", id, filtro, valores);
    LinhasDoUsuario l;
    l.valores = valores;
    // The id goes behind the filter's values because its condition is written last. The filter
    // "Permissao.CodigoEmp = ?" gives " WHERE Permissao.CodigoEmp = ? AND Permissao.Matricula = ?"
    // with the company and then the id.
    l.valores.push_back(id);
    l.onde = " WHERE " + (filtro.isEmpty() ? QString() : filtro + " AND ") + "Permissao.Matricula = ?";
    l.dono = id;
    return l;
}

// The value is appended, so the WHERE values must already be in the list and this text must end
// the query. A row under dono sorts as 0 and comes first even with Prioridade 9 against 1 in
// another row.
QString OrdemDosAcessos(const QString& dono, db::Params& valores) {
    valores.push_back(dono);
    return "CASE WHEN Permissao.Matricula = ? THEN 0 ELSE 1 END, Permissao.Prioridade";
}

// nivel becomes part of the SQL text as an expression, not a bound value: a column name or a
// quoted constant.
db::Recordset AcessoEmpresa(db::Database& db, const QString& empresa, const QString& matricula,
                            const QString& nivel) {
    LinhasDoUsuario l = AcessosDoUsuario(db, matricula, "Permissao.CodigoEmp = ?", {empresa});
    // Kept apart from the snapshot call because it also changes l.valores, and C++ does not fix
    // the order in which arguments are evaluated.
    const QString ordem = OrdemDosAcessos(l.dono, l.valores);
    return db.snapshot(
        " SELECT Permissao.CodigoEmp AS CODIGO, " + nivel + " AS NIVEL , Empresa.Nome AS NOME, "
                                                            " Empresa.NomeAbrev AS NOMEABREV, Empresa.MOEDAPADRAO AS MOEDAPADRAO, "
                                                            " Empresa.ENDCOBRANCA AS ENDCOBRANCA, Empresa.ENDPAGAMENTO AS ENDPAGAMENTO, "
                                                            " Empresa.USAVXI AS USAVXI, Empresa.TipoEmpresa AS TipoEmpresa, Empresa.CodigoEmpresa AS CodigoEmpresa "
                                                            " FROM Permissao, Empresa" +
            l.onde + " AND Permissao.CodigoEmp = Empresa.Codigo ORDER BY " + ordem,
        l.valores);
}

Carga CarregaSessaoEmpresa(const QString& modulo) {
    Sessao& s = sessao();
    try {
        db::Database& db = banco();
        db::Recordset rs = AcessoEmpresa(db, s.EmpresaCodigo, s.UsuarioMatricula, "'0'");
        if (rs.eof()) {
            ui::msgBox(QString::fromUtf8("Verifique parâmetros de conexão e permissão de acesso."));
            return Carga::SemPermissao;
        }
        PreencheEmpresaSessao(rs);
        CarregaOpcoesUsuario();

        s.UsuarioOpcaoReajuste = OpcaoReajusteUsuario(modulo);
    } catch (const std::exception& e) {
        MostraErro(e);
        if (QWidget* ativa = QApplication::activeWindow()) ativa->close();
        return Carga::Falhou;
    }
    QApplication::processEvents();
    return Carga::Carregada;
}

QString TextoVersao(const QString& versao) {
    // Parsing drops leading zeros: "6.04.0002" becomes 6, 4 and 2, giving "6.4 Rev. 2", exactly
    // ten characters.
    const QVersionNumber v = QVersionNumber::fromString(versao);
    return PreencheChave(QString("%1.%2 Rev. %3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()),
                         10);
}

bool GravaVersaoModulo(const QString& modulo, const QString& versao, bool* bloqueado) {
    // Cleared first so that a value left from an earlier call is not taken for a lock.
    if (bloqueado) *bloqueado = false;
    const QString empresa = sessao().EmpresaCodigo;
    const QString codigo = PreencheChave(modulo, 10);
    const QString numero = TextoVersao(versao);
    try {
        db::Database& db = banco();
        // The reading that chooses between UPDATE and INSERT shares the transaction with the
        // write; an exception in either skips the commit.
        db::Transaction t(db);
        db::Recordset rs =
            db.snapshot("SELECT * FROM DocNumero WHERE CodigoEmp = ? AND Codigo = ?", {empresa, codigo});
        if (!rs.eof())
            db.execute("UPDATE DocNumero SET Numero = ? WHERE CodigoEmp = ? AND Codigo = ?", {numero, empresa, codigo});
        else
            db.execute("INSERT INTO DocNumero VALUES ( ?, ?, ?) ", {empresa, codigo, numero});
        t.commit();
    } catch (const db::DbError& e) {
        // Only this handler has the error number, which tells a locked database from other
        // refusals.
        if (bloqueado) *bloqueado = e.number() == db::ErrRecordLocked;
        MostraErroGravacao(e);
        return false;
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    return true;
}

} // namespace zeko::shell
