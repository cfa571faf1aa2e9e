// The three group-summary windows over ResumoMensalDados: the criteria
// refusals, the month matrix with its two heading rows and the totals grid
// equal to the column sums, the re-query on a criterion click, and the
// printout in passes (the keys with the totals, then blocks of months).
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/ResumoMensalFixture.h"
#include "accounting/queries/frmConCTBGab.h"
#include "accounting/queries/frmConCTBGai.h"
#include "accounting/queries/frmConCTBGal.h"
#include "accounting/queries/FormatoConsulta.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

class ResumoMensalJanelas : public test::JanelaConsulta<test::ResumoMensalDados> {
protected:
    template <class J>
    std::unique_ptr<J> consulta(const char* inicio = "15112004", const char* fim = "10022005",
                                const std::function<void(J&)>& opcoes = {}) {
        auto f = std::make_unique<J>();
        f->template findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
        f->template findChild<QLineEdit*>("txtInicial")->setText(inicio);
        f->template findChild<QLineEdit*>("txtFinal")->setText(fim);
        if (opcoes) opcoes(*f);
        f->consultar();
        return f;
    }
    static ui::FlexGrid* grade(QWidget& f) { return f.findChild<ui::FlexGrid*>("grdconsulta"); }
    static void clica(QWidget& f, const char* nome) { f.findChild<QAbstractButton*>(nome)->click(); }
    // The lines of a page without their trailing blanks.
    QStringList pagina(int n) const {
        QStringList linhas;
        for (const QString& l : impressoras_.finished.back()) linhas << l;
        // Pages open with the program and menu item line.
        QStringList paginas;
        int atual = 0;
        for (const QString& l : linhas) {
            if (l.startsWith("CTB -")) ++atual;
            if (atual == n) paginas << SemBrancosFinais(l);
        }
        return paginas;
    }
    int paginas() const {
        int n = 0;
        for (const QString& l : impressoras_.finished.back())
            if (l.startsWith("CTB -")) ++n;
        return n;
    }
};

// Two heading rows, a matrix row per account, two empty rows; the totals
// grid's row 2 equals the column sums of the data rows.
TEST_F(ResumoMensalJanelas, TotaisIguaisASomaDasColunas) {
    auto f = consulta<frmConCTBGal>("15112004", "10022005", [](frmConCTBGal& j) { clica(j, "OptTipo(2)"); });
    textos();
    ui::FlexGrid* g = grade(*f);
    ASSERT_EQ(g->cols(), 2 * 4 + 5);
    EXPECT_EQ(g->rows(), 2 + 4 + 2);
    EXPECT_EQ(g->fixedRows(), 2);
    EXPECT_EQ(g->textMatrix(0, 3), "Novembro/2004");
    EXPECT_EQ(g->textMatrix(0, 4), "Novembro/2004");
    EXPECT_EQ(g->textMatrix(1, 4), QString::fromUtf8("Crédito"));
    EXPECT_EQ(g->textMatrix(0, 11), "Total");
    EXPECT_EQ(g->textMatrix(2, 0).trimmed(), "1.1.00.000001");
    EXPECT_EQ(g->textMatrix(2, 5), "20,00");
    EXPECT_EQ(g->colWidth(2), 0); // "Resumido"
    ui::FlexGrid* t = f->gradeTotais();
    ASSERT_TRUE(t->isVisibleTo(f.get()));
    ASSERT_EQ(t->rows(), 5);
    for (int c = 3; c < g->cols(); ++c) {
        Money soma;
        for (int r = 2; r < g->rows(); ++r)
            if (!g->textMatrix(r, c).isEmpty()) soma += *Money::parseBr(g->textMatrix(r, c));
        EXPECT_EQ(t->textMatrix(2, c).trimmed(), FormataValor(soma).trimmed()) << c;
    }
    EXPECT_EQ(t->textMatrix(2, 11), "207,00");
}

