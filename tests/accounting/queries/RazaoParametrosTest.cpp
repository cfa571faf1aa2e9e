// The ledger by miscellaneous parameters, its account-list variant and the
// monthly trial balance of an account list, over RazaoParametrosFixture: the
// groupings, the three layouts, openings, class blocks, the user's companies,
// the list's restriction, the list-code refusals and the printouts.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "accounting/queries/JanelaBalancete.h"
#include "accounting/queries/LeitorRazaoParametros.h"
#include "accounting/queries/RazaoParametrosFixture.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

// The rule drawn in both amount columns above a total. The tests compare it as cell text, so it
// must match the reader's string character for character.
const QString Regua = QStringLiteral("---------------");

// Tests reach the ledger in two ways: straight through the reader with hand-made criteria, or
// through a window made by name, filled in and consulted. The helpers below serve both, so a wrong
// row can be told apart from a wrongly filled form.
class RazaoParametrosTest : public test::JanelaConsulta<test::RazaoParametros> {
protected:
    // Starts from the widest request, so that a test narrows just what it is about. Dates, class
    // subtotals and the account list stay at the defaults of CriteriosRazaoParametros.
    static CriteriosRazaoParametros criterios(AgrupamentoRazao a, LayoutRazao l) {
        CriteriosRazaoParametros c;
        c.empresa = "01";
        c.matricula = "ANA";
        c.plano = "001";
        c.agrupamento = a;
        c.layout = l;
        // Blanks to the grouping's own width sort before any code, and finalPadrao closes the
        // range. A grouping of width 8 therefore runs from eight blanks to "ZZZZZZZZ".
        c.grupoInicial = QString(Agrupamento(a).largura, ' ');
        c.grupoFinal = Agrupamento(a).finalPadrao;
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        return c;
    }
    // Reads afresh on each call, so a test may change one criterion and call again to see its
    // effect alone.
    std::vector<QStringList> le(const CriteriosRazaoParametros& c) { return LeRazaoParametros(db_.db(), c); }
    // The rows whose label column starts with the text, as "label|debit|credit".
    static QStringList rotulos(const std::vector<QStringList>& linhas, const QString& inicio) {
        QStringList r;
        for (const QStringList& l : linhas) {
            // Eight columns mean Analítico or Lote/Data, with the label at 5 and the amounts at 6
            // and 7. Sintético has six, with the label at 3 and the amounts at 4 and 5. A column
            // added to a layout has to be followed here.
            const int rot = l.size() == 8 ? 5 : 3;
            // Balance rows leave the debit cell empty, which is why they come out with two bars
            // together, as in "Saldo em Unidade: U1||-55,00".
            if (l[rot].startsWith(inicio)) r << l[rot] + "|" + l[rot + 1] + "|" + l[rot + 2];
        }
        return r;
    }

    // Makes the window by its registered name, as a ConsultaBase. The caller owns it through the
    // pointer, so it is destroyed when the test's scope ends.
    std::unique_ptr<ui::ConsultaBase> abre(const char* nome) {
        return std::unique_ptr<ui::ConsultaBase>(qobject_cast<ui::ConsultaBase*>(ui::FormRegistry::create(nome)));
    }
    // The name is decoded as UTF-8 because some fields have accents in theirs, such as
    // "txtCódigoPlano". The field must exist, since the pointer found is used at once.
    static void texto(QWidget& f, const char* nome, const QString& t) {
        f.findChild<QLineEdit*>(QString::fromUtf8(nome))->setText(t);
    }
    // A click, unlike setting the checked state, also emits the clicked signal, so handlers tied
    // to the user's choice run.
    static void marca(QWidget& f, const char* nome) { f.findChild<QRadioButton*>(nome)->click(); }
    static ui::FlexGrid* grade(QWidget& f) { return f.findChild<ui::FlexGrid*>("grdconsulta"); }
    // Takes the whole row, so an expected list also fixes the number of columns. Row 0 holds the
    // headings; the tests read data from row 1.
    static QStringList linhaGrade(QWidget& f, int r) {
        QStringList l;
        for (int c = 0; c < grade(f)->cols(); ++c) l << grade(f)->textMatrix(r, c);
        return l;
    }
};

