#pragma once
// "Lançamentos Contábeis": the modal list of the entry lines behind one
// balance line, with their history lines and the debit and credit totals of
// effectuated batches, of batches still to be effectuated and of all.
#include "accounting/queries/LeitorLancamentos.h"
#include "accounting/queries/ListaModal.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmGridLancCtb : public ListaModal {
    Q_OBJECT
public:
    explicit frmGridLancCtb(QWidget* parent = nullptr);

    static void Mostra(const PedidoLancamentos& pedido) { mostraModal<frmGridLancCtb>(pedido); }
    void definePedido(const PedidoLancamentos& pedido);
    // Fills the list once (again only after a failed fill).
    void carregaLancamentos() { carrega(); }

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    void le() override;
    void preenche() override;

private:
    PedidoLancamentos pedido_;
    LancamentosLidos lidos_;
    QLabel* txtTotalDebEfe;
    QLabel* txtTotalCreEfe;
    QLabel* txtTotalDebAEfe;
    QLabel* txtTotalCreAEfe;
    QLabel* txtTotalDeb;
    QLabel* txtTotalCre;
};

// Any window opens the entries behind a balance line through this.
inline void MostraLancamentos(const PedidoLancamentos& pedido) { frmGridLancCtb::Mostra(pedido); }

} // namespace zeko::accounting
