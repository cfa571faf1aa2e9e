/*
 * Turns a program's flat item table into menus, then shows or hides the entries by the user's
 * function codes. constroi has to run first: it stores one action and one submenu pointer per
 * table row, and that shared row number is how the lookups and aplicaPermissoes get from an action
 * to its row. FuncoesDoUsuario reads the codes to filter by; its nullopt means no filter, whereas
 * an empty set hides every numbered item.
 */
#include "shell/ArvoreMenu.h"

#include "platform/ui/FormRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zeko::shell {

using Tipo = ItemMenu::Tipo;

namespace {

// An item with a function code; the others are not subject to the user's codes.
bool numerado(const ItemMenu& m) { return m.funcao[0] != '\0'; }

} // namespace

bool FuncaoPermitida(const QSet<QString>& funcoes, const QString& codigo) {
    return codigo.size() <= 8 && funcoes.contains(codigo);
}

// To be called once: it appends to acoes_ and menus_ without emptying them, and a second run would
// break their match with the table rows. A row below level 1 must come after the submenu that
// holds it.
void ArvoreMenu::constroi(QMenuBar* barra) {
    const auto& itens = this->itens();
    // The open menu of each level while walking the table depth first.
    QList<QMenu*> abertos;
    // Closes menus until the last one open is the parent of an item at this level. With menus of
    // levels 1 and 2 open, an item of level 2 closes the second and goes into the first.
    auto fechaAte = [&](int nivel) {
        while (abertos.size() >= nivel) {
            QMenu* m = abertos.takeLast();
            // Every submenu of the numbered menus ends with a separator.
            const int i = int(menus_.indexOf(m));
            if (i >= 0 && numerado(itens[size_t(i)])) m->addSeparator();
        }
    };
    for (const ItemMenu& m : itens) {
        fechaAte(m.nivel);
        const QString titulo = QString::fromUtf8(m.titulo);
        QAction* acao;
        QMenu* sub = nullptr;
        if (m.tipo == Tipo::Submenu) {
            sub = m.nivel == 1 ? barra->addMenu(titulo) : abertos.last()->addMenu(titulo);
            acao = sub->menuAction();
        } else {
            acao = m.nivel == 1 ? barra->addAction(titulo) : abertos.last()->addAction(titulo);
        }
        // The new submenu is not yet in abertos, so last() is still the parent. At level 1 the
        // list is empty, hence the test on the level.
        if (m.nivel > 1 && programa_.separadorAntes.contains(QString::fromUtf8(m.controle)))
            abertos.last()->insertSeparator(acao);
        acao->setObjectName(QString::fromUtf8(m.controle));
        acao->setProperty("HelpContextID", m.ajuda);
        acao->setCheckable(m.tipo == Tipo::Janela && QString(m.janela) != "frmSobre");
        acoes_ << acao;
        // Added for plain items too, as nullptr, to keep both lists in step.
        menus_ << sub;
        if (sub) abertos << sub;
    }
    // Menus still open after the last row get their closing separator here.
    fechaAte(1);
}

QAction* ArvoreMenu::item(const QString& controle) const {
    for (QAction* a : acoes_)
        if (a->objectName() == controle) return a;
    return nullptr;
}

const ItemMenu* ArvoreMenu::linha(const QAction* acao) const {
    const int i = int(acoes_.indexOf(const_cast<QAction*>(acao)));
    return i < 0 ? nullptr : &itens()[size_t(i)];
}

// Also nullptr when the name belongs to an item that is no submenu.
QMenu* ArvoreMenu::submenu(const QString& controle) const {
    for (int i = 0; i < acoes_.size(); ++i)
        if (acoes_[i]->objectName() == controle) return menus_[i];
    return nullptr;
}

void ArvoreMenu::aplicaPermissoes(const std::optional<QSet<QString>>& funcoes) {
    const auto& itens = this->itens();
    // Visibility of the last item seen at each level: an item is filtered only
    // when the menu above it came out visible.
    QList<bool> visivelNoNivel;
    for (int i = 0; i < acoes_.size(); ++i) {
        const ItemMenu& m = itens[size_t(i)];
        QAction* a = acoes_[i];
        const bool janelaPronta = m.tipo != Tipo::Janela || ui::FormRegistry::has(QString::fromUtf8(m.janela));
        if (!numerado(m)) {
            if (programa_.ocultos.contains(QString::fromUtf8(m.controle))) a->setVisible(false);
            else if (m.nivel == 1 && m.tipo == Tipo::Submenu) a->setVisible(true), a->setEnabled(true);
            if (m.tipo == Tipo::Janela) a->setEnabled(janelaPronta);
            continue;
        }
        while (visivelNoNivel.size() >= m.nivel) visivelNoNivel.removeLast();
        // When a numbered level 1 menu is refused, the list holds false, so its level 2 items are
        // refused even if their codes are in the set.
        const bool paiVisivel = m.nivel == 1 || (!visivelNoNivel.isEmpty() && visivelNoNivel.last());
        const bool permitido =
            paiVisivel && (!funcoes || FuncaoPermitida(*funcoes, QString::fromUtf8(m.funcao)));
        a->setVisible(permitido);
        a->setEnabled(permitido && janelaPronta);
        visivelNoNivel << permitido;
    }
}

} // namespace zeko::shell

#include "common/Permissao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::shell {

std::optional<QSet<QString>> FuncoesDoUsuario() {
    const Sessao& s = sessao();
    if (!s.UsuarioPorFuncao) return std::nullopt;
    db::Database& db = banco();
    // Every casing of the id: one set, as the authorisations register shows it.
    db::Params p{s.EmpresaCodigo};
    // condicao receives p with the company already in it, matching the order of the marks in the
    // text.
    const QString sql = "SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND " +
                        DireitosDoUsuario(db, s.EmpresaCodigo, s.UsuarioMatricula).condicao("Matricula", p);
    QSet<QString> funcoes;
    for (db::Recordset rs = db.snapshot(sql, p); !rs.eof(); rs.moveNext()) {
        QString f = rs["Funcao"].toString();
        while (!f.isEmpty() && f.back() == ' ') f.chop(1);
        funcoes.insert(f);
    }
    return funcoes;
}

} // namespace zeko::shell
