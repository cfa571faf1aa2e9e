// The copy of a period's lines: with and without replacing the new period's
// lines, with and without the accounts and the previous values, an annual
// period, and a copy failing midway that leaves the new period as it was.
#include "taxfiles/CopiaPeriodo.h"

#include "accounting/queries/BalanceteFixture.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "taxfiles/CustosEcf.h"

#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

const ChaveLinha Marco{"01", "001", "10", "202403", ""};
const ChaveLinha Abril{"01", "001", "10", "202404", ""};

LinhaResultado Linha(const char* seq, const char* codigo, const ChaveLinha& periodo, const char* valor) {
    LinhaResultado l;
    l.chave = periodo;
    l.chave.sequencia = seq;
    l.codigoAgl = AjustaLargura(codigo, 30);
    l.grau = "1";
    l.descricao = AjustaLargura(u("RECEITA"), 110);
    l.codigoAglSup = QString(30, ' ');
    l.valor = *Money::parse(valor);
    l.tipoValor = "R";
    l.sinal = "C";
    l.valorAnt = Money::fromInteger(3);
    l.tipoValorAnt = "D";
    l.sinalAnt = "D";
    l.notaRef = AjustaLargura("NE 1", 12);
    return l;
}

class CopiaPeriodoTest : public test::Balancete {
protected:
    void SetUp() override {
        Balancete::SetUp();
        IncluiLinha(banco(), Linha("0001", "3.01", Marco, "10.25"));
        IncluiLinha(banco(), Linha("0002", "3.02", Marco, "99999999999999.99"));
        IncluiLinha(banco(), Linha("0003", "3.09", Abril, "1"));
        const QDateTime antes(QDate(2024, 1, 2), QTime(8, 0));
        IncluiConta(banco(), Seq("0001", Marco), "1100000001", "USR01", antes);
        IncluiConta(banco(), Seq("0002", Marco), "2100000001", "USR01", antes);
        IncluiConta(banco(), Seq("0001", Abril), "1200000001", "USR01", antes);
    }
    static ChaveLinha Seq(const char* s, ChaveLinha c) {
        c.sequencia = s;
        return c;
    }
    db::Database& banco() { return db_.db(); }
    // "seq code value type sign | previous value type sign" per line of the period.
    QStringList linhas(const QString& periodo) {
        QStringList r;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT * FROM TFRegEspecifico WHERE CODIGOEMP = '01' AND Periodo = ? ORDER BY Sequencia", {periodo});
             !rs.eof(); rs.moveNext())
            r << QStringList{rs["Sequencia"].toString(), rs["CodigoContaAgl"].toString().trimmed(),
                             rs["Valor"].toMoney().toPlain(2), rs["TipoValor"].toString(), rs["Sinal"].toString(),
                             "|", rs["ValorAnt"].toMoney().toPlain(2), "[" + rs["TipoValorAnt"].toString().trimmed() + rs["SinalAnt"].toString().trimmed() + "]",
                             rs["NotaRef"].toString().trimmed()}
                     .join(" ");
        return r;
    }
    // "seq account user" per account of the period.
    QStringList contas(const QString& periodo) {
        QStringList r;
        for (db::Recordset rs = banco().snapshot("SELECT * FROM TFRegEspecificoD WHERE CODIGOEMP = '01' AND Periodo "
                                                 "= ? ORDER BY Sequencia, CodigoConta",
                                                 {periodo});
             !rs.eof(); rs.moveNext())
            r << rs["Sequencia"].toString() + " " + rs["CodigoConta"].toString().trimmed() + " " +
                     rs["CodigoMatricula"].toString().trimmed();
        return r;
    }
    const QDateTime agora{QDate(2024, 5, 6), QTime(14, 35, 47)};
};