TEST_F(ResumoMensalJanelas, RecusasDosCriterios) {
    const struct {
        const char* inicio;
        const char* fim;
        std::function<void(frmConCTBGal&)> opcoes;
        const char* mensagem;
    } casos[] = {
        {"01012020", "01012025", {}, "Período informado excede 60 meses. Verifique e corrija"},
        {"10022005", "15112004", {}, "Data final deve ser maior ou igual a data inicial. Verifique e corrija"},
        {"150804", "100905", [](frmConCTBGal& j) { j.findChild<QLineEdit*>("txtDocumentoInicial")->setText("ZZ"); j.findChild<QLineEdit*>("txtDocumentoFinal")->setText("AA"); },
         "Documento inicial maior que Documento final"},
        {"15112004", "10022005",
         [](frmConCTBGal& j) {
             clica(j, "ChkDebito");
             clica(j, "ChkCredito");
         },
         "Nenhuma opção de sinal foi escolhida"},
        {"15112004", "10022005",
         [](frmConCTBGal& j) {
             for (int i = 0; i < 4; ++i) clica(j, QString("ChkManuais(%1)").arg(i).toUtf8().constData());
         },
         "Nenhuma tipo de lançamento foi escolhido"},
    };
    for (const auto& caso : casos) {
        auto f = consulta<frmConCTBGal>(caso.inicio, caso.fim, caso.opcoes);
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(caso.mensagem)}) << caso.mensagem;
        EXPECT_FALSE(f->findChild<QPushButton*>("cmdImprimir")->isEnabled());
    }
    // Six digits take the century: 2004 and 2005, 4 month groups.
    auto f = consulta<frmConCTBGal>("151104", "100205");
    EXPECT_EQ(f->numeroMeses(), 4);
}

// A click on a criterion re-runs a shown query; refused criteria keep the
// last result.
TEST_F(ResumoMensalJanelas, CliqueRefazAConsulta) {
    auto f = consulta<frmConCTBGal>();
    ui::FlexGrid* g = grade(*f);
    EXPECT_GT(g->colWidth(3), 0);
    clica(*f, "ChkDebito");
    EXPECT_EQ(g->colWidth(3), 0); // only credits: the debit columns are hidden
    EXPECT_GT(g->colWidth(4), 0);
    clica(*f, "ChkCredito");
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8("Nenhuma opção de sinal foi escolhida")});
    EXPECT_TRUE(f->findChild<QPushButton*>("cmdImprimir")->isEnabled());
    EXPECT_EQ(g->rows(), 2 + 2 + 2); // the credits-only result: BANCO has none
}

// The pending summary completes an empty choice of signs and states.
TEST_F(ResumoMensalJanelas, PendentesCompletamAsEscolhas) {
    auto f = consulta<frmConCTBGai>("15112004", "10022005", [](frmConCTBGai& j) {
        clica(j, "OptTipoRel(0)");
        clica(j, "ChkAImp");
        clica(j, "ChkDebito");
        clica(j, "ChkCredito");
    });
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_TRUE(f->findChild<QCheckBox*>("ChkAImp")->isChecked());
    EXPECT_TRUE(f->findChild<QCheckBox*>("ChkDebito")->isChecked());
    ui::FlexGrid* g = grade(*f);
    EXPECT_EQ(g->textMatrix(0, 2), "Origem");
    EXPECT_EQ(g->textMatrix(2, 2), "CP");
    EXPECT_EQ(g->textMatrix(2, 3), "10,00");
}

