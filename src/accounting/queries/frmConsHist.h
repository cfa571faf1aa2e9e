#pragma once
// The modal list of the history lines of one entry line.
#include "accounting/queries/LeitorLancamentos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConsHist : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmConsHist(QWidget* parent = nullptr);

    static void Mostra(const PedidoHistoricos& pedido);
    void definePedido(const PedidoHistoricos& pedido);
    void carregaHistoricos();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    PedidoHistoricos pedido_;
    bool gradePendente_ = true;
    ui::FlexGrid* grdconsulta;
    QPushButton* cmdFim;
};

inline void MostraHistoricos(const PedidoHistoricos& pedido) { frmConsHist::Mostra(pedido); }

} // namespace zeko::accounting
