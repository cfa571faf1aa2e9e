// The amount and percentage fields of the registers: each admits the decimals
// of the column it is written to, and the frame's save refuses one more, or an
// amount no column holds, with the field's message before anything is read or
// written. A register that gets a new amount field joins the table.
#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/FormRegistry.h"
#include "registers/initial/BancoInicial.h"
#include "support/SessaoTeste.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

class CamposValor : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        registers::CriaBancoInicial();
        sessao().UsuarioMatricula = "ADMIN";
        sessao().EmpresaCodigo = "01";
    }
};

TEST_F(CamposValor, EachAmountFieldAdmitsTheDecimalsOfItsColumn) {
    const struct {
        const char* janela;
        const char* campo;
        const char* tabela;
        const char* coluna;
    } campos[] = {
        {"frmTabBan", "txtPercImposto", "Banco", "PERCIMPOSTO"},
        {"frmTabBan", "txtValDespCob", "Banco", "VALDESPCOB"},
        {"frmTabBan", "txtLimite", "CONTA", "Limite"},
        {"frmTabBanBol", "txtValorMinimo", "CONTA", "ValorMinimoBol"},
        {"frmTabBanBol", "txtValorMaximo", "CONTA", "ValorMaximoBol"},
        {"frmTabUsu", "txtLimite", "USUARIO", "Limite"},
        {"frmDadCob", "txtPercFinan", "InfoCobCFT", "PercentualDescF"},
        {"frmDadCob", "txtPercDescCom", "InfoCobCFT", "PercentualDescC"},
        {"frmDadCob", "txtJurosDpl", "InfoCobCFT", "PercentualJuros"},
        {"frmDadCob", "txtLimCredito", "InfoCredCFT", "LimiteCred"},
        {"frmDadRep", "txtPercComissão", "SUPADREP", "ADREP_PERC_COMI"},
        {"frmTabCrb", "txtPercentual", "PARAMCRB", "PERCISS"},
        {"frmTabCrb", "txtPercBCIss", "PARAMCRB", "PERCBCISS"},
        {"frmTabCrbImp", "txtValorIRRF", "PARAMCRBIMP", "ValorIRRF"},
        {"frmTabCrbImp", "txtValMaxISS", "PARAMCRBIMP", "ValMaxISS"},
        {"frmTabTir", "txtLimiteInferior", "TABELAIR", "LimiteInferior"},
        {"frmTabTir", "txtLimiteSuperior", "TABELAIR", "LimiteSuperior"},
        {"frmTabTir", "txtPercentual", "TABELAIR", "Percentual"},
        {"frmTabTir", "txtDedução", "TABELAIR", "Deducao"},
        {"frmTabLim", "txtValorRef", "TabLimCred", "Referencia"},
        {"frmTabCot", "txtReceitas", "GRLACOTA", "ACOTA_VALOR_COTA"},
        {"frmTabPTributo", "txtPercAliqPIS", "PARAMTRIBEMP", "PisPerc"},
        {"frmTabPTributo", "txtPercAliqCOFINS", "PARAMTRIBEMP", "COFINSPerc"},
        {"frmTabPTributo", "txtPercAliqCSLL", "PARAMTRIBEMP", "CSLLPerc"},
        {"frmTabPTributo", "txtPercAliqIRPJ", "PARAMTRIBEMP", "IRFPPerc"},
        {"frmTabPTributo", "txtPercBCCSLL", "PARAMTRIBEMP", "CSLLPercBCPres"},
        {"frmTabPTributo", "txtPercBCIRPJ", "PARAMTRIBEMP", "IRFPPercBCPres"},
        {"frmTabPTributo", "txtValorExcedente", "PARAMTRIBEMP", "IRFPValParcExc"},
        {"frmTabPTributo", "txtPercExcedente", "PARAMTRIBEMP", "IRFPPercParcExc"},
        {"frmTabCTBOrc", "txtReceitas", "CCORCAMENTO", "RECEITA"},
        {"frmTabCTBOrc", "txtDespesas", "CCORCAMENTO", "DESPESAS"},
        {"frmTabCTBPlaRat", "txtPercRateio", "CONTARATEIO", "PERCRATEIO"},
        {"frmTabFSpedRes", "txtValor", "TFRegEspecifico", "Valor"},
        {"frmTabFSpedRes", "txtValorAnt", "TFRegEspecifico", "ValorAnt"},
        {"frmTabFSpedRec", "txtValor", "TFRegEspCusto", "Valor"},
        {"frmDadCobAlt", "txtPercFinan", "InfoCobCFT", "PercentualDescF"},
        {"frmDadCobAlt", "txtPercDescCom", "InfoCobCFT", "PercentualDescC"},
        {"frmDadCobAlt", "txtJurosDpl", "InfoCobCFT", "PercentualJuros"},
        {"frmDadCobAlt", "txtLimCredito", "InfoCredCFT", "LimiteCred"},
        {"frmMovCTBLax", "txtValorLançamento", "CTBALCON", "VALOR_LANC_CONT"},
    };
    int largos = 0;
    for (const auto& c : campos) {
        SCOPED_TRACE(std::string(c.janela) + "." + c.campo);
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create(c.janela));
        ASSERT_TRUE(janela);
        textos();
        auto* campo = janela->findChild<QLineEdit*>(QString::fromUtf8(c.campo));
        ASSERT_TRUE(campo);
        const int casas = db::columnScale(c.tabela, c.coluna);
        ASSERT_GE(casas, 0);
        EXPECT_EQ(ui::CasasDecimaisDoCampo(campo), casas);
        // Admitted at the column's decimals, refused past them, nothing rounded.
        campo->setEnabled(true);
        // As short as can be: the narrowest field holds six characters.
        const QString cabe = "," + QString(casas, '9'), naoCabe = cabe + "1";
        campo->setText(cabe);
        EXPECT_TRUE(ui::ConfereCasasDecimais(campo));
        campo->setText(naoCabe);
        EXPECT_FALSE(ui::ConfereCasasDecimais(campo));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8("O valor %1 tem mais casas decimais do que o campo admite (%2).")
                                            .arg(naoCabe)
                                            .arg(casas)});
        // Past every amount, where the field takes 20 characters: the field's
        // refusal, never the overflow error.
        if (campo->property("caracteres").toInt() < 20) continue;
        const QString vinteDigitos(20, '9');
        campo->setText(vinteDigitos);
        EXPECT_FALSE(ui::ConfereCasasDecimais(campo));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8("O valor %1 é maior do que o campo admite.").arg(vinteDigitos)});
        ++largos;
    }
    EXPECT_GE(largos, 10);
}

} // namespace
