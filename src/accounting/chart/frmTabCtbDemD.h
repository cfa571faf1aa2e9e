#pragma once
// "Contas Contábeis para apuração do valor do registro de Demonstrativos": the
// accounts whose balances make up one line of a statement, the line given by
// the statement register, which stays disabled while this window is open. A
// synthetic code stands for every analytic account under it.
#include "accounting/chart/DemonstrativoGravacao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"

#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
class Satelite;
} // namespace zeko::ui

namespace zeko::accounting {

class frmTabCtbDemD : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbDemD(QWidget* parent = nullptr);

    void incluir();
    void excluir();
    void limpar();

private:
    bool verificaConta(bool silencioso);
    void grava(bool inclui);
    void preencheGrade();
    void focoMudou(QWidget* agora);

    ui::Satelite* satelite_;
    ChaveDemonstrativo linha_;
    QString sequencia_;
    QString grau_;
    QLineEdit* txtCodigoContaEqu;
    QLabel *txtDescricaoContaEqu, *lblCodigoContaEqu;
    QPushButton *cmdIncluir, *cmdExcluir, *cmdLimpar, *cmdFim;
    ui::FlexGrid* grdconsulta;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(4), true};
};

} // namespace zeko::accounting
