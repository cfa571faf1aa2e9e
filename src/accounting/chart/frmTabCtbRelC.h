#pragma once
// "Copiar Contas por faixa para Consulta/Relatório especifico": every active
// analytic account of a plan between two codes into the account list of the
// register that opened it, which stays disabled while this window is open.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

namespace zeko::ui {
class Satelite;
}

namespace zeko::accounting {

// F3 on a plan field of the list windows: the plans the list holds accounts of.
void AbrePlanosDaLista(QWidget* campo, const QString& codigo);
// The plan field of the list and statement windows: refused in the warning box
// ("Plano de Contas não cadastrado" when missing), accepted with its
// description and currency shown and its label red.
bool ConferePlanoRegistro(QLineEdit* codigo, QLabel* descricao, QLabel* moeda, QLabel* rotulo);

class frmTabCtbRelC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbRelC(QWidget* parent = nullptr);

    void incluir();
    void limpar();

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaPlano();

    ui::Satelite* satelite_;
    QLineEdit *txtCodigo, *txtNome, *txtCodigoPlano, *txtContaInicial, *txtContaFinal;
    QLabel *txtDescricao, *txtMoeda, *lblCodigoPlano;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
