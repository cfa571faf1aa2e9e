#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/Escolha.h"
#include "pickers/frmBuscaCEP.h"
#include "pickers/frmBuscaCFT.h"
#include "pickers/frmConsEmpDetalhe.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace zeko;
using pickers::frmBuscaCFT;

namespace {

class PickersCadastrosTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
    }
    void TearDown() override {
        pickers::DefineCapacidadeGrade(0);
        SessaoTeste::TearDown();
    }
};

} // namespace

TEST_F(PickersCadastrosTest, PartyChoiceGoesWhereTheCallerNeedsIt) {
    const struct {
        const char* janela;
        const char* campo;
        const char* codigo;
        const char* tipo;
    } casos[] = {
        {"frmMovCTBLax", "txtRepresentanteIni", "txtRepresentanteIni", ""},
        {"frmMovCTBLax", "txtCódigoRepFin", "txtCódigoRepfin", ""},
        {"frmMovCTBLax", "txtTransportadora", "txtCódigoTransportadora", ""},
        {"frmMovCTBLax", "txtCódigoEmpresaSInicial", "txtCódigoEmpresaSInicial", "txtTipoEmpresaSInicial"},
        {"frmMovCTBLax", "txtCódigoEmpresaFinal", "txtCódigoEmpresaFinal", "txtTipoEmpresaFinal"},
        {"frmMovCTBLax", "txtOutro", "txtCódigoEmpresa", "txtTipoEmpresa"},
        {"frmArqFisX", "txtCódigoEmpresaInicial", "txtCódigoEmpresaInicial", "txtTipoEmpresaInicial"},
        {"frmArqFisX", "txtCódigoEmpresaFinal", "", ""},
        {"frmConCTBRaz", "txtRepresentanteFin", "txtRepresentanteFinal", ""},
        {"frmConCTBRaz", "txtCódigoEmpresaFinal", "txtCódigoEmpresaFinal", "txtTipoEmpresaFinal"},
        {"frmDadCobAlt", "txtCódigoEmpresaInicial", "txtCódigoEmpresaInicial", ""},
        {"frmTabCtbCCTemC", "txtCódigoEmpresaFinal", "txtCódigoEmpresaFinal", ""},
        {"frmTabCTBEmp", "txtCódigoEmpresaInicial", "txtCódigoEmpresaInicial", "txtTipoEmpresaInicial"},
    };
    for (const auto& c : casos) {
        const frmBuscaCFT::Destino d =
            frmBuscaCFT::DestinoDaEscolha(QString::fromUtf8(c.janela), QString::fromUtf8(c.campo));
        EXPECT_EQ(d.codigo, QString::fromUtf8(c.codigo)) << c.janela << " " << c.campo;
        EXPECT_EQ(d.tipo, QString::fromUtf8(c.tipo)) << c.janela << " " << c.campo;
    }
    EXPECT_EQ(pickers::frmBuscaCEP::CampoDestino("txtCEPFinal"), "txtCEPFinal");
    EXPECT_EQ(pickers::frmBuscaCEP::CampoDestino("mskCEPInicial"), "txtCEPInicial");
    EXPECT_EQ(pickers::frmBuscaCEP::CampoDestino("txtCodigo"), "txtCEP");
}

TEST_F(PickersCadastrosTest, PhoneMask) {
    EXPECT_EQ(pickers::FormataTelefone("1133334444 "), "(11)3333-4444");
    EXPECT_EQ(pickers::FormataTelefone("33334444"), "()3333-4444");
}

TEST_F(PickersCadastrosTest, PartySearchStopsAtTheGridCapacity) {
    for (int i = 1; i <= 5; ++i)
        banco().execute(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('C', '0000%1')").arg(i));
    pickers::DefineCapacidadeGrade(13 * 4);
    auto* picker = qobject_cast<frmBuscaCFT*>(ui::FormRegistry::create("frmBuscaCFT"));
    ASSERT_NE(picker, nullptr);
    picker->processa();
    auto* grade = picker->findChild<ui::FlexGrid*>("grdconsulta");
    EXPECT_EQ(grade->rows(), 4);
    EXPECT_TRUE(grade->isVisibleTo(picker));
    EXPECT_TRUE(picker->findChild<QPushButton*>("cmdDetEmpresa")->isEnabled());
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].text, pickers::MsgCapacidadeDelimite);
    delete picker;
}

