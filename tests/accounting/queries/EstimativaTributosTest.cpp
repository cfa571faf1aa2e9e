// The tax-on-revenue estimate: the formulas on hand-worked cases (presumed
// profit, excess and additional; CSLL not due; a negative financial revenue;
// no rounding before a cell), the validity that must cover the whole period,
// and the classed revenue from the stored balances (whole months) or from the
// entry lines (the dates).
#include "accounting/queries/EstimativaTributos.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

Money m(const char* texto) { return *Money::parseBr(QString::fromUtf8(texto)); }

// "value|profit|excess|PIS|COFINS|CSLL base|CSLL|IRPJ base|IRPJ|additional|total"
QString texto(const LinhaEstimativa& l) {
    QStringList r;
    for (const Money& v : {l.valor, l.lucroPresumido, l.excedente, l.pis, l.cofins, l.baseCsll, l.csll, l.baseIrpj,
                           l.irpj, l.adicional, l.total})
        r << v.toBr(2, false);
    return r.join('|');
}

ParametrosTributos presumido() {
    ParametrosTributos p;
    p.pis = p.cofins = p.csll = p.irpj = true;
    p.pisPerc = m("0,65");
    p.cofinsPerc = m("3");
    p.csllBase = m("12");
    p.csllPerc = m("9");
    p.irpjBase = m("8");
    p.irpjPerc = m("15");
    p.parcelaIsenta = m("30");
    p.adicionalPerc = m("10");
    return p;
}