// Each grouping splits the same entries of company 01, so its totals must add up alike: by unit
// 110,00 + 40,00 = 150,00 of debit and 165,00 + 40,00 = 205,00 of credit, which is also what the
// company grouping shows for 01.
TEST_F(RazaoParametrosTest, CadaAgrupamentoSomaSeusGrupos) {
    const struct {
        AgrupamentoRazao agrupamento;
        // A null start keeps the default range; otherwise both bounds must be given.
        const char* inicial;
        const char* final;
        QStringList totais;
    } casos[] = {
        {AgrupamentoRazao::Unidade, nullptr, nullptr, {"Total em U1|110,00|165,00", "Total em U2|40,00|40,00"}},
        {AgrupamentoRazao::Unidade, "U2", "U2", {"Total em U2|40,00|40,00"}},
        {AgrupamentoRazao::Centro, nullptr, nullptr, {"Total em C1|150,00|165,00", "Total em C2|0,00|40,00"}},
        {AgrupamentoRazao::Aplicacao, nullptr, nullptr, {"Total em AP1|150,00|165,00", "Total em AP2|0,00|40,00"}},
        {AgrupamentoRazao::Documento, nullptr, nullptr, {"Total em NF|150,00|125,00", "Total em RC|0,00|80,00"}},
        // Only the companies the user may open: not 03.
        {AgrupamentoRazao::Empresa, nullptr, nullptr, {"Total em 01|150,00|205,00", "Total em 02|7,00|0,00"}},
        {AgrupamentoRazao::Empresa, "02", "ZZ", {"Total em 02|7,00|0,00"}},
    };
    for (const auto& caso : casos) {
        CriteriosRazaoParametros c = criterios(caso.agrupamento, LayoutRazao::Sintetico);
        if (caso.inicial) {
            const int w = Agrupamento(caso.agrupamento).largura;
            // The bounds are padded to the width of the group code, the form the default range has
            // too: with width 8, "U2" gains six blanks. A code already at full width, such as "02"
            // for a company, is unchanged.
            c.grupoInicial = QString(caso.inicial).leftJustified(w);
            c.grupoFinal = QString(caso.final).leftJustified(w);
        }
        EXPECT_EQ(rotulos(le(c), "Total em"), caso.totais) << Agrupamento(caso.agrupamento).legenda.toStdString();
    }
}

// Groups that begin with an accented letter: the default range reaches them,
// a bounded range files them with their base letter.
class RazaoParametrosAcentos : public RazaoParametrosTest {
protected:
    // The base set-up goes first, because the insert needs its tables. One debit of 3,00 carries
    // an accented code in unit, centre, application and document at once, so each of those
    // groupings gains one group and the totals of the others stay as they were.
    void SetUp() override {
        RazaoParametrosTest::SetUp();
        db_.db().execute(QString::fromUtf8(
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGOUNIDADE,"
            " CODIGOCENTRO, APLICACAO, CODIGODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L1', '00005', '1100000001', 'ÚN', 'Ç9', 'ÉDI', 'ÚLT', '2024-01-06 00:00:00', 3, 'D')"));
    }
};

// By plain character codes "Ú" comes after "Z", so "ÚN" would fall outside even the default end
// "ZZZZZZZZ". Filed under its base letter, "ÉDI" lies in E to EZ and in B to Z, while "ÚLT" lies
// in S to Z but not in A to RZ.
TEST_F(RazaoParametrosAcentos, FaixaDeGruposNaOrdemDoLeitor) {
    const QString un = QString::fromUtf8("Total em ÚN|3,00|0,00"), ce = QString::fromUtf8("Total em Ç9|3,00|0,00"),
                  ap = QString::fromUtf8("Total em ÉDI|3,00|0,00"), doc = QString::fromUtf8("Total em ÚLT|3,00|0,00");
    const struct {
        AgrupamentoRazao agrupamento;
        const char* inicial; // nullptr: the default range
        const char* final;
        QStringList totais;
    } casos[] = {
        {AgrupamentoRazao::Unidade, nullptr, nullptr, {"Total em U1|110,00|165,00", "Total em U2|40,00|40,00", un}},
        {AgrupamentoRazao::Unidade, "U", "UZ", {"Total em U1|110,00|165,00", "Total em U2|40,00|40,00", un}},
        {AgrupamentoRazao::Centro, nullptr, nullptr, {"Total em C1|150,00|165,00", "Total em C2|0,00|40,00", ce}},
        {AgrupamentoRazao::Centro, "C", "CZ", {"Total em C1|150,00|165,00", "Total em C2|0,00|40,00", ce}},
        {AgrupamentoRazao::Aplicacao, nullptr, nullptr, {"Total em AP1|150,00|165,00", "Total em AP2|0,00|40,00", ap}},
        {AgrupamentoRazao::Aplicacao, "E", "EZ", {ap}},
        {AgrupamentoRazao::Aplicacao, "B", "ZZZZZZZZZZZZZZZ", {ap}},
        {AgrupamentoRazao::Documento, nullptr, nullptr, {"Total em NF|150,00|125,00", "Total em RC|0,00|80,00", doc}},
        {AgrupamentoRazao::Documento, "S", "ZZZZZZZZZZ", {doc}},
        {AgrupamentoRazao::Documento, "A", "RZ", {"Total em NF|150,00|125,00", "Total em RC|0,00|80,00"}},
    };
    for (const auto& caso : casos) {
        CriteriosRazaoParametros c = criterios(caso.agrupamento, LayoutRazao::Sintetico);
        if (caso.inicial) {
            const int w = Agrupamento(caso.agrupamento).largura;
            // Padding counts characters, not bytes, once the text is decoded.
            c.grupoInicial = QString::fromUtf8(caso.inicial).leftJustified(w);
            c.grupoFinal = QString::fromUtf8(caso.final).leftJustified(w);
        }
        // The start bound goes into the failure text because a grouping appears here in several
        // cases.
        EXPECT_EQ(rotulos(le(c), "Total em"), caso.totais)
            << Agrupamento(caso.agrupamento).legenda.toStdString() << " " << (caso.inicial ? caso.inicial : "");
    }
}

