// Per unit: the municipality's site and the template of the link to the
// invoice that goes into the customer's e-mail (ParamEmailNFS). The template
// may hold the invoice's number and verification code as variable fields.
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosNfseUnidade.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

constexpr int Largura = 250;

const ParametrosNfseUnidade::Def DefEmail{
    "frmTabCrbEmlNFSE",
    "Parâmetro para envio de e-mail para NFS-e",
    "ParamEmailNFS",
    "Informe o Código da Unidade da Empresa. F2- Consulta Unidades. F3- Consulta Unidades com parâmetro cadastrado.",
    "Incluir as informações de envio de e-mails de NFS-e",
    "Alterar as informações de envio de e-mails de NFS-e",
    "Excluir as informações de envio de e-mails de NFS-e"};

class frmTabCrbEmlNFSE : public ParametrosNfseUnidade {
public:
    explicit frmTabCrbEmlNFSE(QWidget* parent = nullptr) : ParametrosNfseUnidade(DefEmail, parent) {
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay_, linhaCampos(),
            {{.nome = "txtSitioPref", .rotulo = "Nomeação do sitio da prefeitura", .largura = Largura, .dica = "Informe a nomeação do sitio da prefeitura. Ex: https://nfse.prefeitura.exemplo.gov.br", .colunas = 3},
             {.nome = "txtLocalAnexo", .rotulo = "Caminho do anexo no sitio da prefeitura", .largura = Largura, .dica = "Informe a linha de envio com os parâmetros necessarios. Ex: "
                                                                                                                        "https://nfse.prefeitura.exemplo.gov.br/nfse.aspx?ccm=123456&nf=%NUMERO_NFF%&cod=%COD_VERIFI%",
              .colunas = 3}});
        ui::Liga(c, &txtSitioPref, "txtSitioPref", &txtLocalAnexo, "txtLocalAnexo");
        auto* legenda = new QGroupBox(u("Campos Variáveis a serem informados na linha de envio"), this);
        legenda->setObjectName("fraLegenda");
        auto* ll = new QVBoxLayout(legenda);
        ll->addWidget(ui::CriaRotulo(this, "lblNumero", "%NUMERO_NFF% - Numero da NFS-e "));
        ll->addWidget(ui::CriaRotulo(this, "lblVerificacao", "%COD_VERIFI% - Código de Verificação da NFS-e"));
        lay_->addWidget(legenda, c.linha, 0, 1, 4);
        termina(c.linha + 1);
        // Enter checks nothing here: a blank site or line is refused by the save.
        aoEnter(txtSitioPref, [this] {
            avanca(txtLocalAnexo);
            return false;
        });
        aoEnterFoca(txtLocalAnexo, [this] { avancaParaGravar(); });
        ui::TiraAspasAoSair({txtSitioPref, txtLocalAnexo});
    }

protected:
    QStringList colunas() const override { return {"LocalAnexo", "SitioPref"}; }
    db::Params valores() const override { return {txtLocalAnexo->text(), txtSitioPref->text()}; }
    void mostra(const db::Recordset& rs) override {
        txtSitioPref->setText(SemBrancosFinais(rs["SitioPref"].toString()));
        txtLocalAnexo->setText(SemBrancosFinais(rs["LocalAnexo"].toString()));
    }
    void preparaCampos() override {
        for (QLineEdit* e : {txtSitioPref, txtLocalAnexo}) e->setText(AjustaLargura(SemAspas(e->text()), Largura));
    }
    bool validaCampos() override {
        if (txtSitioPref->text().trimmed().isEmpty())
            return ui::Aviso(u("Sitio da Prefeitura deverá ser informado."), txtSitioPref);
        if (txtLocalAnexo->text().trimmed().isEmpty())
            return ui::Aviso(u("Linha de envio deverá ser informada"), txtLocalAnexo);
        return true;
    }
    void limpaCampos() override {
        txtSitioPref->clear();
        txtLocalAnexo->clear();
    }
    QWidget* primeiroCampo() const override { return txtSitioPref; }

private:
    QLineEdit *txtSitioPref, *txtLocalAnexo;
};

const ui::RegisterForm<frmTabCrbEmlNFSE> registro("frmTabCrbEmlNFSE");

} // namespace
} // namespace zeko::registers
