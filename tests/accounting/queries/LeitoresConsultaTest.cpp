// The ledger, journal and pop-up readers over one small set of entries: month
// groups and their openings, the accounts options, the journal's day and month
// totals, entry lines without history, and the pop-ups' totals against the
// ledger's figures.
#include "accounting/queries/ContabilConsultaFixture.h"
#include "accounting/queries/LeitorDiario.h"
#include "accounting/queries/LeitorLancamentos.h"
#include "accounting/queries/LeitorRazao.h"
#include "accounting/queries/LinhasJuntas.h"
#include "common/Sessao.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using Linhas = std::vector<QStringList>;
// A row of seven empty cells, as juntas writes it: six separators and no text. In the expected
// lists it closes an account in the analytic ledger and a day in the journal.
const QString Vazia = "||||||";

using test::juntas;

// Adds to the shared entries a builder for ledger criteria. It sets only the company, the plan,
// the account range and the dates. The detail, opening, accounts option and attributes keep the
// defaults of CriteriosRazao until a test changes them.
class Leitores : public test::ContabilConsulta {
protected:
    // Account bounds are padded with blanks to ten characters, the length of a full code. An empty
    // start thus becomes ten blanks, which sort before any code, and "ZZZZZZZZZZ" serves as the
    // open upper end.
    CriteriosRazao razao(const QString& ini, const QString& fim, QDate inicio, QDate final) {
        CriteriosRazao c;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = ini.leftJustified(10);
        c.contaFinal = fim.leftJustified(10);
        c.inicio = inicio;
        c.fim = final;
        return c;
    }
};

// The first two cells of the account's rows, already joined. The code cell is 15 characters wide,
// 13 of masked code and two blanks, so the journal test takes the code alone with left(15).
const QString Caixa = "1.1.01.000001  |CAIXA";

// The balance runs on through the groups: 50 + 100 - 30 = 120 closes January, 120 + 200 - 20 = 300
// closes March, and 300 + 10 = 310 closes January 2025. Months without entries, such as February,
// get no group, and the two Januaries stay apart because the group goes by year as well as month.
TEST_F(Leitores, RazaoAnaliticoAgrupaMesesDeDoisAnosComAberturaEfetivaDeCadaMes) {
    CriteriosRazao c = razao("1101000001", "1101000001", QDate(2024, 1, 1), QDate(2025, 12, 31));
    const RazaoLinhas r = LeRazao(db_.db(), c);
    EXPECT_TRUE(r.contasLidas);
    EXPECT_EQ(juntas(r.linhas),
              QStringList({Caixa + "|||||",
                           QString::fromUtf8("|Mês Janeiro/2024|50,00|10/01/2024|100,00|0,00|150,00"),
                           "|||20/01/2024|0,00|30,00|120,00",
                           QString::fromUtf8("|Somatório do Mês de Janeiro/2024|||100,00|30,00|120,00"),
                           QString::fromUtf8("|Mês Março/2024|120,00|05/03/2024|200,00|0,00|320,00"),
                           "|||20/03/2024|0,00|20,00|300,00",
                           QString::fromUtf8("|Somatório do Mês de Março/2024|||200,00|20,00|300,00"),
                           QString::fromUtf8("|Mês Janeiro/2025|300,00|15/01/2025|10,00|0,00|310,00"),
                           QString::fromUtf8("|Somatório do Mês de Janeiro/2025|||10,00|0,00|310,00"), Vazia}));
}

