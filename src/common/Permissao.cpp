#include "common/Permissao.h"

#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace zeko {
namespace {

// The main window that shows the item. A menu is a window of its own, so the
// walk goes through the menus up to the bar that holds them.
QWidget* janelaDe(QWidget* w) {
    while (qobject_cast<QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
    return w->window();
}

QWidget* janelaDoItem(QAction* item) {
    for (QObject* o : item->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o)) return janelaDe(w);
    if (auto* w = qobject_cast<QWidget*>(item->parent())) return janelaDe(w);
    return nullptr;
}

void mostra(QAction* item, bool permitido) {
    item->setVisible(permitido);
    item->setEnabled(permitido);
}

} // namespace

void AplicaPermissaoMenu(const QString& funcao, QAction* item) {
    Sessao& s = sessao();
    if (!s.UsuarioPorFuncao) {
        mostra(item, true);
        return;
    }
    try {
        // Keys keep their column widths; a longer value matches nothing rather than
        // being cut into another key.
        db::Recordset rs = banco().snapshot(
            "SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND Funcao = ?",
            {s.EmpresaCodigo, s.UsuarioMatricula.toUpper().leftJustified(15), funcao.leftJustified(8)});
        mostra(item, !rs.eof());
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        MostraErro(e);
        if (QWidget* janela = janelaDoItem(item)) janela->close();
    }
}

QStringList EmpresasPermitidas(const QString& atual, const QString& inicial, const QString& final,
                               const QString& matricula) {
    db::Recordset rs = banco().snapshot(
        "SELECT Permissao.CodigoEmp AS CODIGO FROM Permissao, GRLAMATR, Empresa "
        "WHERE Permissao.CodigoEmp <> ? AND Permissao.CodigoEmp >= ? AND Permissao.CodigoEmp <= ? "
        "AND Permissao.Matricula = ? AND Permissao.Matricula = GRLAMATR.AMATR_MATRICULA "
        "AND Permissao.CodigoEmp = Empresa.Codigo ORDER BY 1",
        {atual, inicial, final, matricula});
    QStringList empresas;
    for (; !rs.eof(); rs.moveNext()) empresas << rs["CODIGO"].toString();
    return empresas;
}

} // namespace zeko
