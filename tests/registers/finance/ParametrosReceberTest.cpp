#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/VerificaDocumentos.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class ParametrosReceberTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "05";
        sessao().UsuarioMatricula = "ADMIN";
    }
};

// The receivables checks answer from what the rules window stores: nothing
// permitted and no limit before, the saved limit after.
TEST_F(ParametrosReceberTest, ChecksReadTheRulesTheWindowSaves) {
    const QDate emissao(2024, 3, 1);
    for (const QString& coluna : ColunasPermissaoReceber)
        EXPECT_EQ(Mostrado(ParametroRecebimentoAtivo("05", coluna)), Resposta::Nao) << coluna.toStdString();
    EXPECT_EQ(Mostrado(VencimentoForaDoPrazo("REC", "05", emissao.addDays(3650), emissao)), Resposta::Nao);
    const QDate hoje = ObtemDataHoraServidor().date();
    EXPECT_EQ(Mostrado(DataBaixaForaDoPrazo("05", hoje.addDays(1))), Resposta::Sim);

    std::unique_ptr<QWidget> w(ui::FormRegistry::create("frmTabParamRec"));
    ASSERT_TRUE(w);
    w->findChild<QCheckBox*>("chkPermEmissaoFut")->setChecked(true);
    w->findChild<QCheckBox*>("chkPermBaixaFut")->setChecked(true);
    w->findChild<QLineEdit*>("txtCritDiasVenc")->setText("30");
    w->findChild<QLineEdit*>("txtCritDiasBaix")->setText("2");
    w->findChild<QPushButton*>("cmdIncluir")->click();
    EXPECT_TRUE(textos().isEmpty());

    EXPECT_EQ(Mostrado(ParametroRecebimentoAtivo("05", "PermEmissaoFut")), Resposta::Sim);
    EXPECT_EQ(Mostrado(ParametroRecebimentoAtivo("05", "PermVencNUtil")), Resposta::Nao);
    EXPECT_EQ(Mostrado(VencimentoForaDoPrazo("REC", "05", emissao.addDays(31), emissao)), Resposta::Sim);
    EXPECT_EQ(Mostrado(VencimentoForaDoPrazo("REC", "05", emissao.addDays(30), emissao)), Resposta::Nao);
    EXPECT_EQ(Mostrado(DataBaixaForaDoPrazo("05", hoje.addDays(2))), Resposta::Nao);
    EXPECT_EQ(Mostrado(DataBaixaForaDoPrazo("05", hoje.addDays(3))), Resposta::Sim);
}

} // namespace
