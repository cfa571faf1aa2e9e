// Per unit: where the municipality's XML validator is, its version and the
// number of the last RPS batch sent (ParamCRBXML).
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosNfse.h"
#include "registers/finance/ParametrosNfseUnidade.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace zeko::registers {
namespace {

const char* const VersaoAbrasf = "ABRASF 01.00";

const ParametrosNfseUnidade::Def DefXml{
    "frmTabCrbEnvXML",
    "Atualizar parâmetros para envio/importação de RPS/NFS-e formato XML",
    "ParamCRBXML",
    "Informe o Código da Unidade da Empresa. F2- Consulta Unidades. F3- Consulta Unidades com informação.",
    "Incluir parâmetros para envio/importação de RPS/NFS-e formato XML",
    "Alterar parâmetros para envio/importação de RPS/NFS-e formato XML",
    "Excluir parâmetros para envio/importação de RPS/NFS-e formato XML"};

class frmTabCrbEnvXML : public ParametrosNfseUnidade {
public:
    explicit frmTabCrbEnvXML(QWidget* parent = nullptr) : ParametrosNfseUnidade(DefXml, parent) {
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay_, linhaCampos(),
            {{.nome = "txtLocalXML", .rotulo = "Local do arquivo validador do XML", .largura = 250, .dica = "Informe a local na web onde se encontra o arquivo validador do XML da prefeitura", .colunas = 3},
             {.nome = "txtVersao", .rotulo = "Versão do validador", .largura = 20, .dica = "Selecione uma versão.", .tipo = ui::TipoCampo::Combo},
             {.nome = "txtNumeroLoteRPS", .rotulo = "Número do Lote de RPS", .largura = 150, .dica = "Informe o número do último lote gerado. No caso de nunca ter emitido informar zero(0)"}});
        ui::Liga(c, &txtLocalXML, "txtLocalXML", &txtVersao, "txtVersao", &txtNumeroLoteRPS, "txtNumeroLoteRPS");
        txtVersao->setEditable(false);
        txtVersao->addItems({QString(), u(VersaoAbrasf)});
        termina(c.linha);
        aoEnterFoca(txtLocalXML, [this] {
            if (verificaLocal()) avanca(txtVersao);
        });
        aoEnterFoca(txtVersao, [this] {
            if (verificaVersao()) avanca(txtNumeroLoteRPS);
        });
        connect(txtVersao, &QComboBox::activated, this, [this] { verificaVersao(); });
        aoEnterFoca(txtNumeroLoteRPS, [this] {
            if (verificaLote()) avancaParaGravar();
        });
        ui::TiraAspasAoSair({txtLocalXML});
        connect(txtNumeroLoteRPS, &QLineEdit::editingFinished, this, [this] {
            if (const auto n = nfse::Contagem(txtNumeroLoteRPS->text(), 15)) txtNumeroLoteRPS->setText(*n);
        });
    }

protected:
    QStringList colunas() const override { return {"SEQLOTERPS", "LOCALXML", "VERSAO"}; }
    db::Params valores() const override {
        return {txtNumeroLoteRPS->text(), txtLocalXML->text(), AjustaLargura(txtVersao->currentText(), 20)};
    }
    void mostra(const db::Recordset& rs) override {
        txtLocalXML->setText(SemBrancosFinais(rs["LOCALXML"].toString()));
        txtVersao->setCurrentIndex(SemBrancosFinais(rs["VERSAO"].toString()) == u(VersaoAbrasf) ? 1 : 0);
        txtNumeroLoteRPS->setText(rs["SEQLOTERPS"].toString());
    }
    void preparaCampos() override { txtLocalXML->setText(AjustaLargura(SemAspas(txtLocalXML->text()), 250)); }
    bool validaCampos() override { return verificaLocal() && verificaVersao() && verificaLote(); }
    void limpaCampos() override {
        txtLocalXML->clear();
        txtVersao->setCurrentIndex(0);
        txtNumeroLoteRPS->clear();
    }
    QWidget* primeiroCampo() const override { return txtLocalXML; }

private:
    bool verificaLocal() {
        if (txtLocalXML->text().trimmed().isEmpty()) return ui::Aviso(u("Local deverá ser informado"), txtLocalXML);
        return true;
    }
    bool verificaVersao() {
        if (txtVersao->currentText().trimmed().isEmpty())
            return ui::Aviso(u("A versão deverá ser informada"), txtVersao);
        return true;
    }
    // The last batch number: digits only, at most fifteen, zero-filled.
    bool verificaLote() {
        const auto n = nfse::Contagem(SemAspas(txtNumeroLoteRPS->text()), 15);
        if (!n) return ui::Aviso(u("Número inválido, verifique e corrija"), txtNumeroLoteRPS);
        txtNumeroLoteRPS->setText(*n);
        return true;
    }

    QLineEdit *txtLocalXML, *txtNumeroLoteRPS;
    QComboBox* txtVersao;
};

const ui::RegisterForm<frmTabCrbEnvXML> registro("frmTabCrbEnvXML");

} // namespace
} // namespace zeko::registers
