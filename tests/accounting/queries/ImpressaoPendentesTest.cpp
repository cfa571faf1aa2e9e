// The printouts of the three pending-entry queries: pages of entries that
// each print on two lines (the entry and its first history line), the page
// header counted as 12, 13 and 10 lines, and a reserve of three lines before
// each grid row, so that an entry never parts from its history line; and the
// receipt query's window from "&Limpar" to its printed page.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/frmConCTBDoi.h"
#include "accounting/queries/frmConCTBLai.h"
#include "accounting/queries/frmConCTBLdi.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

// Lines compared as one text, so that a failure shows them.
std::string texto(const QStringList& linhas) { return linhas.join('\n').toStdString(); }

class ImpressaoPendentes : public test::JanelaConsulta<test::SessaoTeste> {
protected:
    void SetUp() override {
        JanelaConsulta::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA TESTE";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')");
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
            " ('01', '001', '1101000001', 'CAIXA', '5')");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00002', 'FORN')");
    }
    void sql(const QString& s) { db_.db().execute(s); }
    // `n` entries of one account and one receipt, each with one history line.
    void entradas(int n) {
        for (int i = 1; i <= n; ++i) {
            const QString nro = QString::number(i).rightJustified(10, '0');
            sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, FLAG_DEB_CRED,"
                " ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP,"
                " CODIGOUNIDADE, FLAG_CONT_LOTE, APLICACAO, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL) VALUES ('" +
                nro + "', '001  ', '1101000001 ', 'D', 'RM', 10, '20240105', 'F', '00002', '01', 'U1', ' ', 'A1',"
                      " 'NRM', '0001')");
            sql("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL)"
                " VALUES ('01', 'U1', '" +
                nro + "', '01', 'HISTORICO " + QString::number(i) + "')");
            sql("INSERT INTO CTBALCRE (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NRM) VALUES ('01', 'U1', '" + nro +
                "', 'R1')");
        }
    }
    // The printed document's pages, each without its header (page line and
    // the window's `cabecalho` lines).
    std::vector<QStringList> corpos(int cabecalho) {
        std::vector<QStringList> paginas;
        EXPECT_EQ(impressoras_.finished.size(), 1u);
        if (impressoras_.finished.empty()) return paginas;
        for (const QString& l : impressoras_.finished[0]) {
            if (l.startsWith("CTB -")) paginas.emplace_back();
            else if (!paginas.empty()) paginas.back() << l;
        }
        for (QStringList& p : paginas) p = p.mid(cabecalho);
        return paginas;
    }
};

template <class Janela>
void consultaEImprime(Janela& f) {
    f.template findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.consultar();
    f.imprimir();
}

// Pages of 57 lines: a grid row starts on a page only while three lines are
// left after the header's count; the account heading counts as a row.
TEST_F(ImpressaoPendentes, ReservaDeTresLinhasPorCabecalho) {
    entradas(60);
    const struct {
        const char* janela;
        int cabecalho;       // header lines printed below the page line (blank ones leave no text)
        int corpoPrimeira;   // body lines of the first page
        bool cabecalhoConta; // an account heading opens the first page
    } casos[] = {
        // Header of 12: the heading line, then 20 entries of two lines.
        {"frmConCTBLai", 6, 1 + 2 * 21, true},
        // Header of 13: the heading line, then 20 entries.
        {"frmConCTBDoi", 6, 1 + 2 * 20, true},
        // Header of 10: 22 entries.
        {"frmConCTBLdi", 4, 2 * 22, false},
    };
    for (const auto& k : casos) {
        impressoras_.finished.clear();
        std::vector<QStringList> paginas;
        if (QString(k.janela) == "frmConCTBLai") {
            frmConCTBLai f;
            consultaEImprime(f);
        } else if (QString(k.janela) == "frmConCTBDoi") {
            frmConCTBDoi f;
            consultaEImprime(f);
        } else {
            frmConCTBLdi f;
            consultaEImprime(f);
        }
        ASSERT_TRUE(msgs_.shown.isEmpty()) << k.janela << msgs_.shown.value(0).text.toStdString();
        paginas = corpos(k.cabecalho);
        ASSERT_GE(paginas.size(), 2u) << k.janela;
        EXPECT_EQ(paginas[0].size(), k.corpoPrimeira) << k.janela << "\n"
                                                      << texto(paginas[0]);
        EXPECT_EQ(paginas[0].first().startsWith("1.1.01.000001"), k.cabecalhoConta) << k.janela;
        // The last line of the first page is a history line; the second
        // page opens with an entry, never with its history.
        EXPECT_TRUE(paginas[0].last().contains("HISTORICO")) << k.janela;
        EXPECT_FALSE(paginas[1].first().contains("HISTORICO")) << k.janela;
        EXPECT_TRUE(paginas[1].value(1).contains("HISTORICO")) << k.janela;
    }
}