TEST_F(CopiaPeriodoTest, PeriodoNovoComESemValoresAnteriores) {
    CopiaPeriodo(banco(), Marco.periodoLinhas(), "202405", {.substitui = false, .contas = true, .valores = true},
                 "USR09", agora);
    EXPECT_EQ(linhas("202405"), (QStringList{"0001 3.01 10.25 R C | 10.25 [RC] NE 1",
                                             "0002 3.02 99999999999999.99 R C | 99999999999999.99 [RC] NE 1"}));
    EXPECT_EQ(contas("202405"), (QStringList{"0001 1100000001 USR09", "0002 2100000001 USR09"}));
    const db::Recordset rs =
        banco().snapshot("SELECT DataAtual FROM TFRegEspecificoD WHERE Periodo = '202405' AND Sequencia = '0001'");
    EXPECT_EQ(rs["DataAtual"].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(14, 35)));

    CopiaPeriodo(banco(), Marco.periodoLinhas(), "202406", {.substitui = false, .contas = false, .valores = false},
                 "USR09", agora);
    EXPECT_EQ(linhas("202406"), (QStringList{"0001 3.01 10.25 R C | 0.00 [] NE 1",
                                             "0002 3.02 99999999999999.99 R C | 0.00 [] NE 1"}));
    EXPECT_TRUE(contas("202406").isEmpty());
    // The source stays as it was.
    EXPECT_EQ(linhas("202403").size(), 2);
    EXPECT_EQ(contas("202403").size(), 2);
}

TEST_F(CopiaPeriodoTest, SubstituiComESemContas) {
    // April's own line goes; its account row stays with the copied line of the same sequence.
    CopiaPeriodo(banco(), Marco.periodoLinhas(), "202404", {.substitui = true, .contas = false, .valores = true},
                 "USR09", agora);
    EXPECT_EQ(linhas("202404").size(), 2);
    EXPECT_TRUE(linhas("202404")[0].startsWith("0001 3.01 10.25"));
    EXPECT_EQ(contas("202404"), QStringList{"0001 1200000001 USR01"});
    // With the accounts, April's accounts give way to March's.
    CopiaPeriodo(banco(), Marco.periodoLinhas(), "202404", {.substitui = true, .contas = true, .valores = true},
                 "USR09", agora);
    EXPECT_EQ(contas("202404"), (QStringList{"0001 1100000001 USR09", "0002 2100000001 USR09"}));
    EXPECT_TRUE(PeriodoTemLinhas(banco(), Abril.periodoLinhas()));
    ChaveLinha outroRef = Abril;
    outroRef.planoRef = "01";
    EXPECT_FALSE(PeriodoTemLinhas(banco(), outroRef.periodoLinhas()));
}

TEST_F(CopiaPeriodoTest, FalhaNoMeioDeixaONovoPeriodoComoEstava) {
    const QStringList linhasAntes = linhas("202404"), contasAntes = contas("202404");
    banco().executeScript("CREATE TRIGGER FALHA_COPIA BEFORE INSERT ON TFRegEspecificoD WHEN NEW.Periodo = '202404' "
                          "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    EXPECT_THROW(CopiaPeriodo(banco(), Marco.periodoLinhas(), "202404",
                              {.substitui = true, .contas = true, .valores = true}, "USR09", agora),
                 std::exception);
    EXPECT_EQ(linhas("202404"), linhasAntes);
    EXPECT_EQ(contas("202404"), contasAntes);
}

TEST_F(CopiaPeriodoTest, CustosDoAnoComContas) {
    const PeriodoLinhas ano = PeriodoCustos("01", "001", "202300");
    IncluiLinhaCusto(banco(), {ano, "A1 ", AjustaLargura("MATERIAL", 100), *Money::parse("7.10")});
    IncluiConta(banco(), ano, "A1 ", "1100000001", "USR01", agora);
    CopiaPeriodo(banco(), ano, "202400", {}, "USR09", agora);
    const PeriodoLinhas novo = PeriodoCustos("01", "001", "202400");
    const db::Recordset rs = banco().snapshot("SELECT * FROM TFRegEspCusto WHERE " + novo.condicao(), novo.valores());
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(SemBrancosFinais(rs["CodigoCusto"].toString()), "A1");
    EXPECT_EQ(rs["Valor"].toMoney().toPlain(2), "7.10");
    EXPECT_EQ(SemBrancosFinais(rs["Descricao"].toString()), "MATERIAL");
    EXPECT_EQ(ContasDaLinha(banco(), novo, "A1 "), 1);

    const std::pair<const char*, const char*> periodos[] = {
        {"002023", "002023"}, {"0023", "002023"}, {"001999", "Ano inválido, informe o ano"}, {"132023", "Mês inválido, verifique e corrija"}};
    for (const auto& [digitos, esperado] : periodos) {
        SCOPED_TRACE(digitos);
        const Conferido c = ConferePeriodoCopia(digitos, true);
        EXPECT_EQ(c.ok() ? c.valor : c.erro, u(esperado));
    }
    EXPECT_EQ(ConferePeriodoCopia("002023", false).erro, u("Mês inválido, verifique e corrija"));
}

} // namespace
} // namespace zeko::taxfiles
