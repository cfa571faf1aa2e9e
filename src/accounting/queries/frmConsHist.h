/*
 * Callers open the window through MostraHistoricos, which passes the request on to the modal
 * helper of ListaModal. The request must be set with definePedido before carregaHistoricos, since
 * le reads the texts for the stored request.
 */
#pragma once
// The modal list of the history lines of one entry line.
#include "accounting/queries/LeitorLancamentos.h"
#include "accounting/queries/ListaModal.h"

namespace zeko::accounting {

class frmConsHist : public ListaModal {
    Q_OBJECT
public:
    explicit frmConsHist(QWidget* parent = nullptr);

    static void Mostra(const PedidoHistoricos& pedido) { mostraModal<frmConsHist>(pedido); }
    void definePedido(const PedidoHistoricos& pedido);
    void carregaHistoricos() { carrega(); }

protected:
    void le() override;
    void preenche() override;

private:
    PedidoHistoricos pedido_;
    QStringList textos_;
};

inline void MostraHistoricos(const PedidoHistoricos& pedido) { frmConsHist::Mostra(pedido); }

} // namespace zeko::accounting
