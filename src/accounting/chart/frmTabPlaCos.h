#pragma once
// "Copia de Atributos pela Conta Sintética": the attributes of a synthetic
// account, as the user leaves them, written on it and on every account below
// it (CopiaAtributos).
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

class QAbstractButton;

namespace zeko::accounting {

struct AtributosConta;

class frmTabPlaCos : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPlaCos(QWidget* parent = nullptr);

    void altera();
    void limpa();

private:
    bool verificaPlano();
    bool verificaConta();
    bool falha(QLineEdit* campo, const QString& mensagem);
    void mostra(const AtributosConta& a);
    AtributosConta coleta() const;
    // Enter or a click on an attribute control: the focus goes on along the walk.
    void avanca(QWidget* de);

    QLineEdit *txtPlano, *txtCodigoConta;
    QLabel *lblCodigo, *lblCodigoConta, *txtDescricaoPlano, *txtMoeda, *txtDescricaoConta;
    QComboBox* CmbGrupo;
    QRadioButton* optSinal[4] = {};
    QRadioButton* optPadrao[3] = {};
    QCheckBox *ChkResultado, *chkEncerramento, *ChkIRRF, *ChkAplicacao, *ChkCentroCusto;
    QPushButton *cmdGera, *cmdLimpar, *cmdFim;
    bool validando_ = false;
    bool planoInvalido_ = false;
    bool contaInvalida_ = false;
};

} // namespace zeko::accounting
