#include "accounting/common/ContabilFixture.h"

#include "accounting/costs/ComparativoComponentes.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class ComparativoComponentesTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO VIEWCOMPCUSTO (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('01', 'MO ', 'MAO DE OBRA')");
        sql("INSERT INTO VIEWCOMPCUSTO (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('01', 'EN ', 'ENERGIA')");
        sql("INSERT INTO GRLASBCT (EMPRESA, SUBCENTRO, DESC_SUBCENTRO) VALUES ('01', 'S1', 'USINAGEM')");
        sql("INSERT INTO CPRACCTR (ACCTR_EMPRESA, ACCTR_SUB_CENTRO, ACCTR_MAQUINA) VALUES ('01', 'S1', 'M1')");
        sql("INSERT INTO CPRACCTR (ACCTR_EMPRESA, ACCTR_SUB_CENTRO, ACCTR_MAQUINA) VALUES ('02', 'S1', 'M2')");
        for (const char* c : {"1101000001", "1101000002"})
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                "VALUES ('01', '001', ?, ?, '5', 'N')",
                {c, QString("CONTA ") + c});
        c.empresa = "01";
        c.plano = "001";
        c.mes = {2024, 3, 10};
        c.componenteFinal = "ZZZ";
        c.subcentroFinal = "ZZZZZZZZZZZZZZZ";
        c.contaFinal = "ZZZZZZZZZZ";
    }
    void taxa(const char* comp, const char* sub, qint64 inicio, qint64 fim, const char* real, const char* prevista) {
        sql("INSERT INTO CSTATCTR (ATCTR_EMPRESA, ATCTR_COMPONENTE, ATCTR_SUBCENTRO, ATCTR_DATA_INICIO, "
            "ATCTR_DATA_FINAL, ATCTR_VAL_REAL_01, ATCTR_VAL_REAL_02, ATCTR_VAL_PROJ_01) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)",
            {comp, sub, inicio, fim, *Money::parse(real), *Money::parse("99"), *Money::parse(prevista)});
    }
    void apurada(const char* sub, const char* dia, const char* horas, const char* empresa = "01") {
        sql("INSERT INTO CPRAPAAP (APAAP_EMPRESA, APAAP_SUBCENTRO, APAAP_DATA, APAAP_QTD_HORAS) VALUES (?, ?, ?, ?)",
            {empresa, sub, dia, *Money::parse(horas)});
    }
    void apontada(const char* maquina, const char* dia, const char* horas) {
        sql("INSERT INTO CPRAAPOD (AAPOD_MAQUINA, AAPOD_DATA_INICIO, AAPOD_QTD_HORAS) VALUES (?, ?, ?)",
            {maquina, dia, *Money::parse(horas)});
    }
    void vincula(const char* comp, const char* conta) {
        sql("INSERT INTO CCOMPCUSTO (CODIGOEMP, COMPCUSTO, CODIGOPLANO, CODIGOCONTA) VALUES ('01', ?, '001', ?)",
            {comp, conta});
    }
    std::vector<ComponenteComparativo> le() {
        return LeComparativoComponentes(banco(), c, [this](Money v, const QString& dia) -> std::optional<Money> {
            dias << dia;
            return v.multipliedBy(fator);
        });
    }
    CriteriosComparativo c;
    Money fator = Money::fromInteger(1);
    QStringList dias;
};

} // namespace

// A rate counts the hours of the part of the month it is valid for; two
// periods of one sub-centre each add their own part and the sub-centre is
// listed once; the logged hours come through the company's machines only;
// hours that sum to zero or less add nothing.
TEST_F(ComparativoComponentesTest, RatesTimesHoursOfTheirPartOfTheMonth) {
    taxa("MO ", "S1", 20240101, 20240315, "10", "12");
    taxa("MO ", "S1", 20240316, 20241231, "20", "22");
    taxa("MO ", "S2", 20240101, 20241231, "5", "6");
    taxa("EN ", "S1", 20240401, 20241231, "7", "7"); // not valid in March
    apurada("S1", "20240310", "2");
    apurada("S1", "20240320", "3");
    apurada("S1", "20240401", "100"); // next month
    apurada("S1", "20240320", "1", "02");
    apurada("S2", "20240305", "-4"); // negative sum: no cost
    apontada("M1", "20240301", "1.5");
    apontada("M2", "20240301", "50"); // a machine of another company
    const auto r = le();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].codigo.trimmed(), "MO");
    EXPECT_EQ(r[0].descricao, "MAO DE OBRA");
    ASSERT_EQ(r[0].subcentros.size(), 2u);
    const SubcentroComparativo& s1 = r[0].subcentros[0];
    EXPECT_EQ(s1.descricao.trimmed(), "USINAGEM");
    EXPECT_EQ(s1.apurado.toPlain(), "80.00");    // 2 h at 10 + 3 h at 20
    EXPECT_EQ(s1.apontado.toPlain(), "15.00");   // 1.5 h at 10 (the second period logged nothing)
    EXPECT_EQ(r[0].subcentros[1].descricao, ""); // not registered
    EXPECT_TRUE(r[0].subcentros[1].apurado.isZero());
    EXPECT_EQ(r[0].apurado().toPlain(), "80.00");
    // Each cost converted at the month's last day.
    EXPECT_EQ(dias.join(" "), "20240331 20240331 20240331 20240331");
}

