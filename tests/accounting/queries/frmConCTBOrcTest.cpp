// The budget-against-actual window over the chart of BalanceteFixture: its
// refusals, the grid, the drill-down only on analytic lines, and the printout
// (a page per first character of the code, two lines per account, a blank
// line before a short code).
#include "accounting/queries/BalanceteFixture.h"
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/frmConCTBOrc.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

struct OrcImpressa : frmConCTBOrc {
    using frmConCTBOrc::grade;
    using frmConCTBOrc::linhasImpressas;
};

class JanelaOrcamento : public test::JanelaConsulta<test::Balancete> {
protected:
    void SetUp() override {
        test::JanelaConsulta<test::Balancete>::SetUp();
        db_.db().execute("INSERT INTO CCORCAMENTO (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, REFERENCIA, RECEITA, DESPESAS)"
                         " VALUES ('01', '001', '1100000001', '2024-03-01 00:00:00', 1234.5, 0),"
                         " ('01', '001', '1100000002', '2024-01-01 00:00:00', 0, 10)");
    }
    static void texto(QWidget& f, const char* nome, const QString& t) {
        f.findChild<QLineEdit*>(QString::fromUtf8(nome))->setText(t);
    }
    void consulta(OrcImpressa& f, const char* opcao = "OptSaldo(1)", const char* grauInicial = "1") {
        texto(f, "txtCódigoPlano", "001");
        texto(f, "txtGrauInicial", grauInicial);
        if (*opcao) f.findChild<QRadioButton*>(opcao)->click();
        texto(f, "txtInicial", "032024");
        f.consultar();
    }
};

TEST_F(JanelaOrcamento, Refusals) {
    struct Caso {
        const char *contaInicial, *contaFinal, *grauInicial, *grauFinal, *opcao, *mes, *mensagem;
    };
    const Caso casos[] = {
        {"2", "1", "1", "5", "OptSaldo(0)", "032024", "Conta Contábil inicial maior que a Conta Contábil final"},
        {"", "ZZZZZZZZZZ", "3", "2", "OptSaldo(0)", "032024", "Grau inicial maior que o Grau final, verifique e corrija"},
        {"", "ZZZZZZZZZZ", "0", "5", "OptSaldo(0)", "032024", "Grau inicial inválido, informe número entre 1 e 5."},
        {"", "ZZZZZZZZZZ", "1", "5", "", "032024", "Opção inválida, escolha uma das opções de consulta"},
        {"", "ZZZZZZZZZZ", "1", "5", "OptSaldo(0)", "132024", "Mês inválido, verifique e corrija"},
        {"", "ZZZZZZZZZZ", "1", "5", "OptSaldo(0)", "", "Período inválido, não pode estar em branco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        OrcImpressa f;
        texto(f, "txtCódigoPlano", "001");
        texto(f, "txtContaInicial", c.contaInicial);
        texto(f, "txtContaFinal", c.contaFinal);
        texto(f, "txtGrauInicial", c.grauInicial);
        texto(f, "txtGrauFinal", c.grauFinal);
        if (*c.opcao) f.findChild<QRadioButton*>(c.opcao)->click();
        texto(f, "txtInicial", c.mes);
        f.consultar();
        EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    }
}

TEST_F(JanelaOrcamento, GridAndEmptyMonth) {
    OrcImpressa f;
    consulta(f);
    EXPECT_EQ(textos(), QStringList());
    ui::FlexGrid* g = f.grade();
    ASSERT_EQ(g->rows(), 12);
    EXPECT_EQ(g->textMatrix(0, 4), QString::fromUtf8("Receita Orc. no mês"));
    // "1.1.00.000001": the month 150,55, the year -149,45, the month's budget 1.234,50.
    EXPECT_EQ(g->textMatrix(6, 0), "1.1.00.000001");
    EXPECT_EQ(g->textMatrix(6, 2), "150,55");
    EXPECT_EQ(g->textMatrix(6, 3), "-149,45");
    EXPECT_EQ(g->textMatrix(6, 4), "1.234,50");
    EXPECT_EQ(g->textMatrix(6, 8), "1100000001");
    // January's budget of "1100000002" is in the year's column of March.
    EXPECT_EQ(g->textMatrix(7, 7), "10,00");
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdImprimir")->isEnabled());

    texto(f, "txtInicial", "062025");
    f.consultar();
    EXPECT_EQ(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(1, 0), "Sem movimento ");
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdGeraArq")->isEnabled());
}

TEST_F(JanelaOrcamento, PrintedPages) {
    OrcImpressa f;
    consulta(f);
    textos();
    f.imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList& impresso = impressoras_.finished[0];
    int paginas = 0;
    for (const QString& l : impresso)
        if (l.startsWith("CTB -")) ++paginas;
    EXPECT_EQ(paginas, 3); // groups "0", "1" and "2"
    auto linhaDe = [&](const QString& inicio) {
        for (int i = 0; i < impresso.size(); ++i)
            if (impresso[i].startsWith(inicio)) return i;
        return -1;
    };
    const int titulo = linhaDe(QString::fromUtf8("ORÇAMENTO CONTÁBIL DE 03/2024"));
    ASSERT_GE(titulo, 0);
    EXPECT_EQ(impresso[titulo].left(67).toStdString(),
              (QString::fromUtf8("ORÇAMENTO CONTÁBIL DE 03/2024") + QString(17, ' ') + "- MOVIMENTO CALCULADO")
                  .toStdString());
    EXPECT_GE(linhaDe(QString::fromUtf8("CONTA CONTÁBIL                                              MOVIMENTO")), 0);
    // Line 1 of an account: the amounts ending at columns 69, 87, 104, 121, 138 and 155; line 2 the description.
    const int caixa = linhaDe("1.1.00.000001");
    ASSERT_GE(caixa, 0);
    EXPECT_EQ(impresso[caixa], "1.1.00.000001" + QString(50, ' ') + "150,55" + QString(11, ' ') + "-149,45" +
                                   QString(9, ' ') + "1.234,50" + QString(13, ' ') + "0,00" + QString(13, ' ') +
                                   "0,00" + QString(13, ' ') + "0,00");
    EXPECT_EQ(impresso[caixa + 1], QString(10, ' ') + "CAIXA");
    // A new first character opens a page; a short code has a blank line before it.
    const QStringList ativo = f.linhasImpressas(4);
    ASSERT_EQ(ativo.size(), 4);
    EXPECT_EQ(ativo[0], ui::QuebraPagina);
    EXPECT_EQ(ativo[1], QString());
    EXPECT_TRUE(ativo[2].startsWith("1" + QString(20, ' ')));
    EXPECT_EQ(ativo[3], QString(10, ' ') + "ATIVO");
    EXPECT_EQ(f.linhasImpressas(6).size(), 2);
}

TEST_F(JanelaOrcamento, PageBreakFollowsTheFirstCharacterAsText) {
    db_.db().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                     " ('01', '001', 'A100000001', 'LETRA', '5')");
    db_.db().execute("INSERT INTO CCORCAMENTO (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, REFERENCIA, RECEITA, DESPESAS)"
                     " VALUES ('01', '001', 'A100000001', '2024-03-01 00:00:00', 5, 0)");
    OrcImpressa f;
    consulta(f, "OptSaldo(1)", "5");
    textos();
    const int ultima = f.grade()->rows() - 1;
    ASSERT_EQ(f.grade()->textMatrix(ultima, 8), "A100000001");
    // A letter opens its own page as a digit does.
    EXPECT_EQ(f.linhasImpressas(ultima).first(), ui::QuebraPagina);
}

} // namespace
} // namespace zeko::accounting