// The groups are listed in the reader's order on either database: "ÁGUA"
// before "AP1", not after "ÉDI".
TEST_F(RazaoParametrosAcentos, GruposListadosNaOrdemDoLeitor) {
    // Adds a group whose second letter decides its place: read as "AGUA", its G comes before the P
    // of "AP1".
    db_.db().execute(QString::fromUtf8(
        "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGOUNIDADE,"
        " CODIGOCENTRO, APLICACAO, CODIGODOCUMENTO, DATALANCAMENTO, VALOR, SINAL) VALUES"
        " ('01', '001', 'L1', '00006', '1100000001', 'U1', 'C1', 'ÁGUA', 'NF', '2024-01-06 00:00:00', 2, 'D')"));
    // The order is checked in each layout, so a change to one of them cannot pass on the strength
    // of the others.
    for (LayoutRazao layout : {LayoutRazao::Sintetico, LayoutRazao::Analitico, LayoutRazao::LoteData}) {
        const QStringList totais = rotulos(le(criterios(AgrupamentoRazao::Aplicacao, layout)), "Total em");
        QStringList grupos;
        // Keeps the label and drops the amounts: this test is about order alone.
        for (const QString& t : totais) grupos << t.section('|', 0, 0);
        EXPECT_EQ(grupos, QStringList({QString::fromUtf8("Total em ÁGUA"), "Total em AP1", "Total em AP2", QString::fromUtf8("Total em ÉDI")}))
            << int(layout);
    }
}

// Checks the columns and the row order of each layout against whole rows, so a moved column or an
// amount shown twice is caught.
TEST_F(RazaoParametrosTest, Layouts) {
    // Analítico: an entry line without history is listed and counted; one with
    // two history lines shows once, its amount counted once.
    auto analitico = le(criterios(AgrupamentoRazao::Aplicacao, LayoutRazao::Analitico));
    ASSERT_GE(analitico.size(), 2u);
    EXPECT_EQ(analitico[0], (QStringList{"AP1", "L1", "00001", "05/01/2024", "1.1.00.000001", "VENDA", "100,00",
                                         "0,00"}));
    // The second history line leaves its amounts empty. Repeating the 100,00 here would make the
    // entry look posted twice.
    EXPECT_EQ(analitico[1], (QStringList{"   ", "", "", "", "", "NOTA 1", "", ""}));
    EXPECT_EQ(rotulos(analitico, "Total em"),
              (QStringList{"Total em AP1|150,00|165,00", "Total em AP2|0,00|40,00"}));
    // The last group's block is six rows: entry, rule, total, blank, closing balance, blank. The
    // closing is debit less credit, 0,00 - 40,00 = -40,00; no opening row appears because no start
    // date was given.
    const std::vector<QStringList> ap2(analitico.end() - 6, analitico.end());
    const std::vector<QStringList> esperado = {
        {"AP2", "L1", "00003", "10/02/2024", "2.1.00.000001", QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO"), "0,00",
         "40,00"},
        {"   ", "", "", "", "", "", Regua, Regua},
        {"   ", "", "", "", "", "Total em AP2", "0,00", "40,00"},
        {"   ", "", "", "", "", "", "", ""},
        {"   ", "", "", "", "", QString::fromUtf8("Saldo em Aplicação: AP2"), "", "-40,00"},
        {"   ", "", "", "", "", "", "", ""},
    };
    EXPECT_EQ(ap2, esperado);

    // Lote/Data: sums per batch, account, date and sign, with the count.
    CriteriosRazaoParametros c = criterios(AgrupamentoRazao::Documento, LayoutRazao::LoteData);
    // Equal bounds, padded to ten characters, select a single document. The two rows expected
    // below add up to its total credit, 40,00 + 40,00 = 80,00.
    c.grupoInicial = c.grupoFinal = "RC        ";
    auto lote = le(c);
    ASSERT_GE(lote.size(), 2u);
    // Batch L2 of March comes before L1 of February: the rows follow the account code here, not
    // the batch or the date.
    EXPECT_EQ(lote[0], (QStringList{"RC", "L2", "1", "01/03/2024", "1.1.00.000001", "CAIXA", "0,00", "40,00"}));
    EXPECT_EQ(lote[1], (QStringList{"RC", "L1", "1", "10/02/2024", "2.1.00.000001", "CAPITAL", "0,00", "40,00"}));

    // Sintético: a row per account and sign.
    auto sint = le(criterios(AgrupamentoRazao::Unidade, LayoutRazao::Sintetico));
    ASSERT_GE(sint.size(), 3u);
    // The same account takes two rows, the credit one first. With an account list both amounts
    // share one row instead, as ListaDeContasEPermissao shows.
    EXPECT_EQ(sint[0], (QStringList{"U1", "1", "1.1.00.000001", "CAIXA", "0,00", "25,00"}));
    EXPECT_EQ(sint[1], (QStringList{"U1", "1", "1.1.00.000001", "CAIXA", "100,00", "0,00"}));
}

