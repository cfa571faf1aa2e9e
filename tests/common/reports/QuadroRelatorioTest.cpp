#include "common/reports/QuadroRelatorio.h"
#include "common/reports/ParametrosRelatorios.h"

#include <gtest/gtest.h>

using namespace zeko;
using reports::ParametrosRelatorio;
using reports::QuadroRelatorio;

namespace {

// A small landscape report: 60 columns, "PÁGINA :" at 44 and its number at 53,
// the date at 47; the header charges 4 lines (rule, two common lines, headings).
ParametrosRelatorio pequeno() {
    ParametrosRelatorio p;
    p.orientacao = 2;
    p.tamanhoFonte = 8;
    p.larguraBloco = 60;
    p.divisorDeslocamento = 2;
    p.colunaRotuloPagina = 44;
    p.colunaNumeroPagina = 53;
    p.colunaRotuloData = 40;
    p.colunaData = 47;
    p.formatoData = "dd/MM/yyyy";
    p.cargaCabecalho = 4;
    return p;
}

const QDateTime Agora(QDate(2024, 3, 5), QTime(14, 30));

struct Relatorio {
    explicit Relatorio(ParametrosRelatorio par = pequeno())
        : quadro(impressora, par, QString::fromUtf8("7.4.2- Conferência do Lote"), "EMPRESA UM", Agora,
                 [](QuadroRelatorio& q) {
                     q.ImprimeCabecalhoRelatorio(QString::fromUtf8("CONFERÊNCIA DO LOTE"));
                     q.imprime(1, "CONTA", false);
                     q.imprime(30, "VALOR", true);
                 }) {
        impressora.setOrientation(print::Orientation::Landscape);
        quadro.inicia();
    }
    // Prints n detail lines, each after the page-full test for one line.
    void detalhes(int n) {
        for (int i = 1; i <= n; ++i) {
            quadro.VerificaFimPagina(1);
            quadro.imprime(1, QString("LINHA %1").arg(i), true);
            quadro.conta();
        }
    }
    print::RecordingPrinter impressora;
    QuadroRelatorio quadro;
};

TEST(QuadroRelatorio, PageHeaderNamesMenuItemCompanyPageAndDate) {
    Relatorio r;
    r.detalhes(1);
    const QStringList linhas = r.impressora.pageLines(1);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "CTB -7.4.2- EMPRESA UM" + QString(21, ' ') + QString::fromUtf8("PÁGINA :     1"));
    EXPECT_EQ(linhas[1], QString::fromUtf8("CONFERÊNCIA DO LOTE") + QString(20, ' ') + "DATA : 05/03/2024");
    EXPECT_EQ(linhas[2], "CONTA                        VALOR");
    EXPECT_EQ(linhas[3], "LINHA 1");
    EXPECT_EQ(r.impressora.lines, 1); // the rule above the first line
    // The block of 60 columns of 96 twips stands in the middle of 15,840.
    EXPECT_DOUBLE_EQ(r.impressora.scaleLeft, -(15840 - 60 * 96) / 2.0);
}

TEST(QuadroRelatorio, SystemLineComesBeforeTheTitleWhereTheReportAsksForIt) {
    ParametrosRelatorio p = pequeno();
    p.linhaSistema = true;
    p.rotuloPagina = "FOLHA :";
    Relatorio r(p);
    r.detalhes(1);
    const QStringList linhas = r.impressora.pageLines(1);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].endsWith("FOLHA :      1")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith("SISTEMA DE CONTABILIDADE GERENCIAL"));
    EXPECT_EQ(linhas[2], QString::fromUtf8("CONFERÊNCIA DO LOTE"));
}

// The header charge, not the lines the header printed, fills the page: with a
// charge of 4 and a test of counter + 1 before each line, a page of L lines
// holds L - 5 detail lines. The first page starts without a page feed.
TEST(QuadroRelatorio, PagesBreakWhenTheChargedLinesFillThem) {
    Relatorio r;
    const int l = r.quadro.linhasPorPagina();
    ASSERT_EQ(l, 11000 / (8 * 24));
    const int porPagina = l - 5;
    r.detalhes(2 * porPagina + 1);
    EXPECT_EQ(r.impressora.page(), 3);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QStringList linhas = r.impressora.pageLines(pagina);
        SCOPED_TRACE(pagina);
        EXPECT_TRUE(linhas[0].endsWith(QString("%1").arg(pagina, 5)));
        EXPECT_EQ(linhas.size(), 3 + (pagina < 3 ? porPagina : 1));
    }
    EXPECT_EQ(r.impressora.pageLines(2)[3], QString("LINHA %1").arg(porPagina + 1));
    EXPECT_EQ(r.quadro.contador(), 5);
}

