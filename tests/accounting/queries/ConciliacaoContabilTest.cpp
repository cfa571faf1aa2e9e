// The reconciliation walk and its currency conversion, without a database:
// the rows of a bank account with an opening and two days of movement, the
// columns following each sum's sign, the parties with an opening and nothing in
// the period, the month grouping and the quotations at each row's own date.
#include "accounting/queries/ConciliacaoContabil.h"
#include "common/Erro.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

Money v(const char* s) { return *Money::parse(s); }

ContaDescrita descreve(const QString& conta) { return {"<" + conta + ">", "DESC " + conta}; }

QStringList linhas(const std::vector<LinhaConciliacao>& r) {
    QStringList t;
    for (const LinhaConciliacao& l : r) t << CelulasConciliacao(l).join('|');
    return t;
}

std::string texto(const QStringList& l) { return l.join('\n').toStdString(); }

MovimentoConciliacao mov(const QString& conta, const QString& chave, const QDate& d, const char* valor,
                         const QString& doc = {}, const QString& origem = "1|R$") {
    return {conta, chave, "ROT " + chave, d, doc, v(valor), origem};
}

// Opening 100,00; on 5 March +50,00 and -30,00; on 7 March -10,00.
TEST(ConciliacaoContabil, ExemploDoBanco) {
    const QDate d5(2024, 3, 5), d7(2024, 3, 7);
    const SaldosAnteriores anteriores{{{"1101", "001"}, {v("100"), "ROT 001"}}};
    const auto r = MontaConciliacao({mov("1101", "001", d5, "50"), mov("1101", "001", d5, "-30"),
                                     mov("1101", "001", d7, "-10")},
                                    anteriores, AgrupamentoConciliacao::Data, descreve);
    const QStringList esperado = {
        "<1101>|DESC 1101||||||",
        "|ROT 001|05/03/2024||100,00|50,00|30,00|120,00",
        "||07/03/2024|| |0,00|10,00|110,00",
        "|||||||",
        "|TOTAL EM <1101>|||100,00|50,00|40,00|110,00",
        "|||||||",
        "|SALDO FINAL|||100,00|50,00|40,00|110,00",
    };
    EXPECT_EQ(texto(linhas(r)), texto(esperado));
}

// Two accounts, parties in key order whatever the order read; the column of
// an amount follows its sign; a party with only an opening is listed and
// counted, one whose opening nets to zero is not; by month, the days of one
// origin net into the month's sum before its sign picks the column (+10 and
// -4 of the invoiced block are 6 invoiced), while another origin's settlement
// in that month stays settled.
TEST(ConciliacaoContabil, ContasPartidasSinaisEMeses) {
    const QDate j5(2024, 1, 5), j20(2024, 1, 20), f3(2024, 2, 3);
    const SaldosAnteriores anteriores{{{"21", "F00003"}, {v("7"), "ROT F00003"}},
                                      {{"21", "F00004"}, {v("0"), "ROT F00004"}},
                                      {{"11", "C00001"}, {v("-5"), "ROT C00001"}}};
    const auto r = MontaConciliacao({mov("21", "F00002", j20, "-4"), mov("21", "F00002", j5, "10"),
                                     mov("21", "F00002", j20, "-1", {}, "2|R$"), mov("21", "F00002", f3, "2"),
                                     mov("11", "C00001", j5, "-1.5", {}, "2|R$")},
                                    anteriores, AgrupamentoConciliacao::Mes, descreve);
    const QStringList esperado = {
        "<11>|DESC 11||||||",
        "|ROT C00001|01/2024||-5,00|0,00|1,50|-6,50",
        "|||||||",
        "|TOTAL EM <11>|||-5,00|0,00|1,50|-6,50",
        "|||||||",
        "<21>|DESC 21||||||",
        "|ROT F00002|01/2024|| |6,00|1,00|5,00",
        "||02/2024|| |2,00|0,00|7,00",
        "|||||||",
        "|ROT F00003|||7,00|0,00|0,00|7,00",
        "|||||||",
        "|TOTAL EM <21>|||7,00|8,00|1,00|14,00",
        "|||||||",
        "|SALDO FINAL|||2,00|8,00|2,50|7,50",
    };
    EXPECT_EQ(texto(linhas(r)), texto(esperado));

    // +100 and -30 of one origin in a month: 70 invoiced, nothing settled; by
    // date each day keeps its own sign.
    const QDate m3(2024, 3, 3), m9(2024, 3, 9);
    const std::vector<MovimentoConciliacao> marco = {mov("21", "F00005", m3, "100"), mov("21", "F00005", m9, "-30")};
    EXPECT_EQ(CelulasConciliacao(MontaConciliacao(marco, {}, AgrupamentoConciliacao::Mes, descreve)[1]).join('|'),
              "|ROT F00005|03/2024|| |70,00|0,00|70,00");
    EXPECT_EQ(CelulasConciliacao(MontaConciliacao(marco, {}, AgrupamentoConciliacao::Data, descreve)[2]).join('|'),
              "||09/03/2024|| |0,00|30,00|70,00");
}

