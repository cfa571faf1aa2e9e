#pragma once
// The company register: one row of Empresa per company of the group (name,
// address, tax ids, default currency and address codes, the company's own
// party record, the integrated-application flag). Changes of the tax ids and of
// the defaults are written to the company's change log with the change itself.
// The same window serves both programs; it opens the company's accounting and
// tax parameters as satellite windows.
#include "common/ui/FrmCadastro.h"
#include "company/DadosEmpresa.h"
#include "common/ui/Controles.h"

namespace zeko::company {

class frmTabCTBEmp : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabCTBEmp(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    QString chaveNavegacao() override;
    void mostraLinha(const db::Recordset& rs) override;
    void aposNavegar() override;
    void mostraAtual() override;
    QString msgExclusaoRecusada() const override;

private:
    void montaTela();
    void conectaCampos();

    // Field checks: in validation mode a pass moves no focus.
    bool verificaCodigo();
    bool verificaCep();
    bool verificaEstadoCidade();
    bool verificaCgc();
    bool verificaMoeda();
    bool verificaEndereco(QLineEdit* campo, QWidget* proximo);
    bool verificaTipo();
    bool verificaCadastro();
    void aprendePaisCadastro();

    void mostraEmpresa(const db::Recordset& rs);
    DadosEmpresa dadosDaTela() const;

    void abreLog();
    void acoes(bool incluir, bool existentes);
    void marcaRotuloCodigo(bool aceito);
    void falhaBanco(const std::exception& e);

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* txtNomeAbrev;
    QLineEdit* txtCEP;
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QComboBox* txtEstado;
    QLineEdit* txtTelefone_1;
    QLineEdit* txtRamal_1;
    QLineEdit* txtTelefone_2;
    QLineEdit* txtRamal_2;
    QLineEdit* txtFax_1;
    QLineEdit* txtRamal_Fax_1;
    QLineEdit* txtFax_2;
    QLineEdit* txtRamal_Fax_2;
    QLineEdit* txtCGC;
    QLineEdit* txtIES;
    QLineEdit* txtMuni;
    QLineEdit* txtEMail;
    QLineEdit* txtMoeda;
    QLineEdit* txtEndCobranca;
    QLineEdit* txtEndPgto;
    QComboBox* txtTipoEmpresaInicial;
    QLineEdit* txtCodigoEmpresaInicial;
    QLabel* lblNomeCadastro;
    QLabel* lblCodigo;
    QCheckBox* chkUsaVxi;
    QPushButton* cmdLog;
    QPushButton* cmdTributos;
    QPushButton* cmdDadosContabil;

    // The values of the company last shown, for the change log.
    ValoresLogados antigos_;
    // The logged changes the last alteration wrote.
    QList<Alteracao> mudancas_;
    QStringList retida_; // the tables that kept the company at the last delete
    // The country of the own party found by the last party check.
    QString pais_;
    bool enterNoEstado_ = false;
};

} // namespace zeko::company