// "&Consulta" after "&Limpar" lists "Analítico", "Recebimento", "A Importar";
// the printout follows the Part's columns: amounts ending at 137 and 155,
// the history below its entry at 34, totals on one line.
TEST_F(ImpressaoPendentes, RecebimentoDaLimpezaAoImpresso) {
    entradas(1);
    frmConCTBLdi f;
    f.limpar();
    EXPECT_FALSE(f.findChild<QRadioButton*>("OptTipo(0)")->isChecked());
    EXPECT_FALSE(f.findChild<QRadioButton*>("OptTipoDocumento(0)")->isChecked());
    f.findChild<QCheckBox*>("ChkAImp")->setChecked(false);
    f.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))->setText("001");
    f.findChild<QLineEdit*>("txtInicial")->setText("01012024");
    f.consultar();
    ASSERT_TRUE(msgs_.shown.isEmpty()) << msgs_.shown.value(0).text.toStdString();
    EXPECT_TRUE(f.findChild<QRadioButton*>("OptTipo(0)")->isChecked());
    EXPECT_TRUE(f.findChild<QRadioButton*>("OptTipoDocumento(0)")->isChecked());
    EXPECT_TRUE(f.findChild<QCheckBox*>("ChkAImp")->isChecked());
    const ui::FlexGrid* g = f.findChild<ui::FlexGrid*>("grdconsulta");
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(g->textMatrix(3, 8), "Total NRM R1");
    EXPECT_EQ(g->textMatrix(5, 8), "Total Geral ");
    f.imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList pagina = impressoras_.finished[0];
    // Texts at their print columns; a negative column ends the text there.
    auto linha = [](std::initializer_list<std::pair<int, QString>> campos) {
        QString l;
        for (const auto& [coluna, texto] : campos) {
            const int inicio = coluna > 0 ? coluna - 1 : -coluna - int(texto.size());
            l = l.leftJustified(inicio, ' ') + texto;
        }
        return l;
    };
    const std::pair<int, QString> debito{-137, "10,00"}, credito{-155, "0,00"};
    EXPECT_EQ(texto(pagina.mid(2)),
              texto({
                  " PLANO: 001 - GERAL MOEDA: R$",
                  linha({{1, QString::fromUtf8("NÚMERO DE:            ATÉ ZZZZZZZZZZ")},
                         {49, QString::fromUtf8("PERÍODO A PARTIR DE: 01/01/2024")},
                         {99, QString::fromUtf8("EMPRESA DE: C-00000 ATÉ T-99999")}}),
                  QString::fromUtf8("UNIDADE    DOCUMENTO  NÚMERO     EMPRESA                      APLICAÇÃO       OR "
                                    "CONTA CONTÁBIL  DATA                              DÉBITO           CRÉDITO"),
                  linha({{1, "U1"}, {12, "NRM"}, {23, "0001"}, {34, "F-00002-FORN"}, {63, "A1"}, {79, "RM"}, {82, "1.1.01.000001"}, {98, "05/01/2024"}, debito, credito}),
                  linha({{34, "HISTORICO 1"}}),
                  linha({{34, "Total RM "}, debito, credito}),
                  linha({{34, "Total NRM R1"}, debito, credito}),
                  // the separator row: a line with nothing printed on it
                  linha({{34, "Total Geral "}, debito, credito}),
              }));
    EXPECT_EQ(pagina.value(1).left(132).trimmed(),
              QString::fromUtf8("LANÇAMENTOS DO RECEBIMENTO (IMPORTAÇÃO) - ANALÍTICO - A IMPORTAR"));
}

} // namespace
} // namespace zeko::accounting