// Page by page, whatever the page's size, the rows are those of the whole read,
// and a read error comes out of the page that meets it.
TEST_F(RazaoParametrosTest, PaginasDaoAsMesmasLinhas) {
    for (LayoutRazao l : {LayoutRazao::Analitico, LayoutRazao::LoteData, LayoutRazao::Sintetico}) {
        CriteriosRazaoParametros c = criterios(AgrupamentoRazao::Unidade, l);
        // Subtotals add class blocks to the rows, so page ends also fall inside rules, totals and
        // balances, where the reader has to resume correctly.
        c.subtotais = true;
        const std::vector<QStringList> inteiro = le(c);
        // More than three rows are needed, or a page of three would hold the whole read and prove
        // nothing about resuming.
        ASSERT_GT(inteiro.size(), 3u);
        for (size_t tamanho : {1, 3}) {
            // Each size starts a new reading, since the loop below runs the pages to their end.
            Paginas paginas = PaginasRazaoParametros(db_.db(), c);
            std::vector<QStringList> lidas;
            // The body is empty because proxima adds its rows to lidas and returns false when
            // there are no more. Were the vector replaced on each call, the comparison below would
            // see the last page alone.
            while (paginas.proxima(lidas, tamanho)) {
            }
            EXPECT_EQ(lidas, inteiro) << int(l) << " " << tamanho;
        }
    }
    // Analítico needs the history table, so its absence makes the read fail. This comes last
    // because the layouts above read the same database.
    db_.db().execute("DROP TABLE LOTEHISTORICO");
    Paginas paginas = PaginasRazaoParametros(db_.db(), criterios(AgrupamentoRazao::Unidade, LayoutRazao::Analitico));
    std::vector<QStringList> lidas;
    // Creating the pages stands outside the check: the error must come from asking for a page, not
    // from preparing the reading.
    EXPECT_THROW(paginas.proxima(lidas, 1), db::DbError);
    // After the error the reading is finished, so a caller's loop ends instead of meeting the same
    // failure again.
    EXPECT_FALSE(paginas.proxima(lidas, 1));
}