// By date and document: one line per document of a date, in document order.
TEST(ConciliacaoContabil, DataDocumentoENadaNoPeriodo) {
    const QDate d(2024, 3, 5);
    const auto r = MontaConciliacao({mov("1", "K", d, "3", "NF"), mov("1", "K", d, "-1", "DP"),
                                     mov("1", "K", d, "2", "NF")},
                                    {}, AgrupamentoConciliacao::DataDocumento, descreve);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(CelulasConciliacao(r[1]).join('|'), "|ROT K|05/03/2024|DP| |0,00|1,00|-1,00");
    EXPECT_EQ(CelulasConciliacao(r[2]).join('|'), "||05/03/2024|NF| |5,00|0,00|4,00");

    // Nothing moved and no opening: the single row of an empty result.
    const auto vazio = MontaConciliacao({}, {{{"1", "K"}, {Money(), "ROT"}}}, AgrupamentoConciliacao::Data, descreve);
    ASSERT_EQ(vazio.size(), 1u);
    EXPECT_EQ(CelulasConciliacao(vazio[0]).join('|'), "Sem movimento |||||||");
}

TEST(ConciliacaoContabil, CotacoesNaDataDeCadaLinha) {
    // USD quoted 5,00 from 1 March and 5,50 from 10 March; EUR never; R$ has none.
    int leituras = 0;
    CotacoesConciliacao::Leitor leitor = [&leituras](const QString& moeda) {
        ++leituras;
        std::map<QString, Money> r;
        if (moeda == "USD") r = {{"20240301", v("5")}, {"20240310", v("5.5")}};
        if (moeda == "UFIR") r = {{"20240101", v("2")}};
        return r;
    };
    const struct {
        const char* destino;
        const char* de;
        const char* valor;
        QDate data;
        const char* esperado; // nullptr: the query stops
    } casos[] = {
        {"R$", "R$", "10", {2024, 3, 5}, "10"},
        {"R$", "", "10", {2024, 3, 5}, "10"},        // no currency: the company's
        {"R$", "USD", "10", {2024, 3, 5}, "50"},     // 1 March's quotation
        {"R$", "USD", "10", {2024, 3, 10}, "55"},    // the day's own
        {"R$", "USD", "0", {2024, 2, 1}, "0"},       // zero is never converted
        {"R$", "USD", "10", {2024, 2, 29}, nullptr}, // before the first quotation
        {"R$", "EUR", "10", {2024, 3, 5}, nullptr},  // never quoted
        {"USD", "R$", "55", {2024, 3, 12}, "10"},    // into a foreign currency
        {"USD", "UFIR", "11", {2024, 3, 12}, "4"},   // through both quotations
        {"USD", "R$", "55", {2024, 2, 12}, nullptr}, // the destination unquoted then
    };
    for (const auto& k : casos) {
        CotacoesConciliacao c(k.destino, "R$   ", leitor);
        const QString caso = QString("%1 -> %2 em %3").arg(k.de, k.destino, k.data.toString("dd/MM/yyyy"));
        if (!k.esperado) {
            try {
                c.converte(k.de, v(k.valor), k.data);
                ADD_FAILURE() << caso.toStdString();
            } catch (const ErroExecucao& e) {
                EXPECT_TRUE(e.descricao().contains(k.data.toString("dd/MM/yyyy"))) << e.descricao().toStdString();
                EXPECT_TRUE(e.descricao().contains(QString(k.de).isEmpty() ? QString("R$") : QString(k.de)) ||
                            e.descricao().contains(k.destino))
                    << e.descricao().toStdString();
            }
            continue;
        }
        EXPECT_EQ(c.converte(k.de, v(k.valor), k.data), v(k.esperado)) << caso.toStdString();
    }
    // One read per currency and query, however many rows.
    leituras = 0;
    CotacoesConciliacao c("R$", "R$", leitor);
    for (int dia = 1; dia <= 20; ++dia) c.converte("USD  ", v("1"), QDate(2024, 3, 10 + dia % 5));
    EXPECT_EQ(leituras, 2);
}

} // namespace
} // namespace zeko::accounting