// Composed lines: a group opens its own page (not before the first page, and
// a page just begun is still left), a block that must not be split goes whole
// to the next page.
TEST(QuadroRelatorio, ComposedLinesBreakPagesOnDemandAndKeepBlocksWhole) {
    Relatorio r;
    const int porPagina = r.quadro.linhasPorPagina() - 5;
    std::vector<reports::LinhaRelatorio> linhas{{"GRUPO 1", 1, true}, {"A"}, {"GRUPO 2", 1, true}, {"B"}};
    for (int i = 1; i <= porPagina - 3; ++i) linhas.push_back({QString("L%1").arg(i)});
    linhas.push_back({"BLOCO", 2});
    linhas.push_back({"FIM"});
    r.quadro.imprimeLinhas(linhas);
    ASSERT_EQ(r.impressora.page(), 3);
    EXPECT_EQ(r.impressora.pageLines(1).mid(3), (QStringList{"GRUPO 1", "A"}));
    const QStringList pagina2 = r.impressora.pageLines(2);
    EXPECT_EQ(pagina2.size(), 3 + porPagina - 1); // one line short: the block did not fit
    EXPECT_EQ(pagina2[3], "GRUPO 2");
    EXPECT_EQ(r.impressora.pageLines(3).mid(3), (QStringList{"BLOCO", "FIM"}));
}

TEST(QuadroRelatorio, PageNumbersStartFromTheFirstPageFieldWithThousandMarks) {
    for (auto [inicial, esperado] : {std::pair{10, "   10"}, std::pair{1234, "1.234"}, std::pair{1, "    1"}}) {
        ParametrosRelatorio p = pequeno();
        p.paginaInicial = inicial;
        Relatorio r(p);
        r.detalhes(1);
        EXPECT_TRUE(r.impressora.pageLines(1)[0].endsWith(QString::fromUtf8("PÁGINA :") + " " + esperado))
            << r.impressora.pageLines(1)[0].toStdString();
    }
}

TEST(QuadroRelatorio, TextBeyondThePrintPositionGoesToTheNextLine) {
    Relatorio r;
    r.quadro.VerificaFimPagina(1);
    r.quadro.imprime(20, "DIREITA");
    r.quadro.imprime(5, "ESQUERDA");
    r.quadro.imprime(30, "MESMA", true);
    const QStringList linhas = r.impressora.pageLines(1);
    EXPECT_EQ(linhas.mid(3), (QStringList{QString(19, ' ') + "DIREITA",
                                          QString(4, ' ') + "ESQUERDA" + QString(17, ' ') + "MESMA"}));
}

TEST(QuadroRelatorio, NoRecordsPageAndInterruptionLine) {
    Relatorio r;
    r.quadro.imprimeSemRegistros();
    // One empty line after the header, then the text in bold.
    EXPECT_EQ(r.impressora.pageLines(1).mid(3), QStringList{QString::fromUtf8("Não existem registros a imprimir")});
    const auto& itens = r.impressora.items;
    EXPECT_DOUBLE_EQ(itens.back().y - itens[itens.size() - 2].y, 2 * r.impressora.textHeight());
    EXPECT_TRUE(r.impressora.fontBold());
    r.quadro.InterrompeImpressaoRelatorio();
    EXPECT_EQ(r.impressora.pageLines(1).last(),
              QString::fromUtf8("Relatório foi interrompido pelo usuário antes do término normal"));
    r.quadro.FinalizaImpressaoRelatorio();
    EXPECT_FALSE(r.impressora.fontBold());
    EXPECT_EQ(r.impressora.fontSize(), 8);
}

TEST(QuadroRelatorio, AmountsAreRightJustifiedAndNeverLoseDigits) {
    struct Caso {
        const char* valor;
        int largura;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1234.5", 10, "  1.234,50"},
        {"-12.345", 8, "  -12,35"},
        {"0", 6, "  0,00"},
        {"1234567890.12", 15, "1.234.567.890,12"}, // wider than its column: whole
    };
    for (const Caso& c : casos)
        EXPECT_EQ(QuadroRelatorio::FormataValorColuna(*Money::parse(c.valor), c.largura), c.esperado) << c.valor;
}

