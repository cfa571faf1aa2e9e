#pragma once
// The federal tax parameters of a company as a history of rows, each valid
// from its date on (PARAMTRIBEMP): the regime, the company class and, for PIS,
// COFINS, CSLL and IRPJ, whether the tax is paid, its rate, due day and
// collection code, the presumed bases and the IRPJ additional. Opened by the
// company register for the company it shows; it enables the register again
// when it closes.
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::company {

class frmTabPTributo : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabPTributo(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    struct Tributo {
        QCheckBox* chk;
        QLineEdit* aliquota;
        QLineEdit* dia;
        QLineEdit* codigo;
    };

    void montaTela();
    void conectaCampos();
    void carregaTributos();
    void entraVigencia();
    void voltaParaVigencia();
    void mostraTributos(const db::Recordset& rs);
    void preencheGradeTributos();
    static QList<ui::ColunaOrdem> ordemColunas();
    void escolheLinhaGrade(int r);

    bool verificaVigencia(bool gravando);
    bool verificaRegime();
    bool verificaClasse();
    bool verificaPercentual(QLineEdit* campo);
    bool verificaDia(QLineEdit* campo);
    bool verificaValorLimite();
    void marcado(int indice);

    void focoProximoBotao();

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* txtVigencia;
    QLabel* lblVigencia;
    QComboBox* txtRegime;
    QComboBox* txtClasse;
    Tributo tributos_[4]; // PIS, COFINS, CSLL, IRPJ
    QLineEdit* txtPercBCCSLL;
    QLineEdit* txtPercBCIRPJ;
    QLineEdit* txtValorExcedente;
    QLineEdit* txtPercExcedente;
    ui::FlexGrid* grdconsulta;

    QString regime_; // 'P', 'R' or a blank
    QString classe_; // "1" to "5" or a blank
    ui::OrdemGrade ordem_{ordemColunas()};
};

} // namespace zeko::company