// A start in mid-January: the stored opening is the balance on the 1st, so the
// entry of the 10th is in neither it nor the lines; the calculated one has it.
TEST_F(Leitores, AberturaEfetivaOuCalculadaComInicioNoMeioDoMes) {
    // The stored opening gives 50 - 30 = 20 after the entry of the 20th. The calculated one first
    // adds the 100 of the 10th, so it goes 150 - 30 = 120.
    const struct {
        SaldoInicial saldo;
        const char* janeiro;
        const char* saldoJaneiro;
    } casos[] = {{SaldoInicial::Efetivo, "50,00", "20,00"}, {SaldoInicial::Calculado, "150,00", "120,00"}};
    for (const auto& caso : casos) {
        CriteriosRazao c = razao("1101000001", "1101000001", QDate(2024, 1, 15), QDate(2024, 3, 31));
        c.saldo = caso.saldo;
        const QStringList l = juntas(LeRazao(db_.db(), c).linhas);
        // The account's row, January's one entry and its sum, March's two entries and their sum,
        // and the empty row make seven. The assertion stops the test before the indexes below
        // could run past a shorter list.
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(l[1], QString::fromUtf8("|Mês Janeiro/2024|%1|20/01/2024|0,00|30,00|%2")
                            .arg(caso.janeiro, caso.saldoJaneiro));
        // March starts again from its own opening, whichever the kind.
        EXPECT_EQ(l[3], QString::fromUtf8("|Mês Março/2024|120,00|05/03/2024|200,00|0,00|320,00"));
    }
}

// The synthetic row holds code, name, number of entries, opening, debits, credits and closing
// balance. For CAIXA the four entries of 2024 give 50 + 300 - 50 = 300. A credit balance is
// negative, hence -100,00 for RECEITA. BANCO lies inside the range but has no entries, so the
// default accounts option leaves it out.
TEST_F(Leitores, RazaoSinteticoUmaLinhaPorConta) {
    CriteriosRazao c = razao("1101000001", "3101000001", QDate(2024, 1, 1), QDate(2024, 12, 31));
    c.detalhe = DetalheRazao::Sintetico;
    c.saldo = SaldoInicial::Calculado;
    EXPECT_EQ(juntas(LeRazao(db_.db(), c).linhas),
              QStringList({Caixa + "|4|50,00|300,00|50,00|300,00",
                           "3.1.01.000001  |RECEITA|1|0,00|0,00|100,00|-100,00"}));
}

// Accounts without entries: "Todas" keeps them, "Movimento e/ou Saldo" only
// those with an opening; grade 1 never gets a line.
TEST_F(Leitores, OpcoesDeContasSemMovimento) {
    // BANCO has an opening of 1.000,00 and APLICACAO has none, which is what tells the last two
    // options apart.
    const QString banco = "1.1.01.000002  |BANCO|0|1.000,00|0,00|0,00|1.000,00";
    const QString aplicacao = "1.1.01.000003  |APLICACAO|0|0,00|0,00|0,00|0,00";
    const struct {
        ContasRazao contas;
        QStringList esperado;
    } casos[] = {{ContasRazao::MovimentoNoPeriodo, {}},
                 {ContasRazao::Todas, {banco, aplicacao}},
                 {ContasRazao::MovimentoOuSaldo, {banco}}};
    for (const auto& caso : casos) {
        CriteriosRazao c = razao("", "1101000003", QDate(2024, 3, 10), QDate(2024, 3, 31));
        // Replaces the blank start given above, so that CAIXA, which has entries in March, stays
        // out of the range.
        c.contaInicial = "1101000002";
        c.detalhe = DetalheRazao::Sintetico;
        c.contas = caso.contas;
        const RazaoLinhas r = LeRazao(db_.db(), c);
        // Stays true even when the option leaves no rows: accounts were found in the range, they
        // just had nothing to show. The test of an empty range further down expects the opposite.
        EXPECT_TRUE(r.contasLidas);
        EXPECT_EQ(juntas(r.linhas), caso.esperado);
    }
    // Padded with blanks, "1" sorts before the longer codes that begin with it, so the range
    // starts at the grade 1 heading. The first row must still be CAIXA's.
    CriteriosRazao c = razao("1", "1101000002", QDate(2024, 3, 1), QDate(2024, 3, 31));
    c.contas = ContasRazao::Todas;
    EXPECT_EQ(juntas(LeRazao(db_.db(), c).linhas).mid(0, 1), QStringList({Caixa + "|||||"}));
    const QStringList l = juntas(LeRazao(db_.db(), c).linhas);
    // An account kept without entries shows its opening on its own row, dated the first day of the
    // period with zero amounts. The month's sum and the empty row follow as usual, which makes the
    // last three rows.
    EXPECT_EQ(l.mid(l.size() - 3),
              QStringList({"1.1.01.000002  |BANCO|1.000,00|01/03/2024|0,00|0,00|1.000,00",
                           QString::fromUtf8("|Somatório do Mês de Março/2024|||0,00|0,00|1.000,00"), Vazia}));
}

