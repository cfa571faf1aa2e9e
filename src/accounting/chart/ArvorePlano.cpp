#include "accounting/chart/ArvorePlano.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <functional>

namespace zeko::accounting {

namespace {

const QString NoveBrancos(9, ' ');

// A text without the blanks around it, ASCII ones only (the rest by QString).
QByteArrayView SemBrancosAscii(QByteArrayView t) {
    auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0, f = t.size();
    while (i < f && branco(t[i])) ++i;
    while (f > i && branco(t[f - 1])) --f;
    return t.sliced(i, f - i);
}

int profundidade(const QTreeWidgetItem* item) {
    int n = 1;
    for (auto* p = item->parent(); p; p = p->parent()) ++n;
    return n;
}

} // namespace

// The entry of lidas_ an item shows.
constexpr int PapelIndice = Qt::UserRole + 1;

ArvorePlano::ArvorePlano(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("detPlanodeContas");
    setColumnCount(1);
    header()->hide();
    setExpandsOnDoubleClick(false);
    // A node opened by the user shows its children: their items are made now.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) {
        if (const int k = indiceDe(i); k >= 0) criaFilhos(k);
    });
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

int ArvorePlano::indiceDe(const QTreeWidgetItem* item) const {
    if (!item) return -1;
    bool ok = false;
    const int k = item->data(0, PapelIndice).toInt(&ok);
    return ok && k >= 0 && size_t(k) < lidas_.size() && lidas_[size_t(k)].item == item ? k : -1;
}

QTreeWidgetItem* ArvorePlano::criaItem(int indice) const {
    Lida& l = lidas_[size_t(indice)];
    auto* item = new QTreeWidgetItem(QStringList{textoNo(l.codigo, l.descricao)});
    item->setData(0, Qt::UserRole, l.grau);
    item->setData(0, PapelIndice, indice);
    // The children are made when the node opens: the mark says it has some.
    item->setChildIndicatorPolicy(l.filhos.empty() ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                                   : QTreeWidgetItem::ShowIndicator);
    l.item = item;
    return item;
}

