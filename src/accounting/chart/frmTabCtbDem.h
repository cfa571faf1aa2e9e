#pragma once
// "Registro para formar Demonstrativos": the lines of a user-defined statement
// of one plan (sequence, title, level, sign, group, total flags). Its accounts
// are kept in the line-accounts window and a whole statement is copied in the
// copy window; both open from here and keep this window disabled meanwhile.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"

#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

struct LinhaDemonstrativo;

class frmTabCtbDem : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCtbDem(QWidget* parent = nullptr);

    void excluir();
    void contasApuracao();
    void copia();

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaPlano();
    bool verificaCodigo();
    bool verificaSequencia();
    bool verificaGrau();
    bool verificaSinal();
    bool verificaGrupo();
    void mostra(const LinhaDemonstrativo& l);
    LinhaDemonstrativo linhaDigitada() const;
    void preencheGrade();
    void passa(bool anterior);
    void focoMudou(QWidget* agora);
    void edicao(bool incluir, bool alterar);

    QLineEdit *txtCodigoPlano, *txtCodRelatorio, *txtDescCodRelatorio, *txtSequencia, *txtDescSequencia, *txtSinal,
        *txtCodigoGrupo;
    QComboBox* cboGrau;
    QCheckBox *chkTotalGrupo, *chkTotalGeral;
    QRadioButton* OptTipoValor[2];
    QLabel *txtDescricaoPlano, *txtMoedaPlano, *lblCodigoPlano, *lblCodRelatorio, *lblSequencia;
    QPushButton *cmdContasApur, *cmdCopia;
    ui::FlexGrid* grdconsulta;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(8)};
};

} // namespace zeko::accounting
