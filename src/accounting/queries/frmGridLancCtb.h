#pragma once
// "Lançamentos Contábeis": the modal list of the entry lines behind one
// balance line, with their history lines and the debit and credit totals of
// effectuated batches, of batches still to be effectuated and of all.
#include "accounting/queries/LeitorLancamentos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmGridLancCtb : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmGridLancCtb(QWidget* parent = nullptr);

    // Shows the entries of the request modally; returns when the user closes it.
    static void Mostra(const PedidoLancamentos& pedido);
    void definePedido(const PedidoLancamentos& pedido);
    // Fills the list once (again only after a failed fill).
    void carregaLancamentos();

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    PedidoLancamentos pedido_;
    bool gradePendente_ = true;
    ui::FlexGrid* grdConsLancCtb;
    QLabel* txtTotalDebEfe;
    QLabel* txtTotalCreEfe;
    QLabel* txtTotalDebAEfe;
    QLabel* txtTotalCreAEfe;
    QLabel* txtTotalDeb;
    QLabel* txtTotalCre;
    QPushButton* cmdFim;
};

// Any window opens the entries behind a balance line through this.
inline void MostraLancamentos(const PedidoLancamentos& pedido) { frmGridLancCtb::Mostra(pedido); }

} // namespace zeko::accounting
