#include "accounting/common/ContabilFixture.h"

#include "accounting/queries/DemonstrativoLeitor.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QString Dre = QString("DRE").leftJustified(10);

class DemonstrativoLeitorTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')");
        int reduzido = 0;
        for (const char* c : {"3100000001", "3100000002", "3100000003", "3200000001"})
            conta(c, "5", QString::number(++reduzido).rightJustified(6, '0'));
    }
    void linhaDre(const char* seq, const char* titulo, const char* grupo, const char* totalGrupo,
                  const char* totalGeral, const QStringList& contas = {}) {
        sql("INSERT INTO CCRegDemostra (CODIGOEMP, CodigoPlano, Codigo, Titulo, Sequencia, TituloDet, Grau, "
            "CODIGOGRUPO, TotalGrupo, TotalGeral, TipoValor, Sinal) VALUES ('01', '001', ?, 'DRE', ?, ?, '1', ?, ?, "
            "?, 'R', 'C')",
            {Dre, QString(seq), QString(titulo), QString(grupo).leftJustified(4), QString(totalGrupo),
             QString(totalGeral)});
        for (const QString& c : contas)
            sql("INSERT INTO CCRegDemostraD (CODIGOEMP, CodigoPlano, CODIGO, Sequencia, CodigoConta) "
                "VALUES ('01', '001', ?, ?, ?)",
                {Dre, QString(seq), c});
    }
    void saldo(const QString& c, const QDate& mes, const char* anterior, const char* debito, const char* credito) {
        sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
            "VALUES ('01', '001', ?, ?, ?, ?, ?)",
            {c, mes, *Money::parse(anterior), *Money::parse(debito), *Money::parse(credito)});
    }
    // Each line as "seq=value" ("-" for no value).
    static QString valores(const QList<LinhaDemonstrada>& ls) {
        QStringList l;
        for (const LinhaDemonstrada& x : ls) l << x.sequencia + "=" + (x.temValor ? x.valor.toPlain() : "-");
        return l.join(' ');
    }
};

} // namespace

// 100,00 + (-40,00) + 0 makes 60,00; a group total adds only the value lines of
// its group above it; a total of the previous lines adds every value line above
// it; a line flagged both counts each value line once; a total never adds
// another total; a line without accounts shows no value.
TEST_F(DemonstrativoLeitorTest, LineValuesAndTotalsEffective) {
    const QDate mar(2024, 3, 1);
    saldo("3100000001", mar, "80.00", "30.00", "10.00");
    saldo("3100000002", mar, "0.00", "0.00", "40.00");
    saldo("3100000003", mar, "0.00", "0.00", "0.00");
    saldo("3200000001", mar, "25.00", "0.00", "0.00");
    saldo("3200000001", QDate(2024, 2, 1), "999.00", "0.00", "0.00");
    linhaDre("0001", "RECEITAS", "G1", "N", "N", {"3100000001", "3100000002", "3100000003"});
    linhaDre("0002", "SEM CONTAS", "G1", "N", "N");
    linhaDre("0003", "TOTAL G1", "G1", "S", "N");
    linhaDre("0004", "CUSTOS", "G2", "N", "N", {"3200000001"});
    linhaDre("0005", "TOTAL GERAL", "G9", "N", "S");
    linhaDre("0006", "AMBOS", "G1", "S", "S");
    linhaDre("0007", "DEPOIS", "G1", "N", "N", {"3200000001"});

    const QList<LinhaDemonstrada> ls = LeDemonstrativo("01", "001", Dre, QDate(2024, 3, 20), ValorDemonstrativo::Efetivo);
    EXPECT_EQ(valores(ls), "0001=60.00 0002=- 0003=60.00 0004=25.00 0005=85.00 0006=85.00 0007=25.00");
    ASSERT_EQ(ls[0].contas.size(), 3);
    EXPECT_EQ(ls[0].contas[1].valor.toPlain(), "-40.00");
    EXPECT_EQ(ls[0].titulo, "RECEITAS");
}

// "Calculado" sums debits less credits of every entry line up to the month's end,
// whatever its batch, from earlier years on; "Efetivo" without a balance row
// adds 0 even with entries; the last day of February in a leap year counts.
TEST_F(DemonstrativoLeitorTest, CalculatedSumsEntriesUpToTheMonthsEnd) {
    linhaDre("0001", "RECEITAS", "G1", "N", "N", {"3100000001"});
    lote("00001", "N");
    linha("00001", 1, QDate(2023, 12, 31), "3100000001", "100.00", "D");
    linha("00001", 2, QDate(2024, 2, 29), "3100000001", "30.00", "C");
    linha("00001", 3, QDate(2024, 3, 1), "3100000001", "500.00", "D");
    const struct {
        QDate mes;
        ValorDemonstrativo tipo;
        const char* esperado;
    } casos[] = {
        {{2024, 2, 1}, ValorDemonstrativo::Calculado, "0001=70.00"},
        {{2024, 1, 15}, ValorDemonstrativo::Calculado, "0001=100.00"},
        {{2024, 3, 1}, ValorDemonstrativo::Calculado, "0001=570.00"},
        {{2024, 2, 1}, ValorDemonstrativo::Efetivo, "0001=0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valores(LeDemonstrativo("01", "001", Dre, c.mes, c.tipo)), c.esperado) << c.mes.toString().toStdString();
}