// With two attributes set, an account must have both to be listed. The option "Todas" would keep
// accounts without entries too, so it is the attributes alone that reduce the whole range to
// RECEITA.
TEST_F(Leitores, AtributosExigemTodosEFaixaSemContas) {
    CriteriosRazao c = razao("", "ZZZZZZZZZZ", QDate(2024, 1, 1), QDate(2024, 12, 31));
    c.detalhe = DetalheRazao::Sintetico;
    c.contas = ContasRazao::Todas;
    c.atributos[0] = c.atributos[4] = true; // "Resultado" and "Encerramento"
    EXPECT_EQ(juntas(LeRazao(db_.db(), c).linhas),
              QStringList({"3.1.01.000001  |RECEITA|1|0,00|0,00|100,00|-100,00"}));
    // No account code lies between "5" and "6", so the reader reports that it found no accounts,
    // which differs from finding accounts without rows.
    c = razao("5", "6", QDate(2024, 1, 1), QDate(2024, 12, 31));
    const RazaoLinhas vazio = LeRazao(db_.db(), c);
    EXPECT_FALSE(vazio.contasLidas);
    EXPECT_TRUE(vazio.linhas.empty());
}

// Further history texts follow their entry on rows without date or amounts. A day's total comes
// after its last entry, and the month's total goes between the last day's total and the empty row.
// January's credits are 100 + 30 = 130. The last month is closed too, although no later entry
// follows it.
TEST_F(Leitores, DiarioTotaisDeDiaEMesNaVirada) {
    CriteriosConsultaDiario c{"01", "001", QDate(2024, 1, 1), QDate(2024, 3, 31)};
    const QString receita = "3.1.01.000001  ";
    EXPECT_EQ(juntas(LeDiario(db_.db(), c)),
              QStringList({"10/01/2024|" + Caixa.left(15) + "|NF|10|VENDA A VISTA|100,00|0,00",
                           "||||NOTA 10||", "||||CLIENTE BALCAO||",
                           "10/01/2024|" + receita + "|NF|10|RECEITA DA VENDA|0,00|100,00",
                           "||||Total do Dia 10/01/2024|100,00|100,00", Vazia,
                           QString::fromUtf8("20/01/2024|") + Caixa.left(15) +
                               QString::fromUtf8("|RC|11|LANÇAMENTO SEM HISTÓRICO|0,00|30,00"),
                           "||||Total do Dia 20/01/2024|0,00|30,00",
                           QString::fromUtf8("||||Total do Mês de Janeiro/2024|100,00|130,00"), Vazia,
                           "05/03/2024|" + Caixa.left(15) + "|NF|12|SUPRIMENTO|200,00|0,00",
                           "||||Total do Dia 05/03/2024|200,00|0,00", Vazia,
                           "20/03/2024|" + Caixa.left(15) + "|RC|13|TARIFA|0,00|20,00",
                           "||||Total do Dia 20/03/2024|0,00|20,00",
                           QString::fromUtf8("||||Total do Mês de Março/2024|200,00|20,00"), Vazia}));
}