// 13 months with both signs: the keys with the totals and month 1, then the
// 12 other months in 3 blocks of 4, each on a page of its own.
TEST_F(ResumoMensalJanelas, ImpressaoEmBlocosDeQuatroMeses) {
    auto f = consulta<frmConCTBGal>("15112004", "10112005");
    ASSERT_EQ(f->numeroMeses(), 13);
    f->imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    ASSERT_EQ(paginas(), 4);
    const QStringList p1 = pagina(1);
    const QString D = QString::fromUtf8("DÉBITO"), C = QString::fromUtf8("CRÉDITO");
    EXPECT_TRUE(p1.contains(QString::fromUtf8("CONTA CONTÁBIL") + QString(100, ' ') + "TOTAL" +
                            QString("Novembro/2004").rightJustified(36)));
    EXPECT_TRUE(p1.contains(D.rightJustified(101) + C.rightJustified(18) + D.rightJustified(18) +
                            C.rightJustified(18)));
    EXPECT_TRUE(p1.contains("1.1.00.000001   CAIXA" + QString(74, ' ') + "137,00" + QString(13, ' ') + "55,00" +
                            QString(12, ' ') + "100,00" + QString(14, ' ') + "0,00"));
    EXPECT_TRUE(p1.contains("TOTAL GERAL" + QString(84, ' ') + "187,00" + QString(12, ' ') + "155,00" +
                            QString(12, ' ') + "100,00" + QString(12, ' ') + "100,00"));
    const char* legendas[] = {"Dezembro/2004", "Abril/2005", "Agosto/2005"};
    for (int b = 0; b < 3; ++b) {
        const QStringList p = pagina(b + 2);
        ASSERT_FALSE(p.isEmpty());
        int achou = -1;
        for (int i = 0; i < p.size(); ++i)
            if (p[i].startsWith(QString(legendas[b]).rightJustified(36))) achou = i;
        ASSERT_GE(achou, 0) << b;
        EXPECT_EQ(p[achou + 1], (D.rightJustified(18) + C.rightJustified(18)).repeated(4));
    }
    // Block 1's totals line: December to March.
    QString totais;
    for (const char* t : {"50,00", "50,00", "7,00", "0,00", "30,00", "5,00", "0,00", "0,00"})
        totais += QString(t).rightJustified(18);
    EXPECT_TRUE(pagina(2).contains(totais));
}

// The trial balance with one sign: all 13 months in blocks of 4, 4, 4 and 1.
TEST_F(ResumoMensalJanelas, BalanceteImpressoEmBlocos) {
    auto f = consulta<frmConCTBGab>("15112004", "10112005", [](frmConCTBGab& j) { clica(j, "ChkCredito"); });
    ASSERT_EQ(f->numeroMeses(), 13);
    ui::FlexGrid* g = grade(*f);
    EXPECT_EQ(g->cols(), 3 * 13 + 6);
    EXPECT_EQ(g->textMatrix(1, 2), "Saldo");
    EXPECT_EQ(g->colWidth(4), 0); // November's credit column
    f->imprimir();
    ASSERT_EQ(paginas(), 5);
    const QStringList p1 = pagina(1);
    EXPECT_TRUE(p1.contains(QString::fromUtf8("CONTA CONTÁBIL") + QString(73, ' ') + "SALDO ANTERIOR" +
                            QString(12, ' ') + QString::fromUtf8("DÉBITO") + QString(25, ' ') + "SALDO FINAL"));
    const QStringList ultima = pagina(5);
    const QString titulo = QString::fromUtf8("CONTA CONTÁBIL").leftJustified(31) + QString("Novembro/2005").rightJustified(31);
    ASSERT_TRUE(ultima.contains(titulo));
    const int i = int(ultima.indexOf(titulo));
    EXPECT_EQ(ultima[i + 1], QString(31, ' ') + QString("SALDO").rightJustified(16) +
                                 QString::fromUtf8("DÉBITO").rightJustified(15));
    // CAIXA in November 2005 opens with 582,00 (after 5,00 of February's 11th).
    EXPECT_TRUE(ultima.contains("1.1.00.000001  " + QString(17, ' ') + QString("582,00").rightJustified(15) + " " +
                                QString("0,00").rightJustified(14)));
    const QStringList p4 = pagina(4);
    bool quatro = false;
    for (const QString& l : p4) quatro = quatro || l.contains("Outubro/2005");
    EXPECT_TRUE(quatro);
}

} // namespace
} // namespace zeko::accounting
