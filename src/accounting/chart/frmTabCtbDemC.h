#pragma once
// "Copiar lançamentos para novo Plano\Código de Consulta/Relatório": a whole
// statement (its lines and, when asked, their accounts) to another plan and
// code of the company. Opened by the statement register, which gives the source
// and stays disabled while this window is open.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"

namespace zeko::ui {
class Satelite;
}

namespace zeko::accounting {

class frmTabCtbDemC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbDemC(QWidget* parent = nullptr);

    void incluir();
    void limpar();

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaPlano(bool silencioso);
    bool verificaCodigo(bool silencioso);

    ui::Satelite* satelite_;
    QLineEdit *txtCodigoPlano, *txtCodRelatorio, *txtCodigoPlanoN, *txtCodRelatorioN;
    QCheckBox *ChkSubstitui, *chkCopiaContas;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