TEST_F(Leitores, DiarioComFaixaAbertaENenhumLancamento) {
    // Null dates leave that side of the period open, so the journal runs from the first entry of
    // 2023 to the last of 2025.
    const Linhas tudo = LeDiario(db_.db(), {"01", "001", {}, {}});
    EXPECT_EQ(tudo.front()[0], "20/12/2023");
    // The last row is the empty one, so the month's total is the row before it, with its text in
    // the fifth cell.
    EXPECT_EQ(tudo[tudo.size() - 2][4], QString::fromUtf8("Total do Mês de Janeiro/2025"));
    const Linhas desde = LeDiario(db_.db(), {"01", "001", QDate(2024, 3, 20), {}});
    EXPECT_EQ(desde.front()[0], "20/03/2024");
    // A period without entries gives no rows at all, not even totals of zero.
    EXPECT_TRUE(LeDiario(db_.db(), {"01", "001", QDate(2024, 2, 1), QDate(2024, 2, 29)}).empty());
}

// The pop-up of a month lists every entry line of the account once in its
// totals, and they are the ledger's debits and credits of that month.
TEST_F(Leitores, LancamentosDoMesSomamComoORazao) {
    const LancamentosLidos jan = LeLancamentos(db_.db(), LancamentosDoMes("01", "001", "1101000001", QDate(2024, 1, 5)));
    EXPECT_EQ(juntas(jan.linhas),
              QStringList({"10/01/2024|VENDA A VISTA|100,00|0,00|31/01/2024", "|NOTA 10|||",
                           "|CLIENTE BALCAO|||",
                           QString::fromUtf8("20/01/2024|LANÇAMENTO SEM HISTÓRICO|0,00|30,00|31/01/2024")}));
    EXPECT_EQ(jan.totais.debitoEfetivado, Money::fromInteger(100));
    EXPECT_EQ(jan.totais.creditoEfetivado, Money::fromInteger(30));
    EXPECT_TRUE(jan.totais.debitoAEfetivar.isZero());

    // The three months in which the ledger test above shows groups for this account. January 2024
    // is wholly effectuated and March wholly still to be, so both sides of the split are covered.
    for (const QDate mes : {QDate(2024, 1, 1), QDate(2024, 3, 1), QDate(2025, 1, 1)}) {
        const TotaisLancamentos t =
            LeLancamentos(db_.db(), LancamentosDoMes("01", "001", "1101000001", mes)).totais;
        EXPECT_EQ(t.debitoEfetivado + t.debitoAEfetivar, t.debito);
        EXPECT_EQ(t.creditoEfetivado + t.creditoAEfetivar, t.credito);
        // The last day of the month is found by going one month on and one day back: from 01/03 to
        // 01/04, then to 31/03.
        CriteriosRazao c = razao("1101000001", "1101000001", mes, mes.addMonths(1).addDays(-1));
        c.detalhe = DetalheRazao::Sintetico;
        // The fifth and sixth cells of the synthetic row are the debits and credits, compared as
        // text with the pop-up's totals written with two decimals.
        const QStringList linha = LeRazao(db_.db(), c).linhas.at(0);
        EXPECT_EQ(linha[4], t.debito.toBr(2)) << mes.toString().toStdString();
        EXPECT_EQ(linha[5], t.credito.toBr(2)) << mes.toString().toStdString();
    }
    const TotaisLancamentos marco =
        LeLancamentos(db_.db(), LancamentosDoMes("01", "001", "1101000001", QDate(2024, 3, 1))).totais;
    EXPECT_EQ(marco.debitoAEfetivar, Money::fromInteger(200));
    EXPECT_EQ(marco.creditoAEfetivar, Money::fromInteger(20));

    // The year adds January and March: 100 + 200 = 300 of debits and 30 + 20 = 50 of credits. The
    // 10 of January 2025 stays out.
    const LancamentosLidos ano = LeLancamentos(db_.db(), LancamentosDoAno("01", "001", "1101000001", 2024));
    EXPECT_EQ(ano.totais.debito, Money::fromInteger(300));
    EXPECT_EQ(ano.totais.credito, Money::fromInteger(50));
}