TEST_F(PickersCadastrosTest, DetailViewerReadErrorClosesOnlyTheViewer) {
    banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS) VALUES ('C', '00001', '01')");
    banco().execute("DROP TABLE InfoExtCFT");
    QPointer<QWidget> picker = ui::FormRegistry::create("frmBuscaCFT");
    picker->findChild<QLineEdit*>("txtTipoEmpresaInicial")->setText("C");
    picker->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoEmpresaInicial"))->setText("1");
    QPointer<pickers::frmConsEmpDetalhe> detalhe =
        qobject_cast<pickers::frmConsEmpDetalhe*>(ui::FormRegistry::create("frmConsEmpDetalhe"));
    detalhe->findChild<QLabel*>("lblPgmChamada")->setText("frmBuscaCFT");
    detalhe->defineChamador(picker);
    detalhe->show();
    detalhe->CarregaDadosEmpresa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(detalhe.isNull());
    EXPECT_FALSE(picker.isNull());
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #  3146"));
    delete picker;
}

TEST_F(PickersCadastrosTest, DetailViewerShowsThePartyOfThePickerThatOpenedIt) {
    // Two party pickers open (one from each of two windows): each viewer
    // names the party of its own picker, whichever was opened first.
    banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS) VALUES ('C', '00001', '01')");
    banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS) VALUES ('F', '00002', '01')");
    std::unique_ptr<QWidget> pickers[2];
    const char* partes[2][2] = {{"C", "1"}, {"F", "2"}};
    for (int i = 0; i < 2; ++i) {
        pickers[i].reset(ui::FormRegistry::create("frmBuscaCFT"));
        pickers[i]->findChild<QLineEdit*>("txtTipoEmpresaInicial")->setText(partes[i][0]);
        pickers[i]->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoEmpresaInicial"))->setText(partes[i][1]);
        pickers[i]->show();
    }
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<pickers::frmConsEmpDetalhe> detalhe(
            qobject_cast<pickers::frmConsEmpDetalhe*>(ui::FormRegistry::create("frmConsEmpDetalhe")));
        detalhe->setAttribute(Qt::WA_DeleteOnClose, false);
        detalhe->findChild<QLabel*>("lblPgmChamada")->setText("frmBuscaCFT");
        detalhe->defineChamador(pickers[i].get());
        detalhe->CarregaDadosEmpresa();
        EXPECT_EQ(detalhe->findChild<QLabel*>("lblTipoEmpresa")->text(), partes[i][0]) << i;
        EXPECT_EQ(detalhe->findChild<QLabel*>("lblCodigoEmpresa")->text(), QString("0000") + partes[i][1]) << i;
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

// Every party listed, in the party picker and in the party query: the grid
// holds the first screens only, and the whole list, in the key's order, once
// code addresses the grid as a whole (as a sort does).
TEST_F(PickersCadastrosTest, PartyListsHoldTheirFirstPageUntilTheWholeListIsAsked) {
    {
        db::Transaction t(banco());
        for (int i = 1; i <= 450; ++i)
            banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('C', ?, ?)",
                            {QString("%1").arg(i, 5, 10, QChar('0')), QString("PARTE %1").arg(i, 3, 10, QChar('0'))});
        t.commit();
    }
    for (const char* nome : {"frmBuscaCFT", "frmTabCli"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create(nome));
        ASSERT_TRUE(janela);
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->findChild<QPushButton*>("cmdConsultar")->click();
        auto* grade = janela->findChild<ui::FlexGrid*>("grdconsulta");
        const int lidas = ui::LinhasLidas(*grade);
        EXPECT_GT(lidas, 1);
        EXPECT_LT(lidas, 451);
        EXPECT_EQ(grade->textMatrix(1, 1), "00001");
        EXPECT_EQ(grade->rows(), 451);
        EXPECT_EQ(grade->textMatrix(450, 1), "00450");
        EXPECT_EQ(grade->textMatrix(450, 2), "PARTE 450");
        EXPECT_TRUE(msgs_.shown.isEmpty());
    }
}
