#include "accounting/chart/ArvorePlano.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHeaderView>

namespace zeko::accounting {

namespace {

const QString NoveBrancos(9, ' ');

// The hourglass for the length of a build.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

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
    Ampulheta ampulheta;
    clear();
    nos_.clear();
    tamanhos_ = {0, 0, 0, 0, 0};
    if (plano.trimmed().isEmpty()) return;
    db::Recordset rs = banco().snapshot("SELECT CodigoConta, Descricao, Grau FROM PLANODETALHE "
                                        "WHERE CodigoEmp = ? AND CodigoPlano = ? "
                                        "ORDER BY CodigoEmp, CodigoPlano, CodigoConta, Grau",
                                        {sessao().EmpresaCodigo, PreencheChave(plano, 3)});
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs["CodigoConta"].toString().trimmed();
        const QString grau = rs["Grau"].toString().trimmed();
        const int g = grau.size() == 1 ? grau.toInt() : 0;
        if (g < 1 || g > 5) continue;
        const QString texto = textoNo(codigo, rs["Descricao"].toString());
        QTreeWidgetItem* item = nullptr;
        if (g == 1) {
            item = new QTreeWidgetItem(this, {texto});
        } else {
            QTreeWidgetItem* pai = nos_.value("A" + codigo.left(tamanhos_[size_t(g - 1)]));
            if (pai) {
                item = new QTreeWidgetItem(pai, {texto});
            } else {
                ui::msgBox("A Conta Contábil: " + codigo + QString::fromUtf8(" não possui conta de grau ") +
                               QString::number(g - 1),
                           ui::MsgButtons::Ok, ui::MsgIcon::None);
            }
        }
        if (item) nos_.insert("A" + codigo, item);
        if (g <= 4) tamanhos_[size_t(g)] = int(codigo.size());
    }
}

void ArvorePlano::mostraConta(const QString& codigo, const QString& grau) {
    const QString c = codigo.trimmed();
    int niveis = 3;
    if (grau.trimmed() == "5") niveis = 4;
    for (int g = 1; g <= niveis; ++g) {
        // A grade longer than the code gives the whole code: the account's own node opens.
        const int n = tamanhos_[size_t(g)];
        if (n > 0)
            if (QTreeWidgetItem* i = nos_.value("A" + c.left(n))) i->setExpanded(true);
    }
    if (QTreeWidgetItem* i = nos_.value("A" + c)) setCurrentItem(i);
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
