#pragma once
// The company register: one row of Empresa per company of the group (name,
// address, tax ids, default currency and address codes, the company's own
// party record, the integrated-application flag). Changes of the tax ids and of
// the defaults are written to the company's change log with the change itself.
// The same window serves both programs; it opens the company's accounting and
// tax parameters as satellite windows.
#include "common/ui/FormBase.h"
#include "company/DadosEmpresa.h"
#include "platform/db/Database.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::db {
class Recordset;
}

namespace zeko::company {

class frmTabCTBEmp : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCTBEmp(QWidget* parent = nullptr);

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    void montaTela();
    void conectaCampos();

    // Field checks: in validation mode a pass moves no focus.
    bool verificaCodigo();
    bool verificaCep();
    bool verificaEstadoCidade();
    bool verificaCgc();
    bool verificaMoeda();
    bool verificaEndereco(QLineEdit* campo, bool& falha, QWidget* proximo);
    bool verificaTipo();
    bool verificaCadastro();
    bool validaCamposEmpresa();
    void aprendePaisCadastro();

    void mostraEmpresa(const db::Recordset& rs);
    DadosEmpresa dadosDaTela() const;

    void incluir();
    void alterar();
    void excluir();
    void limpar();
    void navega(bool anterior);
    void abreSatelite(const QString& nome);
    void abreLog();
    void abrePicker(const QString& nome, const QString& titulo, const QString& sql, const db::Params& valores = {});

    void acoes(bool incluir, bool existentes);
    void fimDaAcao();
    void focoProximoBotao();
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
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;
    QPushButton* cmdLog;
    QPushButton* cmdTributos;
    QPushButton* cmdDadosContabil;

    // The values of the company last shown, for the change log.
    ValoresLogados antigos_;
    // The country of the own party found by the last party check.
    QString pais_;
    bool validando_ = false;
    bool enterNoEstado_ = false;
    bool falhaCodigo_ = false, falhaCep_ = false, falhaEstado_ = false, falhaCgc_ = false,
         falhaMoeda_ = false, falhaEndCob_ = false, falhaEndPgto_ = false, falhaTipo_ = false,
         falhaCadastro_ = false;
};

} // namespace zeko::company
