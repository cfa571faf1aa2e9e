#pragma once
// The chart of one plan as a tree by grade: grade-1 accounts are roots, an
// account of grade n hangs on the account whose code is its prefix of the
// length of the last grade n-1 account met in code order. An account whose
// parent is missing is reported once and left out.
//
// The rows read are kept flat (one entry per account, its parent and its
// children by index); the view's items are made only for the nodes it shows:
// the roots, and the children of a node when it is opened or reached (`no`,
// `todos`, `mostraConta`). A chart of 50,000 accounts costs its rows, not
// 50,000 items.
#include <QHash>
#include <QTreeWidget>
#include <array>
#include <vector>

namespace zeko::accounting {

class ArvorePlano : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(int rows READ linhas)
public:
    explicit ArvorePlano(QWidget* parent = nullptr);

    // Rebuilds the nodes of the plan; a blank plan leaves the tree empty. A
    // database error is raised to the caller, the nodes built so far stay.
    void carrega(const QString& plano);
    // The code lengths of grades 1 to 4 learned by the last build.
    int tamanhoGrau(int grau) const { return grau >= 1 && grau <= 4 ? tamanhos_[size_t(grau)] : 0; }

    // After an account changed: closes every node, opens the path down to the
    // account and selects it (nothing selected when it has no node).
    void mostraConta(const QString& codigo, const QString& grau);

    // One account saved or deleted, changed in place: the nodes end as a rebuild
    // would leave them. False when only a rebuild can tell (another plan, an
    // account without its parent, a grade of two code lengths, a changed grade):
    // the caller then calls carrega.
    bool gravaConta(const QString& plano, const QString& codigo, const QString& descricao, const QString& grau);
    bool retiraConta(const QString& plano, const QString& codigo);

    // The account's node, made (with the path down to it) when not yet shown.
    QTreeWidgetItem* no(const QString& codigo) const;
    // The node's account: the text before the nine blanks, padded to 10.
    static QString contaDoNo(const QTreeWidgetItem* item);
    static QString textoNo(const QString& codigo, const QString& descricao);

    // Nodes in display order (parents before children), for tests and the runner.
    QList<QTreeWidgetItem*> todos() const;
    int linhas() const { return int(todos().size()); }
    // Column 0 the text, 1 the grade level (1 = root), 2 "S" when expanded, 3 "S" when selected.
    Q_INVOKABLE QString textMatrix(int linha, int coluna) const;
    // A click on the node of that line.
    Q_INVOKABLE void selectCell(int linha, int coluna);
    Q_INVOKABLE void activateCell(int linha, int coluna) { selectCell(linha, coluna); }

private:
    struct Lida {
        QString codigo; // trimmed
        QString descricao;
        int grau = 0;
        int pai = -1;
        std::vector<int> filhos; // in code order
        QTreeWidgetItem* item = nullptr;
        bool filhosFeitos = false;
    };
    bool mesmoPlano(const QString& plano) const;
    QTreeWidgetItem* criaItem(int indice) const;
    // The items of the node's children, once.
    void criaFilhos(int indice) const;
    QTreeWidgetItem* materializa(int indice) const;
    int indiceDe(const QTreeWidgetItem* item) const;

    mutable std::vector<Lida> lidas_;
    QHash<QString, int> indice_; // trimmed code -> entry of lidas_
    std::vector<int> raizes_;
    std::array<int, 5> tamanhos_{0, 0, 0, 0, 0};
    // Per grade: the nodes built and their one code length, while every grade
    // has a single length and every account found its parent.
    std::array<int, 6> quantos_{0, 0, 0, 0, 0, 0};
    std::array<int, 6> comprimento_{0, 0, 0, 0, 0, 0};
    bool regular_ = false;
    QString plano_;
};

} // namespace zeko::accounting
