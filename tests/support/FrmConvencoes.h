#pragma once
// A window built on the window base, for the scenarios of the shared
// conventions: hints and highlight, Enter checks, F1 help, an F2 picker that
// hands its choice back with Enter, the grid routines and F2 copy, the standard
// button groups, the one rescale and the printer set-up.
#include "common/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::test {

class FrmConvencoes : public ui::FormBase {
    Q_OBJECT
public:
    explicit FrmConvencoes(QWidget* parent = nullptr);

protected:
    void ativada() override;

private:
    bool verificaCodigo();
    void escolheCodigo();
    void consultar();
    void limpar();
    void imprimir();
    void criaAjuda();

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* mskData;
    QLineEdit* txtFlag;
    QLineEdit* txtArquivoAjuda;
    QCheckBox* chkPaisagem;
    QLabel* lblComentario;
    QLabel* lblFatores;
    ui::FlexGrid* grdconsulta;
    int ativacoes_ = 0;
};

// The picker of FrmConvencoes: a code list; a header click sorts (ascending,
// then descending), a double-click on a row chooses, Esc closes without a choice.
class FrmConvencoesEscolha : public ui::FormBase {
    Q_OBJECT
public:
    explicit FrmConvencoesEscolha(QWidget* parent = nullptr);

private:
    void clique();
    void escolhe();

    ui::FlexGrid* grdconsulta;
    bool decrescente_ = false;
};

} // namespace zeko::test