TEST_F(Leitores, LancamentosRestritosAUmaListaDeContas) {
    PedidoLancamentos p = LancamentosDoMes("01", "001", "1101000001", QDate(2024, 1, 1));
    p.listaContas = "LISTA1    ";
    // A list without accounts restricts the reading to nothing; it is not taken as no restriction.
    // Once the account is put in the list, January's debit of 100 comes back.
    EXPECT_TRUE(LeLancamentos(db_.db(), p).linhas.empty());
    db_.db().execute("INSERT INTO CCRELATORIODET (CODIGOEMP, RELATORIO, CODIGOPLANO, CODIGOCONTA) "
                     "VALUES ('01', 'LISTA1', '001', '1101000001')");
    EXPECT_EQ(LeLancamentos(db_.db(), p).totais.debito, Money::fromInteger(100));
}

// Read a page at a time, whatever the page's size, the rows are those of the
// whole read: no row is lost or repeated where a page ends.
TEST_F(Leitores, PaginasDeQualquerTamanhoDaoAsMesmasLinhas) {
    // Three kinds of reading: analytic with the default options, analytic with calculated openings
    // and accounts without entries, and synthetic.
    std::vector<CriteriosRazao> razoes;
    CriteriosRazao c = razao("", "ZZZZZZZZZZ", QDate(2023, 12, 1), QDate(2025, 12, 31));
    razoes.push_back(c);
    c.saldo = SaldoInicial::Calculado;
    c.contas = ContasRazao::Todas;
    razoes.push_back(c);
    c.detalhe = DetalheRazao::Sintetico;
    razoes.push_back(c);
    for (const CriteriosRazao& criterios : razoes) {
        const QStringList inteiro = juntas(LeRazao(db_.db(), criterios).linhas);
        // More than three rows are needed for the larger page size to end before the last row.
        ASSERT_GT(inteiro.size(), 3);
        for (size_t tamanho : {1, 3}) {
            PaginasRazao paginas(db_.db(), criterios);
            Linhas lidas;
            // Starts at one to count the closing call, the one that returns false. The rows pile
            // up in the same vector from call to call, so after the loop it must hold the whole
            // result.
            int chamadas = 1;
            while (paginas.proxima(lidas, tamanho)) ++chamadas;
            EXPECT_EQ(juntas(lidas), inteiro) << tamanho;
            // At least one call must have said that more was to come. Without this check a reader
            // that ignored the page size and read everything at once would pass.
            EXPECT_GE(chamadas, 2) << tamanho;
        }
    }
    const CriteriosConsultaDiario diario{"01", "001", {}, {}};
    const QStringList inteiro = juntas(LeDiario(db_.db(), diario));
    for (size_t tamanho : {1, 4}) {
        PaginasDiario paginas(db_.db(), diario);
        Linhas lidas;
        while (paginas.proxima(lidas, tamanho)) {
        }
        EXPECT_EQ(juntas(lidas), inteiro) << tamanho;
    }
}

TEST_F(Leitores, HistoricosDeUmLancamento) {
    auto historicos = [this](const char* lote, const char* linha) {
        return LeHistoricos(db_.db(), {QString(), "01", "001", lote, linha});
    };
    EXPECT_EQ(historicos("L1", "00001"), QStringList({"VENDA A VISTA", "NOTA 10", "CLIENTE BALCAO"}));
    // An entry without history gives the same substitute text as the journal and the pop-up, while
    // an entry that does not exist gives an empty list.
    EXPECT_EQ(historicos("L1", "00003"), QStringList({QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO")}));
    EXPECT_TRUE(historicos("L9", "00001").isEmpty());
}

} // namespace
} // namespace zeko::accounting
