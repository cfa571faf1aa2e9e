// The tax-on-revenue estimate window: the refusals of its criteria (no
// regime, a period across two validities), the grid of a query and its
// printed page.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/frmConCTBETr.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

struct ETrAberta : frmConCTBETr {
    using frmConCTBETr::grade;
};

class DadosEstimativa : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA TESTE";
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA TESTE', 'EMP')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$')",
                 "INSERT INTO PARAMTRIBEMP (CodigoEmp, VIGENCIA, Tipo, PIS, PisPerc, COFINS, COFINSPerc, CSLL, CSLLPerc,"
                 " CSLLPercBCPres, IRFP, IRFPPerc, IRFPPercBCPres, IRFPValParcExc, IRFPPercParcExc) VALUES"
                 " ('01', '2024-01-01 00:00:00', 'P', 'S', 0.65, 'S', 3, 'S', 9, 12, 'S', 15, 8, 30, 10),"
                 " ('01', '2024-07-01 00:00:00', 'P', 'S', 0.65, 'S', 3, 'N', 9, 12, 'S', 15, 8, 30, 10)",
                 "INSERT INTO CCSEGREGADA (CODIGOEMP, CLASSE, CODIGOPLANO, CODIGOCONTA) VALUES"
                 " ('01', 'RB', '001', '3100000001'), ('01', 'RF', '001', '3200000001')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
                 " VALUES ('01', '001', '3100000001', '2024-02-01 00:00:00', 0, 0, 500),"
                 " ('01', '001', '3200000001', '2024-02-01 00:00:00', 0, 100, 0)",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }
};

class JanelaEstimativa : public test::JanelaConsulta<DadosEstimativa> {
protected:
    static void texto(QWidget& f, const char* nome, const QString& t) {
        f.findChild<QLineEdit*>(QString::fromUtf8(nome))->setText(t);
    }
    void criterios(ETrAberta& f, const char* inicio, const char* fim, bool regime = true) {
        texto(f, "txtCódigoPlano", "001");
        if (regime) f.findChild<QComboBox*>("txtRegime")->setCurrentIndex(0);
        texto(f, "txtInicial", inicio);
        texto(f, "txtFinal", fim);
    }
};

TEST_F(JanelaEstimativa, Refusals) {
    struct Caso {
        const char *inicio, *fim;
        bool regime;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"01022024", "29022024", false, "Regime inválido, verifique e corrija"},
        {"15062024", "15072024", true, "Período informado deverá se restringir a uma vigência, verifique e corrija."},
        {"01122023", "31012024", true, "Não existe informações de tributos cadastrados para a data inicial informada."},
        {"01062023", "31122023", true, "Não existe informações de tributos cadastrados para o período informado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ETrAberta f;
        criterios(f, c.inicio, c.fim, c.regime);
        f.consultar();
        EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    }
}

TEST_F(JanelaEstimativa, GridAndPrintedPage) {
    ETrAberta f;
    criterios(f, "01022024", "29022024");
    f.consultar();
    EXPECT_EQ(textos(), QStringList());
    ui::FlexGrid* g = f.grade();
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(g->textMatrix(1, 3), "(30,00)");
    EXPECT_EQ(g->textMatrix(1, 6), QString::fromUtf8("Base de Cálculo 12,00 %"));
    EXPECT_EQ(g->textMatrix(1, 10), "Adicional 10,00 %");
    const QStringList bruta = {"Receita Bruta", "500,00", "40,00", "10,00", "3,25", "15,00",
                               "60,00", "5,40", "40,00", "6,00", "1,00", "25,25"};
    const QStringList financeira = {"Receita Financeira", "-100,00", "-100,00", "0,00", "-0,65", "-3,00",
                                    "-100,00", "-9,00", "-100,00", "-15,00", "0,00", "-18,65"};
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(g->textMatrix(2, c), bruta[c]) << c;
        EXPECT_EQ(g->textMatrix(3, c), financeira[c]) << c;
    }
    EXPECT_EQ(g->textMatrix(5, 0), "Total");
    EXPECT_EQ(g->textMatrix(5, 11), "6,60");
    ASSERT_TRUE(f.findChild<QPushButton*>("cmdImprimir")->isEnabled());

    f.imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList& impresso = impressoras_.finished[0];
    auto linhaDe = [&](const QString& inicio) {
        for (int i = 0; i < impresso.size(); ++i)
            if (impresso[i].startsWith(inicio)) return i;
        return -1;
    };
    const int titulo = linhaDe(QString::fromUtf8("TRIBUTAÇÃO SOBRE RECEITAS"));
    ASSERT_GE(titulo, 0);
    EXPECT_TRUE(impresso[titulo].startsWith(QString::fromUtf8(
        "TRIBUTAÇÃO SOBRE RECEITAS - LUCRO PRESUMIDO - DE 01/02/2024 ATÉ 29/02/2024 - VALOR EFETIVO")));
    const int cabecalho = linhaDe("RECEITA   ");
    ASSERT_GE(cabecalho, 0);
    EXPECT_EQ(impresso[cabecalho], "RECEITA" + QString(27, ' ') + "VALOR" + QString(3, ' ') + "LUCRO PRESUMIDO" +
                                       QString(3, ' ') + "PARC. EXCEDENTE" + QString(15, ' ') + "PIS" +
                                       QString(12, ' ') + "COFINS" + QString(22, ' ') + "CSLL" + QString(14, ' ') +
                                       "CSLL");
    EXPECT_EQ(impresso[cabecalho + 1], QString(57, ' ') + QString(11, ' ') + "(30,00)" + QString(12, ' ') +
                                           "0,65 %" + QString(12, ' ') + "3,00 %" + QString(3, ' ') +
                                           QString::fromUtf8("BASE DE CÁLCULO 12,00 %") + QString(12, ' ') +
                                           "9,00 %");
    const int rb = linhaDe("RECEITA BRUTA");
    ASSERT_GE(rb, 0);
    EXPECT_EQ(impresso[rb], "RECEITA BRUTA" + QString(8, ' ') + QString(12, ' ') + "500,00" + QString(13, ' ') +
                                "40,00" + QString(13, ' ') + "10,00" + QString(14, ' ') + "3,25" +
                                QString(13, ' ') + "15,00" + QString(21, ' ') + "60,00" + QString(14, ' ') + "5,40");
    // The second block: the IRPJ base, IRPJ, the additional and the total of the row.
    int segunda = -1;
    for (int i = rb + 1; i < impresso.size() && segunda < 0; ++i)
        if (impresso[i].startsWith("RECEITA BRUTA")) segunda = i;
    ASSERT_GT(segunda, rb);
    EXPECT_EQ(impresso[segunda], "RECEITA BRUTA" + QString(8, ' ') + QString(58, ' ') + QString(13, ' ') + "40,00" +
                                     QString(14, ' ') + "6,00" + QString(4, ' ') + QString(14, ' ') + "1,00" +
                                     QString(13, ' ') + "25,25");
    EXPECT_TRUE(impresso.contains("TOTAL" + QString(16, ' ') + QString(58, ' ') + QString(12, ' ') + "-60,00" +
                                  QString(13, ' ') + "-9,00" + QString(4, ' ') + QString(14, ' ') + "1,00" +
                                  QString(14, ' ') + "6,60"));
}

} // namespace
} // namespace zeko::accounting
