// The lines of the income statement: typed values refused or kept exact, the
// agglutination code unique per period whatever the stations do, the synthetic
// add that skips accounts another line holds, and the query's balances against
// the month worked out by hand.
#include "taxfiles/LinhasResultado.h"

#include "accounting/queries/BalanceteFixture.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

const ChaveLinha Marco{"01", "001", "10", "202403", ""};

ChaveLinha Seq(const char* s, ChaveLinha c = Marco) {
    c.sequencia = s;
    return c;
}

LinhaResultado Linha(const char* seq, const char* codigo, ChaveLinha periodo = Marco) {
    LinhaResultado l;
    l.chave = Seq(seq, periodo);
    l.codigoAgl = AjustaLargura(codigo, 30);
    l.grau = "1";
    l.descricao = AjustaLargura(u("RECEITA"), 110);
    l.codigoAglSup = QString(30, ' ');
    l.sinal = "C";
    l.sinalAnt = "C";
    l.notaRef = QString(12, ' ');
    return l;
}

TEST(LinhasResultado, ValoresDigitados) {
    struct Caso {
        const char* texto;
        const char* valor; // empty: refused with `erro`
        const char* erro;
    };
    const Caso casos[] = {
        {"0", "0.00", ""},
        {"99.999.999.999.999,99", "99999999999999.99", ""},
        {"1.234,5", "1234.50", ""},
        {"100.000.000.000.000,00", "", "Valor inválido, verifique e corrija."},
        {"-1", "", "Valor inválido, verifique e corrija."},
        {"-0,01", "", "Valor inválido, verifique e corrija."},
        {"abc", "", "Valor inválido, deverá ser informado."},
        {"", "", "Valor inválido, deverá ser informado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ValorConferido v = ConfereValorLinha(u(c.texto));
        EXPECT_EQ(v.erro, u(c.erro));
        if (v.ok()) {
            EXPECT_EQ(v.valor.toPlain(2), c.valor);
        }
    }
    EXPECT_EQ(ValorMostrado(MaiorValorLinha), "99.999.999.999.999,99");
}

TEST(LinhasResultado, SequenciaEMes) {
    const std::pair<const char*, const char*> sequencias[] = {
        {"7", "0007"}, {"0007", "0007"}, {"9999", "9999"}, {"00012", "0012"}, {"", "branco"}, {"0", "branco"}, {"10000", "corrija"}, {"7a", "corrija"}, {"-7", "corrija"}};
    for (const auto& [texto, esperado] : sequencias) {
        SCOPED_TRACE(texto);
        const Conferido c = ConfereSequencia(texto);
        if (c.ok()) {
            EXPECT_EQ(c.valor, esperado);
        } else {
            EXPECT_TRUE(c.erro.contains(esperado)) << c.erro.toStdString();
        }
    }
    const std::pair<const char*, const char*> meses[] = {
        {"032024", "032024"},
        {"0209", "022009"},
        {"1320", "Mês inválido, verifique e corrija"},
        {"002020", "Mês inválido, verifique e corrija"},
        {"", "Mês/Ano inválido, não pode estar em branco"},
        {"03", "Mês/Ano inválido, não pode estar em branco"}};
    for (const auto& [texto, esperado] : meses) {
        SCOPED_TRACE(texto);
        const Conferido c = ConfereMes(texto);
        EXPECT_EQ(c.ok() ? c.valor : c.erro, u(esperado));
    }
    EXPECT_EQ(PeriodoDoMes("032024"), "202403");
    EXPECT_EQ(MesDoPeriodo("202403"), "032024");
    EXPECT_FALSE(ConfereCodigoAglutinacao(QString(31, 'A')).ok());
    EXPECT_EQ(ConfereCodigoAglutinacao("3.01").valor, AjustaLargura("3.01", 30));
}

class LinhasResultadoBanco : public test::Balancete {
protected:
    db::Database& banco() { return db_.db(); }
    QStringList contas(const char* seq) {
        QStringList r;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT CodigoConta FROM TFRegEspecificoD WHERE CODIGOEMP = '01' AND Sequencia = ? ORDER BY CodigoConta",
                 {QString(seq)});
             !rs.eof(); rs.moveNext())
            r << rs["CodigoConta"].toString().trimmed();
        return r;
    }
};

TEST_F(LinhasResultadoBanco, ValoresLidosExatos) {
    LinhaResultado l = Linha("0001", "3.01");
    l.valor = MaiorValorLinha;
    l.valorAnt = *Money::parse("1234567890123.45");
    IncluiLinha(banco(), l);
    l = Linha("0002", "3.02");
    l.valor = *Money::parse("0.01");
    IncluiLinha(banco(), l);
    std::vector<LinhaConsultada> lidas = LeLinhasConsultadas(banco(), Marco, false);
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].linha.valor.toPlain(2), "99999999999999.99");
    EXPECT_EQ(lidas[0].linha.valorAnt.toPlain(2), "1234567890123.45");
    EXPECT_EQ(lidas[1].linha.valor.toPlain(2), "0.01");
    // Changed to the other end and back.
    l = lidas[0].linha;
    l.valor = Money();
    l.valorAnt = MaiorValorLinha;
    AlteraLinha(banco(), l);
    lidas = LeLinhasConsultadas(banco(), Marco, false);
    EXPECT_EQ(lidas[0].linha.valor.toPlain(2), "0.00");
    EXPECT_EQ(lidas[0].linha.valorAnt.toPlain(2), "99999999999999.99");
}