TEST(EstimativaTributos, Formulas) {
    const ParametrosTributos p = presumido();
    ParametrosTributos semCsll = p;
    semCsll.csll = false;
    struct Caso {
        const char* nome;
        Money rb, rf;
        ParametrosTributos p;
        const char *bruta, *financeira, *soma;
    };
    const Caso casos[] = {
        // Presumed profit 40,00 above the exempt 30,00: the excess 10,00 pays 1,00.
        {"excedente", m("500"), m("0"), p, "500,00|40,00|10,00|3,25|15,00|60,00|5,40|40,00|6,00|1,00|25,25",
         "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "500,00|40,00|10,00|3,25|15,00|60,00|5,40|40,00|6,00|1,00|25,25"},
        {"sem excedente", m("300"), m("0"), p, "300,00|24,00|0,00|1,95|9,00|36,00|3,24|24,00|3,60|0,00|14,55",
         "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "300,00|24,00|0,00|1,95|9,00|36,00|3,24|24,00|3,60|0,00|14,55"},
        // CSLL not due: its cells zero, the total the same (CSLL is never in it).
        {"CSLL N", m("500"), m("0"), semCsll, "500,00|40,00|10,00|3,25|15,00|0,00|0,00|40,00|6,00|1,00|25,25",
         "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "500,00|40,00|10,00|3,25|15,00|0,00|0,00|40,00|6,00|1,00|25,25"},
        // A negative financial revenue: negative taxes, no excess nor additional.
        {"RF negativa", m("0"), m("-100"), p, "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "-100,00|-100,00|0,00|-0,65|-3,00|-100,00|-9,00|-100,00|-15,00|0,00|-18,65",
         "-100,00|-100,00|0,00|-0,65|-3,00|-100,00|-9,00|-100,00|-15,00|0,00|-18,65"},
        {"RF positiva", m("0"), m("100"), p, "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "100,00|100,00|100,00|0,65|3,00|100,00|9,00|100,00|15,00|10,00|28,65",
         "100,00|100,00|100,00|0,65|3,00|100,00|9,00|100,00|15,00|10,00|28,65"},
        // IRPJ of 0,42: 0,0336 of base times 15 % is 0,00504, a cent; the base
        // rounded first (0,03) would have given nothing.
        {"sem arredondar", m("0,42"), m("0"), p, "0,42|0,03|0,00|0,00|0,01|0,05|0,00|0,03|0,01|0,00|0,02",
         "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
         "0,42|0,03|0,00|0,00|0,01|0,05|0,00|0,03|0,01|0,00|0,02"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Estimativa e = CalculaEstimativa(c.rb, c.rf, c.p);
        EXPECT_EQ(texto(e.bruta), c.bruta);
        EXPECT_EQ(texto(e.financeira), c.financeira);
        EXPECT_EQ(texto(e.soma), c.soma);
    }
}

class EstimativaBanco : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA', 'EMP')",
                 "INSERT INTO PARAMTRIBEMP (CodigoEmp, VIGENCIA, Tipo, PIS, PisPerc) VALUES"
                 " ('01', '2024-01-01 00:00:00', 'P', 'S', 0.65), ('01', '2024-07-01 00:00:00', 'P', 'S', 0.75)",
                 "INSERT INTO CCSEGREGADA (CODIGOEMP, CLASSE, CODIGOPLANO, CODIGOCONTA) VALUES"
                 " ('01', 'RB', '001', '3100000001'), ('01', 'RB', '001', '3100000002'),"
                 " ('01', 'RF', '001', '3100000002'), ('01', 'RF', '001', '3200000001')",
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
                 " VALUES ('01', '001', '3100000001', '2024-01-01 00:00:00', 0, 10, 1000),"
                 " ('01', '001', '3100000001', '2024-03-01 00:00:00', 0, 0, 500),"
                 " ('01', '001', '3100000001', '2024-04-01 00:00:00', 0, 0, 999),"
                 " ('01', '001', '3100000002', '2024-02-01 00:00:00', 0, 0, 200),"
                 " ('01', '001', '3200000001', '2024-02-01 00:00:00', 0, 80, 30),"
                 " ('01', '001', '9900000001', '2024-02-01 00:00:00', 0, 0, 777)",
                 "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                 " DATALANCAMENTO, VALOR, SINAL) VALUES"
                 " ('01', '001', 'L1', '00001', '3100000001', '2024-01-14 00:00:00', 1000, 'C'),"
                 " ('01', '001', 'L1', '00002', '3100000001', '2024-01-15 00:00:00', 100, 'C'),"
                 " ('01', '001', 'L1', '00003', '3100000001', '2024-03-10 23:59:59', 40, 'D'),"
                 " ('01', '001', 'L1', '00004', '3100000002', '2024-02-10 00:00:00', 7, 'C'),"
                 " ('01', '001', 'L1', '00005', '3100000001', '2024-03-11 00:00:00', 500, 'C')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }
};

TEST_F(EstimativaBanco, ValidityMustCoverThePeriod) {
    struct Caso {
        QDate inicio, fim, vigencia;
        const char* mensagem;
    };
    const Caso casos[] = {
        {QDate(2023, 6, 1), QDate(2023, 12, 31), {}, "Não existe informações de tributos cadastrados para o período informado."},
        {QDate(2024, 2, 1), QDate(2024, 6, 30), QDate(2024, 1, 1), ""},
        {QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2024, 1, 1), ""},
        {QDate(2024, 8, 1), QDate(2025, 1, 31), QDate(2024, 7, 1), ""},
        {QDate(2024, 6, 15), QDate(2024, 7, 1), {}, "Período informado deverá se restringir a uma vigência, verifique e corrija."},
        {QDate(2023, 12, 15), QDate(2024, 2, 1), {}, "Não existe informações de tributos cadastrados para a data inicial informada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.inicio.toString("dd/MM/yyyy") + " " + c.fim.toString("dd/MM/yyyy")).toStdString());
        const VigenciaPeriodo v = VerificaVigencia(db_.db(), "01", "P", c.inicio, c.fim);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem));
        if (v.mensagem.isEmpty()) {
            EXPECT_EQ(v.vigencia, c.vigencia);
        }
    }
    const std::optional<ParametrosTributos> p = LeParametrosTributos(db_.db(), "01", "P", QDate(2024, 7, 1));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->pis);
    EXPECT_FALSE(p->irpj);
    EXPECT_EQ(p->pisPerc, m("0,75"));
}

TEST_F(EstimativaBanco, ClassedRevenue) {
    // Stored balances: January to March whole (April out), an account of both
    // classes counted in each, an unclassed account nowhere.
    ReceitasClassificadas r = LeReceitasClassificadas(db_.db(), "01", "001", QDate(2024, 1, 15), QDate(2024, 3, 10), true);
    EXPECT_EQ(r.bruta, m("1690"));
    EXPECT_EQ(r.financeira, m("150"));
    // Entry lines: only those dated 15/01 to 10/03, the last day whole.
    r = LeReceitasClassificadas(db_.db(), "01", "001", QDate(2024, 1, 15), QDate(2024, 3, 10), false);
    EXPECT_EQ(r.bruta, m("67"));
    EXPECT_EQ(r.financeira, m("7"));
}

} // namespace
} // namespace zeko::accounting
