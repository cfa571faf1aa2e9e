#include "accounting/chart/ArvorePlano.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHeaderView>

namespace zeko::accounting {

namespace {

const QString NoveBrancos(9, ' ');

int profundidade(const QTreeWidgetItem* item) {
    int n = 1;
    for (auto* p = item->parent(); p; p = p->parent()) ++n;
    return n;
}

} // namespace

ArvorePlano::ArvorePlano(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("detPlanodeContas");
    setColumnCount(1);
    header()->hide();
    setExpandsOnDoubleClick(false);
}

QString ArvorePlano::textoNo(const QString& codigo, const QString& descricao) {
    return codigo.trimmed() + NoveBrancos + descricao.trimmed();
}

QString ArvorePlano::contaDoNo(const QTreeWidgetItem* item) {
    if (!item) return QString(10, ' ');
    const QString t = item->text(0);
    const qsizetype fim = t.indexOf(NoveBrancos);
    return PreencheChave((fim < 0 ? t : t.left(fim)).trimmed(), 10);
}

void ArvorePlano::carrega(const QString& plano) {
    ui::Ampulheta ampulheta;
    clear();
    nos_.clear();
    tamanhos_ = {0, 0, 0, 0, 0};
    quantos_ = {0, 0, 0, 0, 0, 0};
    comprimento_ = {0, 0, 0, 0, 0, 0};
    regular_ = false;
    plano_ = PreencheChave(plano, 3);
    if (plano.trimmed().isEmpty()) return;
    regular_ = true;
    db::Recordset rs = banco().snapshot("SELECT CodigoConta, Descricao, Grau FROM PLANODETALHE "
                                        "WHERE CodigoEmp = ? AND CodigoPlano = ? "
                                        "ORDER BY CodigoEmp, CodigoPlano, CodigoConta, Grau",
                                        {sessao().EmpresaCodigo, plano_});
    // The nodes are built off the tree and the roots joined once: a node joined
    // to a shown tree costs the view an update each.
    QList<QTreeWidgetItem*> raizes;
    nos_.reserve(rs.recordCount());
    try {
        for (; !rs.eof(); rs.moveNext()) {
            const QString codigo = rs["CodigoConta"].toString().trimmed();
            const QString grau = rs["Grau"].toString().trimmed();
            const int g = grau.size() == 1 ? grau.toInt() : 0;
            if (g < 1 || g > 5) continue;
            const QString texto = textoNo(codigo, rs["Descricao"].toString());
            QTreeWidgetItem* item = nullptr;
            if (g == 1) {
                item = new QTreeWidgetItem(QStringList{texto});
                raizes.append(item);
            } else {
                QTreeWidgetItem* pai = nos_.value("A" + codigo.left(tamanhos_[size_t(g - 1)]));
                if (pai) {
                    item = new QTreeWidgetItem(pai, QStringList{texto});
                } else {
                    regular_ = false;
                    ui::msgBox("A Conta Contábil: " + codigo + QString::fromUtf8(" não possui conta de grau ") +
                                   QString::number(g - 1),
                               ui::MsgButtons::Ok, ui::MsgIcon::None);
                }
            }
            if (item) {
                item->setData(0, Qt::UserRole, g);
                nos_.insert("A" + codigo, item);
                if (quantos_[size_t(g)]++ == 0) comprimento_[size_t(g)] = int(codigo.size());
                else if (comprimento_[size_t(g)] != int(codigo.size())) regular_ = false;
            }
            if (g <= 4) tamanhos_[size_t(g)] = int(codigo.size());
        }
    } catch (...) {
        addTopLevelItems(raizes);
        throw;
    }
    addTopLevelItems(raizes);
}

bool ArvorePlano::mesmoPlano(const QString& plano) const {
    return regular_ && !plano.trimmed().isEmpty() && PreencheChave(plano, 3) == plano_;
}

bool ArvorePlano::gravaConta(const QString& plano, const QString& codigo, const QString& descricao,
                             const QString& grau) {
    if (!mesmoPlano(plano)) return false;
    const QString c = codigo.trimmed();
    const QString gt = grau.trimmed();
    const int g = gt.size() == 1 ? gt.toInt() : 0;
    if (c.isEmpty() || g < 1 || g > 5) return false;
    if (QTreeWidgetItem* item = nos_.value("A" + c)) {
        if (item->data(0, Qt::UserRole).toInt() != g) return false;
        item->setText(0, textoNo(c, descricao));
        return true;
    }
    // A new account: of its grade's one length, under a parent that exists.
    const int t = int(c.size());
    if (quantos_[size_t(g)] > 0 && comprimento_[size_t(g)] != t) return false;
    QTreeWidgetItem* pai = nullptr;
    if (g > 1) {
        const int n = tamanhos_[size_t(g - 1)];
        pai = n > 0 ? nos_.value("A" + c.left(n)) : nullptr;
        if (!pai) return false;
    }
    // Siblings stay in code order.
    const int total = pai ? pai->childCount() : topLevelItemCount();
    auto irmao = [&](int i) { return pai ? pai->child(i) : topLevelItem(i); };
    int inicio = 0, fim = total;
    while (inicio < fim) {
        const int meio = (inicio + fim) / 2;
        if (contaDoNo(irmao(meio)).trimmed() < c) inicio = meio + 1;
        else fim = meio;
    }
    auto* item = new QTreeWidgetItem(QStringList{textoNo(c, descricao)});
    item->setData(0, Qt::UserRole, g);
    if (pai) pai->insertChild(inicio, item);
    else insertTopLevelItem(inicio, item);
    nos_.insert("A" + c, item);
    ++quantos_[size_t(g)];
    comprimento_[size_t(g)] = t;
    if (g <= 4) tamanhos_[size_t(g)] = t;
    return true;
}

bool ArvorePlano::retiraConta(const QString& plano, const QString& codigo) {
    if (!mesmoPlano(plano)) return false;
    const QString c = codigo.trimmed();
    QTreeWidgetItem* item = nos_.value("A" + c);
    if (!item || item->childCount() > 0) return false;
    const int g = item->data(0, Qt::UserRole).toInt();
    nos_.remove("A" + c);
    delete item;
    if (--quantos_[size_t(g)] == 0) {
        comprimento_[size_t(g)] = 0;
        if (g <= 4) tamanhos_[size_t(g)] = 0;
    }
    return true;
}

void ArvorePlano::mostraConta(const QString& codigo, const QString& grau) {
    collapseAll();
    const QString c = codigo.trimmed();
    int niveis = 3;
    if (grau.trimmed() == "5") niveis = 4;
    for (int g = 1; g <= niveis; ++g) {
        // A grade longer than the code gives the whole code: the account's own node opens.
        const int n = tamanhos_[size_t(g)];
        if (n > 0)
            if (QTreeWidgetItem* i = nos_.value("A" + c.left(n))) i->setExpanded(true);
    }
    setCurrentItem(nos_.value("A" + c));
}

QList<QTreeWidgetItem*> ArvorePlano::todos() const {
    QList<QTreeWidgetItem*> lista;
    std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* i) {
        lista << i;
        for (int k = 0; k < i->childCount(); ++k) visita(i->child(k));
    };
    for (int k = 0; k < topLevelItemCount(); ++k) visita(topLevelItem(k));
    return lista;
}

QString ArvorePlano::textMatrix(int linha, int coluna) const {
    const auto lista = todos();
    if (linha < 0 || linha >= lista.size()) return {};
    QTreeWidgetItem* i = lista[linha];
    switch (coluna) {
    case 0: return i->text(0);
    case 1: return QString::number(profundidade(i));
    case 2: return i->isExpanded() ? "S" : "N";
    case 3: return currentItem() == i ? "S" : "N";
    default: return {};
    }
}

void ArvorePlano::selectCell(int linha, int) {
    const auto lista = todos();
    if (linha < 0 || linha >= lista.size()) return;
    setCurrentItem(lista[linha]);
    emit itemClicked(lista[linha], 0);
}

} // namespace zeko::accounting
