#pragma once
// "Contas Contábeis para Consulta/Relatório específico": the account lists the
// specific ledger and trial balance read, kept account by account; the range
// copy adds many at once.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"

#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

class frmTabCtbRel : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCtbRel(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaCodigo();
    bool verificaPlano();
    bool verificaConta();
    void preencheGrade();
    void escolheLinhaGrade(int r);
    void passa(bool anterior);
    void copia();
    void focoMudou(QWidget* agora);
    void botoes(bool incluir, bool alterar, bool excluir);

    QLineEdit *txtCodRelatorio, *txtDescCodRelatorio, *txtCodigoPlano, *txtCodigoConta;
    QLabel *txtDescricao, *txtMoeda, *txtDescricaoConta, *lblCodRelatorio, *lblCodigoPlano, *lblCodigoConta, *lblParam;
    QPushButton* cmdCopia;
    ui::FlexGrid* grdconsulta;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(3)};
};

} // namespace zeko::accounting