// Unit U1 opens February at 10,00 and moves 65,00 of credit, 25,00 + 40,00, closing at -55,00.
// Without a start date the closing is the same, but no opening row is written.
TEST_F(RazaoParametrosTest, SaldoAnteriorSoComDataInicial) {
    const struct {
        // A default QDate is null and leaves that side of the period open. With the end at 29/02
        // unit U2 closes at 40,00, because the credit that brings it to zero is dated 01/03.
        QDate inicio, fim;
        // "1ZZZZZZZZZ" ends the range after the accounts that begin with 1. U1 then opens at
        // 100,00 and, less the 25,00 of credit, closes at 75,00.
        const char* contaFinal;
        QStringList esperado; // openings and closings
    } casos[] = {
        {{}, {}, "ZZZZZZZZZZ", {"Saldo em Unidade: U1||-55,00", "Saldo em Unidade: U2||0,00"}},
        {{2024, 2, 1}, {}, "ZZZZZZZZZZ", {"Saldo Anterior em Unidade: U1||10,00", "Saldo em Unidade: U1||-55,00", "Saldo Anterior em Unidade: U2||0,00", "Saldo em Unidade: U2||0,00"}},
        // The account range counts in the opening too.
        {{2024, 2, 1}, {}, "1ZZZZZZZZZ", {"Saldo Anterior em Unidade: U1||100,00", "Saldo em Unidade: U1||75,00", "Saldo Anterior em Unidade: U2||0,00", "Saldo em Unidade: U2||0,00"}},
        {{2024, 2, 1}, {2024, 2, 29}, "ZZZZZZZZZZ", {"Saldo Anterior em Unidade: U1||10,00", "Saldo em Unidade: U1||-55,00", "Saldo Anterior em Unidade: U2||0,00", "Saldo em Unidade: U2||40,00"}},
        // Groups with an opening but no lines in the period do not appear.
        {{2024, 4, 1}, {}, "ZZZZZZZZZZ", {}},
    };
    for (const auto& caso : casos) {
        CriteriosRazaoParametros c = criterios(AgrupamentoRazao::Unidade, LayoutRazao::Sintetico);
        c.inicio = caso.inicio;
        c.fim = caso.fim;
        c.contaFinal = caso.contaFinal;
        // "Saldo" matches both "Saldo Anterior em" and "Saldo em", so the list also checks that
        // each opening comes before its closing. With subtotals on, class rows such as "Saldo
        // Ativo" would match too.
        EXPECT_EQ(rotulos(le(c), "Saldo"), caso.esperado) << caso.inicio.toString().toStdString();
    }
}

// In U1 the class debits add up to 100,00 against a total of 110,00, and the missing 10,00 belongs
// to the account without a class. The credits close exactly: 25,00 + 40,00 + 100,00 = 165,00.
TEST_F(RazaoParametrosTest, BlocosDeClasse) {
    CriteriosRazaoParametros c = criterios(AgrupamentoRazao::Unidade, LayoutRazao::Sintetico);
    c.subtotais = true;
    const auto linhas = le(c);
    QStringList blocos;
    // A blank group cell with something in the debit column picks out rules, totals and class
    // balances, whose debit cell holds dots. Entry rows fail the first test; spacing rows and the
    // group's own closing fail the second.
    for (const QStringList& l : linhas)
        if (l[0].trimmed().isEmpty() && !l[4].isEmpty()) blocos << l[3] + "|" + l[4] + "|" + l[5];
    // "Passivo PL" is a liability; the account of no class counts in the totals
    // only; a class whose sums are equal still has its block.
    EXPECT_EQ(blocos, (QStringList{
                          "|" + Regua + "|" + Regua, "Total no Ativo|100,00|25,00", "Saldo Ativo| ........|75,00",
                          "|" + Regua + "|" + Regua, "Total no Passivo|0,00|40,00", "Saldo Passivo| ........|-40,00",
                          "|" + Regua + "|" + Regua, "Total em Receita|0,00|100,00",
                          "Saldo Receita| ........|-100,00", "|" + Regua + "|" + Regua, "Total em U1|110,00|165,00",
                          "|" + Regua + "|" + Regua, "Total no Ativo|40,00|40,00", "Saldo Ativo| ........|0,00",
                          "|" + Regua + "|" + Regua, "Total em U2|40,00|40,00"}));
}

TEST_F(RazaoParametrosTest, ListaDeContasEPermissao) {
    CriteriosRazaoParametros c = criterios(AgrupamentoRazao::Unidade, LayoutRazao::Sintetico);
    // The reader is given the code at its full ten characters, the form into which the window pads
    // what is typed.
    c.listaContas = "LST       ";
    auto linhas = le(c);
    ASSERT_GE(linhas.size(), 2u);
    // One row per listed account with both amounts; the unlisted accounts never appear.
    EXPECT_EQ(linhas[0], (QStringList{"U1", "", "1.1.00.000001", "CAIXA", "100,00", "25,00"}));
    EXPECT_EQ(linhas[1], (QStringList{"U1", "", "3.1.00.000001", "VENDAS", "0,00", "100,00"}));
    // Against the whole plan U1 loses 10,00 of debit and 40,00 of credit, from 110,00 and 165,00,
    // the part of the unlisted accounts. U2 keeps its 40,00 on both sides.
    EXPECT_EQ(rotulos(linhas, "Total em"), (QStringList{"Total em U1|100,00|125,00", "Total em U2|40,00|40,00"}));
    // The opening sums the listed accounts only (the whole plan would give 10,00).
    c.inicio = QDate(2024, 2, 1);
    // January's 100,00 debit in CAIXA and 100,00 credit in VENDAS cancel out.
    EXPECT_EQ(rotulos(le(c), "Saldo Anterior")[0], "Saldo Anterior em Unidade: U1||0,00");

    // A user who may not open the company sees nothing, with or without a list.
    for (const QString& lista : {QString("LST       "), QString()}) {
        // The null string stands for no list. The start date set above stays in force, so the
        // refusal is checked with an opening asked for as well.
        c.listaContas = lista;
        c.matricula = "BIA";
        EXPECT_TRUE(le(c).empty());
    }
}

