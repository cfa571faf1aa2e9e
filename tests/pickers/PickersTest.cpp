#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "pickers/frmBuscaCC.h"
#include "pickers/frmCalendar.h"
#include "pickers/frmGridAll.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;
using pickers::frmBuscaCC;

namespace {

class PickersTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
    }
    void TearDown() override {
        pickers::DefineCapacidadeGrade(0);
        SessaoTeste::TearDown();
    }
    // The generic picker over the SELECT, the company bound.
    static pickers::frmGridAll* lista(const QString& sql) {
        auto* p = new pickers::frmGridAll;
        p->definePedido({.sql = sql, .parametros = {sessao().EmpresaCodigo}});
        return p;
    }
};

ui::FlexGrid* grade(QWidget* w) { return w->findChild<ui::FlexGrid*>("grdconsulta"); }

} // namespace

TEST(EscolhaConta, TargetByCallerAndField) {
    const struct {
        const char *janela, *campo, *alvo;
        int coluna;
    } casos[] = {
        {"frmMovCTBLotRed", "txtCódigoContaRed", "txtCódigoContaRed", 5},
        {"frmMovCTBLotRedX", "txtConta", "txtContraPartida", 5},
        {"frmMovCTBLot", "txtContraPartida", "txtContraPartida", 0},
        {"frmTabCTBPla", "txtCódigoReduzido", "txtCódigoReduzido", 5},
        {"frmTabCTBPla", "txtContaResultado", "txtContaResultado", 0},
        {"frmTabXyz", "txtContaContabil", "", 0},
        {"frmTabXyz", "grdconsulta", "", 0},
        {"frmConRazao", "txtContaInicial", "txtContaInicial", 0},
        {"frmConRazao", "txtContaFinal", "txtContaFinal", 0},
        {"frmconRazao", "txtReduzido", "txtContaFinal", 0}, // names compare with case
    };
    for (const auto& c : casos) {
        const frmBuscaCC::Alvo a = frmBuscaCC::AlvoDaEscolha(QString::fromUtf8(c.janela), QString::fromUtf8(c.campo));
        EXPECT_EQ(a.campo, QString::fromUtf8(c.alvo)) << c.janela << " " << c.campo;
        EXPECT_EQ(a.coluna, c.coluna) << c.janela << " " << c.campo;
    }
}

TEST(Calendario, MonthLayoutAndMouse) {
    pickers::frmCalendar cal;
    // March 2025 starts on a Saturday and fills six rows.
    cal.defineData(QDate(2025, 3, 15));
    EXPECT_EQ(cal.diaDaCelula(5, 0), 0);
    EXPECT_EQ(cal.diaDaCelula(6, 0), 1);
    EXPECT_EQ(cal.diaDaCelula(1, 5), 31);
    EXPECT_EQ(cal.diaDaCelula(2, 5), 0);
    // A blank cell before day 1 changes nothing; a day cell selects it.
    const int w = cal.larguraCelula(), h = cal.alturaCelula();
    cal.selecionaPonto(QPoint(w / 2, h / 2));
    EXPECT_EQ(cal.dataAtual(), QDate(2025, 3, 15));
    cal.selecionaPonto(QPoint(6 * w + 1, 1 * h + 1));
    EXPECT_EQ(cal.dataAtual(), QDate(2025, 3, 8));
    // February 2015 starts on a Sunday and takes four rows.
    cal.defineData(QDate(2015, 2, 1));
    EXPECT_EQ(cal.diaDaCelula(0, 0), 1);
    EXPECT_EQ(cal.diaDaCelula(6, 3), 28);
    EXPECT_EQ(cal.diaDaCelula(0, 4), 0);
    EXPECT_FALSE(cal.escolhido());
}

TEST_F(PickersTest, GenericListErrorsKeepTheListPending) {
    banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'UM')");
    const char* falhas[] = {
        "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM TABELA_QUE_NAO_HA WHERE CodigoEmp = ?",
        "SELECT NULL AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ?",
        "SELECT CODIGOPLANO AS Outro, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ?",
    };
    for (const char* sql : falhas) {
        auto* p = lista(sql);
        p->carregaLista();
        ASSERT_EQ(msgs_.shown.size(), 1) << sql;
        EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #")) << sql;
        EXPECT_TRUE(grade(p)->isHidden()) << sql;
        EXPECT_TRUE(p->listaPendente()) << sql;
        msgs_.shown.clear();
        delete p;
    }
}