// The values of the eight printed reports, one row each: the ledger numbers
// its first page from its field and sets its block right of the centre; the
// ledger by parameters labels "FOLHA :" and parts its header with dashes.
TEST(QuadroRelatorio, EachReportPrintsWithTheValuesOfItsRow) {
    struct Caso {
        const char* janela;
        int orientacao, bloco, rotulo, numero, data, carga;
        double fonte, divisor;
        const char* pagina;
        bool primeira, tracos, negrito, sistema;
    } casos[] = {
        {"frmRelCTBPla", 1, 131, 115, 127, 116, 14, 7, 1.2, "PÁGINA :", true, false, false, false},
        {"frmRelCTBLot", 2, 155, 139, 151, 140, 13, 8, 2, "PÁGINA :", false, false, true, false},
        {"frmRelCTBRau", 2, 134, 118, 130, 119, 11, 8, 2, "PÁGINA :", false, false, false, false},
        {"frmRelCTBRap", 1, 126, 109, 121, 117, 13, 7, 2, "FOLHA :", false, true, false, true},
        {"frmRelCTBRaz", 1, 131, 114, 126, 122, 6, 7, 1.2, "FOLHA :", true, false, false, true},
        {"frmConCTBDem", 2, 155, 139, 151, 140, 8, 8, 2, "PÁGINA :", false, false, false, false},
        {"frmConCTBETr", 2, 155, 139, 151, 140, 10, 8, 2, "PÁGINA :", false, false, false, false},
        {"frmConCTBOrc", 2, 155, 139, 151, 140, 11, 8, 2, "PÁGINA :", false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        const ParametrosRelatorio p = reports::ParametrosDaJanela(c.janela, 10);
        EXPECT_EQ(p.orientacao, c.orientacao);
        EXPECT_EQ(p.larguraBloco, c.bloco);
        EXPECT_EQ(p.colunaRotuloPagina, c.rotulo);
        EXPECT_EQ(p.colunaNumeroPagina, c.numero);
        EXPECT_EQ(p.colunaData, c.data);
        EXPECT_EQ(p.cargaCabecalho, c.carga);
        EXPECT_EQ(p.tamanhoFonte, c.fonte);
        EXPECT_EQ(p.divisorDeslocamento, c.divisor);
        EXPECT_EQ(p.rotuloPagina, QString::fromUtf8(c.pagina));
        EXPECT_EQ(p.paginaInicial, c.primeira ? 10 : 1);
        EXPECT_EQ(p.tracosSeparadores, c.tracos);
        EXPECT_EQ(p.larguraEmNegrito, c.negrito);
        EXPECT_EQ(p.linhaSistema, c.sistema);
    }
    EXPECT_THROW(reports::RelatorioDaJanela("frmNenhum"), std::invalid_argument);
}

TEST(QuadroRelatorio, FirstPageFieldIsReadAsANumber) {
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"00010", 10}, {"7", 7}, {"00000", 1}, {"0", 1}, {"A1", std::nullopt}, {"", std::nullopt}, {"123456", std::nullopt}, {"-1", std::nullopt}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(reports::PaginaInicial(texto), esperado) << texto;
}

// With the ledger by parameters' charge of 13 and a test of counter + 1 before
// each detail line, a page of L lines holds L - 14 of them; its header parts
// its sections with dashes, only its top rule is drawn.
TEST(QuadroRelatorio, ChargeOfThirteenAndDashedSections) {
    print::RecordingPrinter impressora;
    QuadroRelatorio q(impressora, reports::ParametrosDaJanela("frmRelCTBRap"),
                      QString::fromUtf8("7.4.3.2- Razão (Param. Diversos)"), "EMPRESA", Agora, [](QuadroRelatorio& r) {
                          r.ImprimeCabecalhoRelatorio("TITULO");
                          r.SeparaSecao();
                      });
    q.inicia();
    const int l = q.linhasPorPagina();
    for (int i = 0; i < 2 * (l - 14); ++i) {
        q.VerificaFimPagina(1);
        q.imprime(1, "X", true);
        q.conta();
    }
    EXPECT_EQ(impressora.page(), 2);
    const QStringList pagina = impressora.pageLines(1);
    EXPECT_EQ(pagina.size(), 4 + l - 14);
    EXPECT_EQ(pagina[3], QString(126, '-'));
    EXPECT_TRUE(pagina[0].endsWith("FOLHA :" + QString(5, ' ') + "    1")) << pagina[0].toStdString();
    EXPECT_EQ(impressora.lines, 2); // the top rule of each page
}

} // namespace