TEST_F(LinhasResultadoBanco, CodigoUnicoNoPeriodoEntreEstacoes) {
    auto outra = db_.openAnother();
    IncluiLinha(banco(), Linha("0001", "3.01"));
    try {
        IncluiLinha(*outra, Linha("0002", "3.01"));
        ADD_FAILURE() << "the same code twice in a period";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
    // Another period, plan or referential chart takes it.
    ChaveLinha abril = Marco;
    abril.periodo = "202404";
    ChaveLinha outroRef = Marco;
    outroRef.planoRef = "01";
    IncluiLinha(*outra, Linha("0002", "3.01", abril));
    IncluiLinha(*outra, Linha("0002", "3.01", outroRef));
    EXPECT_EQ(SequenciaDoCodigo(banco(), Marco, AjustaLargura("3.01", 30)), "0001");
    EXPECT_EQ(SequenciaDoCodigo(banco(), Marco, AjustaLargura("3.99", 30)), "");
}

TEST_F(LinhasResultadoBanco, SinteticaPulaContasDeOutraLinhaEExclusaoLevaAsContas) {
    IncluiLinha(banco(), Linha("0001", "3.01"));
    IncluiLinha(banco(), Linha("0002", "3.02"));
    const QDateTime agora(QDate(2024, 3, 5), QTime(10, 20, 33));
    IncluiConta(banco(), Seq("0001"), "1100000001", "USR01", agora);
    IncluiContasAbaixo(banco(), Seq("0002"), "11", "USR02", agora);
    EXPECT_EQ(contas("0001"), QStringList{"1100000001"});
    EXPECT_EQ(contas("0002"), (QStringList{"1100000002", "1100000003"}));
    // Again: everything under it is held already.
    IncluiContasAbaixo(banco(), Seq("0002"), "11", "USR02", agora);
    EXPECT_EQ(contas("0002").size(), 2);
    const db::Recordset rs = banco().snapshot(
        "SELECT DataAtual, CodigoMatricula FROM TFRegEspecificoD WHERE Sequencia = '0002' ORDER BY CodigoConta");
    EXPECT_EQ(rs["DataAtual"].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20)));
    EXPECT_EQ(rs["CodigoMatricula"].toString().trimmed(), "USR02");

    EXPECT_TRUE(LinhaTemConta(banco(), Seq("0002"), "1", true));
    EXPECT_FALSE(LinhaTemConta(banco(), Seq("0002"), "12", true));
    EXPECT_TRUE(LinhaTemConta(banco(), Seq("0001"), "1100000001", false));
    EXPECT_FALSE(LinhaTemConta(banco(), Seq("0002"), "1100000001", false));
    ExcluiContas(banco(), Seq("0002"), "11", true);
    EXPECT_TRUE(contas("0002").isEmpty());
    EXPECT_EQ(contas("0001"), QStringList{"1100000001"});

    EXPECT_EQ(ContasDaLinha(banco(), Seq("0001")), 1);
    ExcluiLinha(banco(), Seq("0001"));
    EXPECT_EQ(ContasDaLinha(banco(), Seq("0001")), 0);
    EXPECT_EQ(LeLinhasConsultadas(banco(), Marco, false).size(), 1u);
}

TEST_F(LinhasResultadoBanco, ConsultaComSaldosDoMes) {
    IncluiLinha(banco(), Linha("0002", "3.02"));
    IncluiLinha(banco(), Linha("0001", "3.01"));
    IncluiLinha(banco(), Linha("0003", "3.03"));
    ChaveLinha abril = Marco;
    abril.periodo = "202404";
    IncluiLinha(banco(), Linha("0001", "3.01", abril));
    const QDateTime agora(QDate(2024, 3, 5), QTime(10, 0));
    for (const char* c : {"2100000001", "1100000001"}) IncluiConta(banco(), Seq("0001"), c, "USR01", agora);
    // Without a row in March, and no longer in the chart.
    IncluiConta(banco(), Seq("0002"), "1200000001", "USR01", agora);
    IncluiConta(banco(), Seq("0002"), "9900000009", "USR01", agora);
    IncluiConta(banco(), Seq("0001", abril), "1100000002", "USR01", agora);

    const std::vector<LinhaConsultada> l = LeLinhasConsultadas(banco(), Marco, true);
    ASSERT_EQ(l.size(), 3u);
    QStringList vistas;
    for (const LinhaConsultada& x : l) {
        vistas << x.linha.chave.sequencia + " " + x.linha.codigoAgl.trimmed();
        for (const ContaConsultada& c : x.contas)
            vistas << "  " + c.conta.trimmed() + " " + c.descricao.trimmed() + " " + c.saldo.toPlain(2);
    }
    // 1100000001: 700 + 150,55; 2100000001: -1.000 - 150,55.
    EXPECT_EQ(vistas, (QStringList{"0001 3.01", "  1100000001 CAIXA 850.55", "  2100000001 FORNECEDORES -1150.55",
                                   "0002 3.02", "  1200000001 IMOVEIS 0.00", "0003 3.03"}));
    EXPECT_TRUE(LeLinhasConsultadas(banco(), Marco, false)[0].contas.empty());
}

} // namespace
} // namespace zeko::taxfiles