// Choosing a grouping sets the caption, the length limit and the end of the range, but must leave
// the start the user typed.
TEST_F(RazaoParametrosTest, AgrupamentoDefineLarguraEFinal) {
    const struct {
        const char* opcao;
        const char* legenda;
        int largura;
        const char* final;
    } casos[] = {{"OptTipoRel(0)", "Unidade", 8, "ZZZZZZZZ"},
                 {"OptTipoRel(1)", "Centro Contábil", 10, "ZZZZZZZZZZ"},
                 {"OptTipoRel(2)", "Aplicação", 15, "ZZZZZZZZZZZZZZZ"},
                 {"OptTipoRel(3)", "Documento", 10, "ZZZZZZZZZZ"},
                 {"OptTipoRel(4)", "Empresa", 2, "ZZ"}};
    auto f = abre("frmConCTBRap");
    // Read before any click: the window opens on Aplicação.
    EXPECT_EQ(f->findChild<QLabel*>("lblTipoRel")->text(), QString::fromUtf8("Aplicação"));
    for (const auto& caso : casos) {
        texto(*f, "txtLoteInicial", "A");
        marca(*f, caso.opcao);
        EXPECT_EQ(f->findChild<QLabel*>("lblTipoRel")->text(), QString::fromUtf8(caso.legenda));
        // The name is valid: final is a keyword in C++ only in certain places.
        auto* final = f->findChild<QLineEdit*>("txtLoteFinal");
        EXPECT_EQ(final->text(), caso.final);
        // QLineEdit cuts text beyond its limit, so going from width 10 to 15 the limit must grow
        // before the fifteen Zs are set.
        EXPECT_EQ(final->maxLength(), caso.largura);
        EXPECT_EQ(f->findChild<QLineEdit*>("txtLoteInicial")->text(), "A");
    }
    // The variant offers three groupings.
    auto e = abre("frmConCTBRapE");
    EXPECT_TRUE(e->findChild<QRadioButton*>("OptTipoRel(2)"));
    // findChild gives null for an absent control, so these lines prove that the variant has
    // neither a fourth grouping nor a choice of layout.
    EXPECT_FALSE(e->findChild<QRadioButton*>("OptTipoRel(3)"));
    EXPECT_FALSE(e->findChild<QRadioButton*>("OptTipo(0)"));
}

// The quote in "LS'T" has to reach the database as part of the value: the answer is that the list
// is not registered, not a database error. Two blanks count as an empty code.
TEST_F(RazaoParametrosTest, CodigoDeListaRecusado) {
    const QString branco = QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    const QString ausente = QString::fromUtf8("Código de Consulta/Relatório não cadastrado, verifique e corrija.");
    const QString semContas = QString::fromUtf8("Código de Consulta/Relatório não possui Contas associadas para o "
                                                "plano de contas informado, verifique e corrija.");
    const struct {
        const char* codigo;
        QString mensagem;
    } casos[] = {{"  ", branco}, {"NADA", ausente}, {"VAZIA", semContas}, {"LS'T", ausente}};
    for (const char* janela : {"frmConCTBRapE", "frmConCTBBaPE"}) {
        for (const auto& caso : casos) {
            auto f = abre(janela);
            // The window has to be visible for the focus checked below to be given to one of its
            // fields.
            f->show();
            texto(*f, "txtCódigoPlano", "001");
            texto(*f, "txtCodRelatorio", caso.codigo);
            texto(*f, "txtInicial", "022024");
            // The ledger variant has no OptTipo(0), and marca would use a null pointer there.
            if (QString(janela) == "frmConCTBBaPE") {
                marca(*f, "OptTipo(0)");
                marca(*f, "OptSaldo(0)");
            }
            f->consultar();
            QApplication::processEvents();
            // Exactly one message per pass: the refusal stops the query, so no second complaint
            // follows. It also requires textos to return just the messages since the previous
            // call.
            EXPECT_EQ(textos(), QStringList{caso.mensagem}) << janela << " " << caso.codigo;
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtCodRelatorio");
            // No rows, not even headings: the code is refused before the grid is filled.
            EXPECT_EQ(grade(*f)->rows(), 0);
        }
    }
    // Accepted: padded, and the list's title in the caption.
    auto f = abre("frmConCTBRapE");
    texto(*f, "txtCódigoPlano", "001");
    texto(*f, "txtCodRelatorio", "LST");
    f->consultar();
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCodRelatorio")->text(), "LST       ");
    EXPECT_TRUE(f->windowTitle().startsWith("Contas de Caixa - ANA (TESTE) - ")) << f->windowTitle().toStdString();
    // The window opens on Aplicação, so units are merged: CAIXA shows 100,00 + 40,00 = 140,00 of
    // debit and 25,00 + 40,00 = 65,00 of credit.
    EXPECT_EQ(linhaGrade(*f, 1), (QStringList{"AP1", "", "1.1.00.000001", "CAIXA", "140,00", "65,00"}));
    // Clearing must also undo the caption, or the list's title would remain over an empty query.
    f->limpar();
    EXPECT_TRUE(f->windowTitle().startsWith(QString::fromUtf8("Razão (Param. Diversos) - ANA (TESTE) - ")));
}