void ArvorePlano::criaFilhos(int indice) const {
    Lida& l = lidas_[size_t(indice)];
    if (l.filhosFeitos || !l.item) return;
    l.filhosFeitos = true;
    QList<QTreeWidgetItem*> itens;
    itens.reserve(qsizetype(l.filhos.size()));
    for (int f : l.filhos) itens.append(criaItem(f));
    l.item->addChildren(itens);
    l.item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* ArvorePlano::materializa(int indice) const {
    Lida& l = lidas_[size_t(indice)];
    if (l.item) return l.item;
    // Roots always have their items: an entry without one hangs below a node.
    if (l.pai < 0 || !materializa(l.pai)) return nullptr;
    criaFilhos(l.pai);
    return l.item;
}

QTreeWidgetItem* ArvorePlano::no(const QString& codigo) const {
    const int k = indice_.value(codigo.trimmed(), -1);
    return k < 0 ? nullptr : materializa(k);
}

void ArvorePlano::carrega(const QString& plano) {
    ui::Ampulheta ampulheta;
    clear();
    lidas_.clear();
    indice_.clear();
    raizes_.clear();
    tamanhos_ = {0, 0, 0, 0, 0};
    quantos_ = {0, 0, 0, 0, 0, 0};
    comprimento_ = {0, 0, 0, 0, 0, 0};
    regular_ = false;
    plano_ = PreencheChave(plano, 3);
    if (plano.trimmed().isEmpty()) return;
    regular_ = true;
    // Room for every account first (one count by the key): the entries and the
    // index by code are not copied as they grow.
    {
        db::TextReader n(banco(), "SELECT COUNT(*) FROM PLANODETALHE WHERE CodigoEmp = ? AND CodigoPlano = ?",
                         {sessao().EmpresaCodigo, plano_});
        const qsizetype contas = n.next() ? QString::fromUtf8(n.text(0)).toLongLong() : 0;
        lidas_.reserve(size_t(contas));
        indice_.reserve(contas);
    }
    // Row by row from the statement's own texts: the rows are kept once, here,
    // with no value object per column.
    db::TextReader rs(banco(),
                      "SELECT CodigoConta, Descricao, Grau FROM PLANODETALHE "
                      "WHERE CodigoEmp = ? AND CodigoPlano = ? "
                      "ORDER BY CodigoEmp, CodigoPlano, CodigoConta, Grau",
                      {sessao().EmpresaCodigo, plano_});
    // The roots' items are joined once, after the read (or the rows read
    // before a failure): a node joined to a shown tree costs the view an update each.
    auto mostraRaizes = [this] {
        QList<QTreeWidgetItem*> itens;
        itens.reserve(qsizetype(raizes_.size()));
        for (int r : raizes_) itens.append(criaItem(r));
        addTopLevelItems(itens);
    };
    try {
        while (rs.next()) {
            const QByteArrayView grau = SemBrancosAscii(rs.text(2));
            const int g = grau.size() == 1 && grau[0] >= '0' && grau[0] <= '9' ? grau[0] - '0' : 0;
            const QString codigo = QString::fromUtf8(SemBrancosAscii(rs.text(0))).trimmed();
            if (g < 1 || g > 5) continue;
            int pai = -1;
            bool entra = true;
            if (g > 1) {
                // The parent's code looked up in place: no string made for it.
                const qsizetype n = std::min<qsizetype>(tamanhos_[size_t(g - 1)], codigo.size());
                pai = indice_.value(QString::fromRawData(codigo.constData(), n), -1);
                if (pai < 0) {
                    entra = false;
                    regular_ = false;
                    ui::msgBox("A Conta Contábil: " + codigo + QString::fromUtf8(" não possui conta de grau ") +
                                   QString::number(g - 1),
                               ui::MsgButtons::Ok, ui::MsgIcon::None);
                }
            }
            if (entra) {
                const int k = int(lidas_.size());
                lidas_.push_back({codigo, rs.string(1), g, pai, {}, nullptr, false});
                if (pai < 0) raizes_.push_back(k);
                else lidas_[size_t(pai)].filhos.push_back(k);
                indice_.insert(codigo, k);
                if (quantos_[size_t(g)]++ == 0) comprimento_[size_t(g)] = int(codigo.size());
                else if (comprimento_[size_t(g)] != int(codigo.size())) regular_ = false;
            }
            if (g <= 4) tamanhos_[size_t(g)] = int(codigo.size());
        }
    } catch (...) {
        mostraRaizes();
        throw;
    }
    mostraRaizes();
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
    if (const int k = indice_.value(c, -1); k >= 0) {
        Lida& l = lidas_[size_t(k)];
        if (l.grau != g) return false;
        l.descricao = descricao;
        if (l.item) l.item->setText(0, textoNo(c, descricao));
        return true;
    }
    // A new account: of its grade's one length, under a parent that exists.
    const int t = int(c.size());
    if (quantos_[size_t(g)] > 0 && comprimento_[size_t(g)] != t) return false;
    int pai = -1;
    if (g > 1) {
        const int n = tamanhos_[size_t(g - 1)];
        pai = n > 0 ? indice_.value(c.left(n), -1) : -1;
        if (pai < 0) return false;
    }
    const int k = int(lidas_.size());
    lidas_.push_back({c, descricao, g, pai, {}, nullptr, false});
    // Siblings stay in code order.
    std::vector<int>& irmaos = pai < 0 ? raizes_ : lidas_[size_t(pai)].filhos;
    const auto lugar = std::lower_bound(irmaos.begin(), irmaos.end(), c,
                                        [this](int i, const QString& v) { return lidas_[size_t(i)].codigo < v; });
    const int posicao = int(lugar - irmaos.begin());
    irmaos.insert(lugar, k);
    indice_.insert(c, k);
    // Shown siblings get the new node at its place; otherwise it is made with them.
    if (pai < 0) {
        insertTopLevelItem(posicao, criaItem(k));
    } else if (Lida& p = lidas_[size_t(pai)]; p.filhosFeitos) {
        p.item->insertChild(posicao, criaItem(k));
    } else if (p.item) {
        p.item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    ++quantos_[size_t(g)];
    comprimento_[size_t(g)] = t;
    if (g <= 4) tamanhos_[size_t(g)] = t;
    return true;
}

bool ArvorePlano::retiraConta(const QString& plano, const QString& codigo) {
    if (!mesmoPlano(plano)) return false;
    const QString c = codigo.trimmed();
    const int k = indice_.value(c, -1);
    if (k < 0 || !lidas_[size_t(k)].filhos.empty()) return false;
    Lida& l = lidas_[size_t(k)];
    const int g = l.grau;
    std::vector<int>& irmaos = l.pai < 0 ? raizes_ : lidas_[size_t(l.pai)].filhos;
    irmaos.erase(std::find(irmaos.begin(), irmaos.end(), k));
    if (l.pai >= 0 && irmaos.empty() && lidas_[size_t(l.pai)].item && !lidas_[size_t(l.pai)].filhosFeitos)
        lidas_[size_t(l.pai)].item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    indice_.remove(c);
    delete l.item;
    // The entry stays, unreachable: indexes of the others hold.
    l = Lida{};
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
            if (QTreeWidgetItem* i = no(c.left(n))) i->setExpanded(true);
    }
    setCurrentItem(no(c));
}

QList<QTreeWidgetItem*> ArvorePlano::todos() const {
    QList<QTreeWidgetItem*> lista;
    std::function<void(int)> visita = [&](int k) {
        criaFilhos(k);
        lista << lidas_[size_t(k)].item;
        for (int f : lidas_[size_t(k)].filhos) visita(f);
    };
    for (int r : raizes_) visita(r);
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
