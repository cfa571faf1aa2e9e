#pragma once
// A modal list over one grid that reads its request once, when it shows or
// when its closing button takes the focus; a failed read leaves one empty
// row, shows the error and is tried again at the next focus.
#include "common/ui/FormBase.h"

#include <QPointer>

class QPushButton;

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

class ListaModal : public ui::FormBase {
    Q_OBJECT
protected:
    // `alturaOitavos`: the window's top, in eighths of the free height.
    ListaModal(QWidget* parent, const char* nome, const QString& nomeGrade, const QString& legendaFim, int alturaOitavos);

    // Shows the list of `pedido` modally; returns when the user closes it.
    template <class Janela, class Pedido>
    static void mostraModal(const Pedido& pedido) {
        QPointer<Janela> f = new Janela;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->definePedido(pedido);
        f->exibeModal();
    }

    // A new request: titled `titulo`, read at the next show or focus.
    void novoPedido(const QString& titulo);
    // Reads and fills once (again only after a failed read).
    void carrega();
    // Reads the request (throws, before the grid changes); then fills the grid.
    virtual void le() = 0;
    virtual void preenche() = 0;

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    ui::FlexGrid* grade_;
    QPushButton* cmdFim;

private:
    bool pendente_ = true;
    int alturaOitavos_;
};

} // namespace zeko::accounting
