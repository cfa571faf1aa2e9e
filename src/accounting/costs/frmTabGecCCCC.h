#pragma once
// "Copiar Contas por faixa para Componente de Custo": links every active
// analytic account of a code range of one plan to the component of the
// register that opened it (frmTabGecCCC), skipping accounts already linked;
// one statement in one transaction. The register waits disabled meanwhile.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabGecCCCC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabGecCCCC(QWidget* parent = nullptr);

    bool validaCopia();
    void copia();
    void limpa();

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaPlano(bool validacao);

    ui::Satelite* satelite_;
    QLineEdit *txtCodigo, *txtCodigoPlano, *txtContaInicial, *txtContaFinal;
    QLabel *lblDescCompCusto, *txtDescricao, *txtMoeda, *lblPlano;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