// The new 500,00 must not reach the parent row "1", which keeps 40,00 of debit: parents add up
// listed accounts alone. With OptSaldo(1) the earlier 100,00 enters as opening, 100,00 + 40,00 -
// 25,00 = 115,00, and VENDAS appears although February does not move it.
TEST_F(RazaoParametrosTest, BalanceteDaLista) {
    // An unlisted account under "1" with a February line.
    for (const char* sql :
         {"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO) VALUES"
          " ('01', '001', '1100000002', 'BANCO', '5', 'Ativo')",
          "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
          " VALOR, SINAL) VALUES ('01', '001', 'L2', '00009', '1100000002', '2024-02-05 00:00:00', 500, 'D')"})
        db_.db().execute(sql);
    const struct {
        const char* saldo;
        const char* matricula;
        std::vector<QStringList> linhas;
        bool saida;
    } casos[] = {
        {"OptSaldo(0)", "ANA", {{"1", "ATIVO", "0,00", "40,00", "25,00", "15,00", "1"}, {"1.1.00.000001", "CAIXA", "0,00", "40,00", "25,00", "15,00", "1100000001"}}, true},
        {"OptSaldo(1)", "ANA", {{"1", "ATIVO", "100,00", "40,00", "25,00", "115,00", "1"}, {"1.1.00.000001", "CAIXA", "100,00", "40,00", "25,00", "115,00", "1100000001"}, {"3.1.00.000001", "VENDAS", "-100,00", "0,00", "0,00", "-100,00", "3100000001"}}, true},
        {"OptSaldo(0)", "BIA", {{"Sem movimento ", "", "", "", "", "", ""}}, false},
    };
    for (const auto& caso : casos) {
        // The user is changed before the window is made, so both its opening and its query see the
        // same one.
        sessao().UsuarioMatricula = caso.matricula;
        auto f = abre("frmConCTBBaPE");
        texto(*f, "txtCódigoPlano", "001");
        texto(*f, "txtCodRelatorio", "LST");
        marca(*f, "OptTipo(0)");
        marca(*f, caso.saldo);
        texto(*f, "txtInicial", "022024");
        f->consultar();
        // The divergence warning still covers the whole plan.
        const QStringList t = textos();
        ASSERT_EQ(t.size(), 1);
        // February over the whole plan has 40 + 500 = 540 of debit and 25 + 40 = 65 of credit,
        // hence 475.
        EXPECT_TRUE(t[0].startsWith(QString::fromUtf8("Existe divergência no valor de 475 "))) << t[0].toStdString();
        std::vector<QStringList> linhas;
        for (int r = 1; r < grade(*f)->rows(); ++r) linhas.push_back(linhaGrade(*f, r));
        EXPECT_EQ(linhas, caso.linhas) << caso.saldo << caso.matricula;
        // With nothing but the "Sem movimento" row there is nothing to print or export, so both
        // buttons stay off.
        EXPECT_EQ(f->findChild<QWidget*>("cmdImprimir")->isEnabled(), caso.saida);
        EXPECT_EQ(f->findChild<QWidget*>("cmdGeraArq")->isEnabled(), caso.saida);
        if (caso.saida && std::string(caso.saldo) == "OptSaldo(0)") {
            // The entries behind an analytic line keep to the list typed when they open.
            auto* janela = qobject_cast<JanelaBalancete*>(f.get());
            ASSERT_TRUE(janela);
            for (const char* lista : {"LST", "VAZIA"}) {
                // The code is changed without consulting again: the grid still shows LST, but the
                // entries must follow the field.
                texto(*f, "txtCodRelatorio", lista);
                // A starting value that no grid returns tells a window that never opened from one
                // that opened without entries, which gives an empty string.
                QString primeira = "<fechada>";
                QTimer fecha;
                // The entries window is read and closed from a timer, so this works even while
                // abreLancamentos is still waiting on it. The captured variables are local to the
                // pass, and so is the timer, which is destroyed before them.
                QObject::connect(&fecha, &QTimer::timeout, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->objectName() == "frmGridLancCtb" && w->isVisible()) {
                            primeira = w->findChild<ui::FlexGrid*>("grdConsLancCtb")->textMatrix(1, 1);
                            qobject_cast<ui::FormBase*>(w)->fecha();
                        }
                });
                fecha.start(5);
                // Row 2 is the analytic CAIXA line; row 1 is its parent.
                janela->abreLancamentos(2);
                QApplication::processEvents();
                EXPECT_EQ(primeira, std::string(lista) == "LST" ? "PAGTO" : "") << lista;
            }
            // Puts the list back, since the loop left "VAZIA" in the field and the printout is
            // headed by the list's title.
            texto(*f, "txtCodRelatorio", "LST");
            f->imprimir();
            ASSERT_FALSE(impressoras_.finished.empty());
            EXPECT_TRUE(impressoras_.finished.back().filter(QString::fromUtf8("CONTAS DE CAIXA DETALHADO DE 2/2024")).size() == 1);
        }
    }
}