// The planned rate of the chosen currency; the conversion is applied.
TEST_F(ComparativoComponentesTest, PlannedRateAndConversion) {
    taxa("MO ", "S1", 20240101, 20241231, "10", "12");
    apurada("S1", "20240310", "2");
    c.prevista = true;
    fator = *Money::parse("0.5");
    EXPECT_EQ(le()[0].subcentros[0].apurado.toPlain(), "12.00");
    c.prevista = false;
    c.moeda = 2;
    EXPECT_EQ(le()[0].subcentros[0].apurado.toPlain(), "99.00");
}

// The linked accounts of the plan with the month's credits and debits: from
// the month's balance row ("Efetivo", not the balance carried forward) or
// from the month's entry lines of any batch ("Calculado"); a linked account
// without movement is listed with zeros.
TEST_F(ComparativoComponentesTest, LinkedAccountsMovementOfTheMonth) {
    taxa("MO ", "S1", 20240101, 20241231, "10", "12");
    vincula("MO ", "1101000001");
    vincula("MO ", "1101000002");
    sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
        "VALUES ('01', '001', '1101000001', ?, 1000, 250.5, 20)",
        {QDate(2024, 3, 1)});
    lote("0000000001", "N");
    linha("0000000001", 1, {2024, 3, 31}, "1101000001", "40", "D");
    linha("0000000001", 2, {2024, 3, 5}, "1101000001", "15", "C");
    linha("0000000001", 3, {2024, 4, 1}, "1101000001", "70", "D"); // next month
    linha("0000000001", 4, {2024, 3, 5}, "1101000001", "9", "X");  // no sign
    auto r = le();
    ASSERT_EQ(r[0].contas.size(), 2u);
    EXPECT_EQ(r[0].contas[0].descricao, "CONTA 1101000001");
    EXPECT_EQ(r[0].contas[0].credito.toPlain() + " " + r[0].contas[0].debito.toPlain(), "20.00 250.50");
    EXPECT_TRUE(r[0].contas[1].credito.isZero() && r[0].contas[1].debito.isZero());
    c.calculado = true;
    r = le();
    EXPECT_EQ(r[0].contas[0].credito.toPlain() + " " + r[0].contas[0].debito.toPlain(), "15.00 40.00");
    EXPECT_EQ(r[0].debito().toPlain(), "40.00");
    // Outside the account range: no accounts.
    c.contaInicial = "2";
    EXPECT_TRUE(le()[0].contas.empty());
}

// A failed conversion stops the query rather than showing an unconverted cost.
TEST_F(ComparativoComponentesTest, FailedConversionStops) {
    taxa("MO ", "S1", 20240101, 20241231, "10", "12");
    EXPECT_ANY_THROW(LeComparativoComponentes(banco(), c, [](Money, const QString&) { return std::nullopt; }));
}

// Components and sub-centres beginning with an accented letter: the default
// ranges reach them, a bounded range files them with their base letter, and
// they are listed in the reader's order on either database.
TEST_F(ComparativoComponentesTest, FaixasEListagemNaOrdemDoLeitor) {
    sql(QString::fromUtf8("INSERT INTO VIEWCOMPCUSTO (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('01', 'ÁGU', 'AGUA')"));
    taxa("MO ", "S1", 20240101, 20241231, "10", "10");
    taxa("MO ", "ÉDI", 20240101, 20241231, "10", "10");
    taxa("ÁGU", "S1", 20240101, 20241231, "10", "10");
    const auto lidos = [this] {
        QStringList l;
        for (const ComponenteComparativo& comp : le()) {
            QStringList subs;
            for (const SubcentroComparativo& s : comp.subcentros) subs << s.codigo.trimmed();
            l << comp.codigo.trimmed() + ":" + subs.join(",");
        }
        return l;
    };
    EXPECT_EQ(lidos(), QStringList({QString::fromUtf8("ÁGU:S1"), QString::fromUtf8("MO:ÉDI,S1")}));
    c.componenteInicial = "A";
    c.componenteFinal = "AZ";
    EXPECT_EQ(lidos(), QStringList({QString::fromUtf8("ÁGU:S1")}));
    c.componenteInicial = "";
    c.componenteFinal = "ZZZ";
    c.subcentroInicial = "E";
    c.subcentroFinal = "EZ";
    EXPECT_EQ(lidos(), QStringList({QString::fromUtf8("MO:ÉDI")}));
}
