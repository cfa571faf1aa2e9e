// The trial-balance readers over the hand-computed chart of BalanceteFixture:
// synthetic lines are the sums of every account below their code (also of
// accounts outside the ranges asked for, and not of "1..." for "01"), the two
// openings, the month and the year, the zero-line rule, the stored-balance list
// and its agreement with the balances the effectuation writes.
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/queries/BalanceteFixture.h"
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorBalancete.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

// "code|opening|debit|credit|closing" per line.
QStringList texto(const std::vector<LinhaBalancete>& linhas) {
    QStringList r;
    for (const LinhaBalancete& l : linhas)
        r << QStringList{l.conta.trimmed(), FormataValor(l.anterior), FormataValor(l.debito), FormataValor(l.credito),
                         FormataValor(l.atual())}
                 .join('|');
    return r;
}

class LeitorBalancete : public test::Balancete {
protected:
    CriteriosBalancete criterios(SaldoInicial saldo = SaldoInicial::Efetivo) {
        CriteriosBalancete c;
        c.empresa = "01";
        c.plano = "001";
        c.contas = FaixaTexto{QString(10, ' '), "ZZZZZZZZZZ"};
        c.graus = FaixaTexto{"1", "5"};
        c.inicio = QDate(2024, 3, 1);
        c.saldo = saldo;
        return c;
    }
};

TEST_F(LeitorBalancete, MesComAberturaEfetivaOuCalculada) {
    const struct {
        SaldoInicial saldo;
        QStringList linhas;
    } casos[] = {
        // Stored openings of March; VEICULOS (a zero row) and, in "Calculado", APLICACAO
        // (an opening only from the stored row) have three zero figures and no line.
        {SaldoInicial::Efetivo,
         {"0|0,00|7,50|2,50|5,00", "01|0,00|7,50|2,50|5,00", "0100000001|0,00|7,50|2,50|5,00",
          "1|1.050,00|650,55|500,00|1.200,55", "11|1.050,00|150,55|500,00|700,55",
          "1100000001|700,00|150,55|0,00|850,55", "1100000002|300,00|0,00|500,00|-200,00",
          "1100000003|50,00|0,00|0,00|50,00", "12|0,00|500,00|0,00|500,00", "1200000001|0,00|500,00|0,00|500,00",
          "2|-1.000,00|0,00|155,55|-1.155,55", "2100000001|-1.000,00|0,00|155,55|-1.155,55"}},
        // Every line before 1 March, of any year and batch state.
        {SaldoInicial::Calculado,
         {"0|0,00|7,50|2,50|5,00", "01|0,00|7,50|2,50|5,00", "0100000001|0,00|7,50|2,50|5,00",
          "1|1.000,00|650,55|500,00|1.150,55", "11|1.000,00|150,55|500,00|650,55",
          "1100000001|700,00|150,55|0,00|850,55", "1100000002|300,00|0,00|500,00|-200,00",
          "12|0,00|500,00|0,00|500,00", "1200000001|0,00|500,00|0,00|500,00", "2|-1.000,00|0,00|155,55|-1.155,55",
          "2100000001|-1.000,00|0,00|155,55|-1.155,55"}},
    };
    for (const auto& caso : casos) {
        const std::vector<LinhaBalancete> l = LeBalancete(db_.db(), criterios(caso.saldo));
        EXPECT_EQ(texto(l), caso.linhas);
        ASSERT_FALSE(l.empty());
        EXPECT_FALSE(l[0].analitica);
        EXPECT_TRUE(l[2].analitica);
        EXPECT_EQ(l[3].descricao, "ATIVO");
    }
}

// The ranges choose the lines; the figures of a synthetic line still come from
// every account below it.
TEST_F(LeitorBalancete, FaixasEscolhemAsLinhasNaoAsSomas) {
    const struct {
        const char* inicial;
        const char* final;
        const char* grauInicial;
        const char* grauFinal;
        QStringList linhas;
    } casos[] = {
        {"11", "11", "1", "5", {"11|1.050,00|150,55|500,00|700,55"}},
        {"0", "1", "1", "1", {"0|0,00|7,50|2,50|5,00", "1|1.050,00|650,55|500,00|1.200,55"}},
        {"", "ZZZZZZZZZZ", "2", "2", {"01|0,00|7,50|2,50|5,00", "11|1.050,00|150,55|500,00|700,55", "12|0,00|500,00|0,00|500,00"}},
        {"12", "2", "5", "5", {"1200000001|0,00|500,00|0,00|500,00"}},
        {"3", "9", "1", "5", {}},
    };
    for (const auto& caso : casos) {
        CriteriosBalancete c = criterios();
        c.contas = FaixaTexto{QString(caso.inicial).leftJustified(10), QString(caso.final).leftJustified(10)};
        c.graus = FaixaTexto{caso.grauInicial, caso.grauFinal};
        EXPECT_EQ(texto(LeBalancete(db_.db(), c)), caso.linhas) << caso.inicial << " " << caso.grauInicial;
    }
}

