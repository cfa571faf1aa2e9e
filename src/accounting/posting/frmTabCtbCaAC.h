#pragma once
// "Copia por Categoria\Aplicação": multiplies the category x application rows of
// the current company. Mode 1 gives the accounts of the record on the opener's
// screen to a range of applications of the same category; mode 2 copies the
// category's rows, within both application ranges, to the active categories of
// a range chosen by their attributes. Rows present are never overwritten; each
// copy is one transaction and reports the rows it wrote.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabCtbCaAC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbCaAC(QWidget* parent = nullptr);

    // The record of the opener, shown read-only; the kind ticks its box.
    struct Registro {
        QString categoria, nomeCategoria, tipoCategoria, aplicacao, contaCredito, contaDebito;
    };
    void recebe(QWidget* chamador, const Registro& r);

    bool validaFaixasCopia();
    void copia();
    void limpa();

private:
    bool modo1() const;
    void marcaTipo();
    void defineDicaIncluir();

    QLineEdit *txtCategoria, *txtAplicacao, *txtCCCredito, *txtCCDebito;
    QLabel *lblCategoria, *lblTipoCat;
    QRadioButton* optTipoConta[2];
    QLineEdit *txtAplicacaoInicial, *txtAplicacaoFinal, *txtCategoriaInicial, *txtCategoriaFinal,
        *txtAplicacaoSInicial, *txtAplicacaoSFinal, *txtCContabilInicial, *txtCContabilFinal;
    QCheckBox *OptCContabil, *chkCatReceita, *chkCatDespesa, *chkCatAdt, *chkNCatAdt, *chkCatTransf, *chkNCatTransf;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