TEST_F(RazaoParametrosTest, Impressao) {
    // The printed group line shows the unit's name beside its code, so the units need a register
    // entry.
    db_.db().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'U1', 'UNIDADE UM'),"
                     " ('01', 'U2', 'UNIDADE DOIS')");
    auto f = abre("frmConCTBRap");
    texto(*f, "txtCódigoPlano", "001");
    marca(*f, "OptTipo(2)");
    marca(*f, "OptTipoRel(0)");
    // The ledger takes a full date, day first, while the trial balance above takes month and year,
    // "022024".
    texto(*f, "txtInicial", "01022024");
    f->consultar();
    EXPECT_TRUE(textos().isEmpty());
    f->imprimir();
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList& p = impressoras_.finished[0];
    // Gives the index of the first printed line that begins with the text, leading blanks ignored,
    // or -1. Indexes are what allow the checks on which line follows which.
    auto linha = [&](const QString& inicio) {
        for (int i = 0; i < p.size(); ++i)
            if (p[i].trimmed().startsWith(inicio)) return i;
        return -1;
    };
    EXPECT_GE(linha(QString::fromUtf8("RAZÃO POR UNIDADE - SINTÉTICO")), 0);
    EXPECT_EQ(p.filter(QString::fromUtf8("PERÍODO A PARTIR DE: 01/02/2024")).size(), 1);
    // A group's opening comes before its group line; the group line once.
    const int abertura = linha("Saldo Anterior em Unidade: U1");
    const int grupo = linha("U1              UNIDADE UM");
    ASSERT_GE(abertura, 0);
    EXPECT_EQ(grupo, abertura + 1);
    // Rebuilds the detail line by position, counting from zero: the name at 26, the debit at 133,
    // the credit at 150. Shifting a column by one character makes the comparison fail.
    QString detalhe = QString("        1 1.1.00.000001").leftJustified(26) + "CAIXA";
    detalhe = detalhe.leftJustified(133) + "0,00";
    detalhe = detalhe.leftJustified(150) + "25,00";
    EXPECT_EQ(p[grupo + 1], detalhe);
    EXPECT_EQ(p.filter("UNIDADE UM").size(), 1);
    EXPECT_GE(linha("U2              UNIDADE DOIS"), 0);

    // The variant prints the list's title.
    auto e = abre("frmConCTBRapE");
    texto(*e, "txtCódigoPlano", "001");
    texto(*e, "txtCodRelatorio", "LST");
    e->consultar();
    e->imprimir();
    // Finished printouts accumulate, so the variant's is the second, at index 1.
    ASSERT_EQ(impressoras_.finished.size(), 2u);
    EXPECT_EQ(impressoras_.finished[1].filter("CONTAS DE CAIXA").size(), 1);
    // No grouping was chosen in this window, so the heading is that of its initial one.
    EXPECT_EQ(impressoras_.finished[1].filter(QString::fromUtf8("APLICAÇÃO DE: ")).size(), 1);
}

} // namespace
} // namespace zeko::accounting