TEST_F(LeitorBalancete, AnoAbreEmJaneiroESomaOAnoInteiro) {
    const struct {
        SaldoInicial saldo;
        const char* ativo;
    } casos[] = {
        // January's stored rows (CAIXA 1.000, APLICACAO 50), then February to April.
        {SaldoInicial::Efetivo, "1|1.050,00|1.049,55|800,00|1.299,55"},
        // The lines of 2023.
        {SaldoInicial::Calculado, "1|1.000,00|1.049,55|800,00|1.249,55"},
    };
    for (const auto& caso : casos) {
        CriteriosBalancete c = criterios(caso.saldo);
        c.periodo = PeriodoBalancete::Ano;
        c.inicio = QDate(2024, 1, 1);
        c.graus = FaixaTexto{"1", "1"};
        EXPECT_EQ(texto(LeBalancete(db_.db(), c)).value(1), caso.ativo);
    }
}

TEST_F(LeitorBalancete, ListaDosSaldosGuardados) {
    CriteriosBalancete c = criterios();
    const QStringList esperado = {"0|0,00|7,50|2,50|5,00",
                                  "01|0,00|7,50|2,50|5,00",
                                  "0100000001|0,00|7,50|2,50|5,00",
                                  "1|1.050,00|150,55|0,00|1.200,55",
                                  "11|1.050,00|150,55|0,00|1.200,55",
                                  "1100000001|700,00|150,55|0,00|850,55",
                                  "1100000002|300,00|0,00|0,00|300,00",
                                  "1100000003|50,00|0,00|0,00|50,00",
                                  "12|0,00|0,00|0,00|0,00",
                                  "1200000002|0,00|0,00|0,00|0,00",
                                  "2|-1.000,00|0,00|150,55|-1.150,55",
                                  "2100000001|-1.000,00|0,00|150,55|-1.150,55"};
    EXPECT_EQ(texto(LeBalanceteSaldos(db_.db(), c)), esperado);
    // By grade only (no account range), and by account range only (every grade).
    c.contas.reset();
    c.graus = FaixaTexto{"2", "2"};
    EXPECT_EQ(texto(LeBalanceteSaldos(db_.db(), c)),
              QStringList({"01|0,00|7,50|2,50|5,00", "11|1.050,00|150,55|0,00|1.200,55", "12|0,00|0,00|0,00|0,00"}));
    c.graus.reset();
    c.contas = FaixaTexto{"12        ", "2         "};
    EXPECT_EQ(texto(LeBalanceteSaldos(db_.db(), c)),
              QStringList({"12|0,00|0,00|0,00|0,00", "1200000002|0,00|0,00|0,00|0,00",
                           "2|-1.000,00|0,00|150,55|-1.150,55"}));
    // A month nothing was effectuated in.
    c.inicio = QDate(2024, 5, 1);
    EXPECT_TRUE(LeBalanceteSaldos(db_.db(), c).empty());
}

// After the month's batches are effectuated, the stored-balance list shows what
// the effectuation wrote, and the trial balance of the entry lines agrees.
TEST_F(LeitorBalancete, SaldosGuardadosIguaisAosEfetivados) {
    db_.db().execute("DELETE FROM SALDOCONTABIL");
    {
        db::Transaction t(db_.db());
        for (const char* lote : {"L2", "L3"}) AtualizaSaldosLote(db_.db(), ContextoLote{"01", "001", codigo::Lote(lote)});
        t.commit();
    }
    CriteriosBalancete c = criterios();
    const QStringList guardados = texto(LeBalanceteSaldos(db_.db(), c));
    EXPECT_EQ(guardados, texto(LeBalancete(db_.db(), c)));
    EXPECT_TRUE(guardados.contains("1100000001|0,00|150,55|0,00|150,55"));
    EXPECT_TRUE(guardados.contains("1|0,00|650,55|500,00|150,55"));
}

TEST(NumeroSimples, SemMilharesNemZerosAEsquerda) {
    const struct {
        Money valor;
        const char* texto;
    } casos[] = {{Money::fromInteger(-70), "-70"},
                 {*Money::parse("150.5"), "150,5"},
                 {*Money::parse("1234.56"), "1234,56"},
                 {*Money::parse("-0.01"), "-0,01"},
                 {Money(), "0"}};
    for (const auto& c : casos) EXPECT_EQ(NumeroSimples(c.valor), c.texto);
}

} // namespace
} // namespace zeko::accounting