TEST_F(PickersTest, GenericListBeyondCapacityShowsWhatFits) {
    for (int i = 1; i <= 5; ++i)
        banco().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', ?, 'P')",
                        {QString("%1").arg(i, 3, 10, QChar('0'))});
    pickers::DefineCapacidadeGrade(8); // four rows of two columns: the header and three
    auto* p = lista("SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? ORDER BY 1");
    p->carregaLista();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_EQ(msgs_.shown[0].text, pickers::MsgCapacidadeMostraParte);
    EXPECT_EQ(grade(p)->rows(), 4);
    EXPECT_EQ(grade(p)->textMatrix(3, 0), "003");
    EXPECT_FALSE(grade(p)->isHidden());
    EXPECT_FALSE(p->listaPendente());
    delete p;
}

TEST(Escolha, CapacityHoldsAFiftyThousandAccountChart) {
    pickers::DefineCapacidadeGrade(0);
    EXPECT_TRUE(pickers::CabeLinha(50000, 15));
}

TEST_F(PickersTest, AccountSearchErrorsShowTheBox) {
    ui::FormBase chamador;
    chamador.setObjectName("frmConChamador");
    auto* plano = new QLineEdit("001", &chamador);
    plano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    chamador.show();
    QApplication::setActiveWindow(&chamador);
    QApplication::processEvents();
    ASSERT_EQ(ui::FormBase::ativa(), &chamador);

    // A null where a text is shown.
    banco().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) "
                    "VALUES ('01', '001', '1', 'ATIVO')");
    auto* p = new frmBuscaCC;
    p->definePedido(ui::PedidoDoCampo(plano));
    p->processa();
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.startsWith("Error #"));
    EXPECT_TRUE(grade(p)->isHidden());

    // A caller without a plan field.
    delete plano;
    auto* conta = new QLineEdit(&chamador);
    p->definePedido(ui::PedidoDoCampo(conta));
    p->processa();
    ASSERT_EQ(msgs_.shown.size(), 2);
    EXPECT_TRUE(msgs_.shown[1].text.contains(QString::fromUtf8("txtCódigoPlano")));
    delete p;
}

TEST_F(PickersTest, AccountPickerReadsThePlanFromAnyControlAndLeavesTheCallersFocus) {
    banco().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, "
                    "PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, "
                    "CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA) "
                    "VALUES ('01', '002', '9', 'OUTRO', 'D', '1', 'H', 'N', '1', 'N', 'N', 'N', 'N', '', 'N', 'G', '')");
    const std::function<QWidget*(QWidget*)> campos[] = {
        [](QWidget* pai) { return new QLabel("002", pai); },
        [](QWidget* pai) {
            auto* c = new QComboBox(pai);
            c->addItems({"001", "002"});
            c->setCurrentIndex(1);
            return c;
        },
        [](QWidget* pai) { return new QLineEdit("002", pai); },
    };
    for (const auto& cria : campos) {
        ui::FormBase chamador;
        chamador.setObjectName("frmConChamador");
        new QVBoxLayout(&chamador);
        QWidget* plano = cria(&chamador);
        plano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
        auto* conta = new QLineEdit(&chamador);
        conta->setObjectName("txtContaFinal");
        chamador.layout()->addWidget(plano);
        chamador.layout()->addWidget(conta);
        chamador.show();
        QApplication::setActiveWindow(&chamador);
        conta->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(chamador.focusWidget(), conta);

        // Built inside the caller, as a window may build it, it takes no focus yet.
        auto* p = new frmBuscaCC(&chamador);
        p->definePedido(ui::PedidoDoCampo(conta));
        EXPECT_EQ(chamador.focusWidget(), conta) << plano->metaObject()->className();
        // The plan is the request's, whatever window is active when it lists.
        ui::FormBase outra;
        auto* outroPlano = new QLineEdit("001", &outra);
        outroPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
        outra.show();
        QApplication::setActiveWindow(&outra);
        QApplication::processEvents();
        p->processa();
        EXPECT_TRUE(msgs_.shown.isEmpty()) << plano->metaObject()->className();
        msgs_.shown.clear();
        EXPECT_EQ(grade(p)->rows(), 2) << plano->metaObject()->className();
        EXPECT_EQ(grade(p)->textMatrix(1, 1), "OUTRO") << plano->metaObject()->className();
        delete p;
    }
}
