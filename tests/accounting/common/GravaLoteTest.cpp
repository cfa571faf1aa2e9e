#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/SaldosLote.h"
#include "accounting/common/GravaLote.h"
#include "common/Textos.h"
#include "support/PassosBanco.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

using namespace zeko;
using namespace zeko::accounting;

namespace {

// A line built with its document and number codes given as D and N: only the
// right kinds in the right fields build.
template <class D, class N>
concept LinhaMontavel = requires(ContextoLote l, D d, N n) {
    NovaLinhaLote{.lote = l,
                  .linha = {},
                  .conta = {},
                  .documento = d,
                  .numero = n,
                  .unidade = {},
                  .centro = {},
                  .aplicacao = {},
                  .lancamento = {},
                  .referencia = {},
                  .valor = {},
                  .sinal = Sinal::Debito,
                  .origem = OrigemLinha::Gerada,
                  .cadastro = {},
                  .usuario = {}};
};
static_assert(LinhaMontavel<codigo::Documento, codigo::NumeroDocumento>);
static_assert(!LinhaMontavel<codigo::NumeroDocumento, codigo::Documento>, "a swapped pair does not build");
static_assert(!LinhaMontavel<QString, QString>, "a bare text is no code");
static_assert(!std::is_convertible_v<codigo::Unidade, codigo::Centro>);
static_assert(!std::is_constructible_v<codigo::Conta, codigo::Centro>);
static_assert(!std::is_convertible_v<OrigemLinha, Sinal>);

class GravaLoteTest : public test::ContabilFixture {};

} // namespace

TEST_F(GravaLoteTest, EachFieldOfTheLineGoesToItsOwnColumn) {
    const ContextoLote lote{"01", "001", "L7"};
    InsereLinhaLote(banco(), {.lote = lote,
                              .linha = codigo::LinhaLote("12"),
                              .conta = codigo::Conta("1110100001"),
                              .documento = codigo::Documento("NF"),
                              .numero = codigo::NumeroDocumento("4711"),
                              .unidade = codigo::Unidade("MATRIZ"),
                              .centro = codigo::Centro("ADM"),
                              .aplicacao = codigo::Aplicacao("OBRA1"),
                              .lancamento = QDate(2024, 3, 15),
                              .referencia = QDate(2024, 2, 29),
                              .valor = *Money::parse("1234.56"),
                              .sinal = Sinal::Credito,
                              .origem = OrigemLinha::Importada,
                              .cadastro = QDateTime(QDate(2024, 3, 16), QTime(10, 30)),
                              .usuario = codigo::Usuario("BETO")});
    db::Recordset rs = banco().snapshot("SELECT * FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {lote.lote});
    ASSERT_FALSE(rs.eof());
    const std::pair<const char*, QString> colunas[] = {
        {"CODIGOEMP", "01"},
        {"CODIGOPLANO", "001"},
        {"CODIGOLOTE", "L7"},
        {"LINHALOTE", "00012"},
        {"CODIGOCONTA", "1110100001"},
        {"CODIGODOCUMENTO", "NF"},
        {"NUMERODOCUMENTO", "4711"},
        {"CODIGOUNIDADE", "MATRIZ"},
        {"CODIGOCENTRO", "ADM"},
        {"APLICACAO", "OBRA1"},
        {"SINAL", "C"},
        {"MANUAL", "I"},
        {"MATRCAD", "BETO"},
        {"MATRALT", ""},
    };
    for (const auto& [coluna, esperado] : colunas) EXPECT_EQ(SemBrancosFinais(rs[coluna].toString()), esperado) << coluna;
    EXPECT_EQ(rs["DATALANCAMENTO"].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(rs["DATAREFERENCIA"].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rs["VALOR"].toMoney(), *Money::parse("1234.56"));
    EXPECT_EQ(rs["DATACAD"].toDateTime(), QDateTime(QDate(2024, 3, 16), QTime(10, 30)));
    EXPECT_TRUE(rs["DATAALT"].isNull());
    // The empty codes are the columns' blanks; a line without a reference date stores none.
    InsereLinhaLote(banco(), {.lote = lote,
                              .linha = codigo::LinhaLote("13"),
                              .conta = codigo::Conta("1110100001"),
                              .documento = {},
                              .numero = {},
                              .unidade = {},
                              .centro = {},
                              .aplicacao = {},
                              .lancamento = QDate(2024, 3, 15),
                              .referencia = QDate(),
                              .valor = Money(),
                              .sinal = Sinal::Debito,
                              .origem = OrigemLinha::Gerada,
                              .cadastro = QDateTime(QDate(2024, 3, 16), QTime(10, 30)),
                              .usuario = codigo::Usuario("BETO")});
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE LINHALOTE = '00013' AND CODIGODOCUMENTO IS NOT NULL AND "
                 "NUMERODOCUMENTO IS NOT NULL AND CODIGOUNIDADE IS NOT NULL AND CODIGOCENTRO IS NOT NULL AND "
                 "APLICACAO IS NOT NULL AND DATAREFERENCIA IS NULL AND SINAL = 'D' AND MANUAL = 'G'"),
              "1");
}

// A bulk write, sent in blocks of lines a statement (two full ones and a part
// here), stores each line as the line's own write does.
TEST_F(GravaLoteTest, ABulkWriteStoresEachLineAsItsOwnWriteDoes) {
    const int n = int(2 * LinhasPorComando + 7);
    std::vector<NovaLinhaLote> linhas;
    for (int i = 1; i <= n; ++i)
        linhas.push_back({.lote = {"01", "001", "B1"},
                          .linha = codigo::LinhaLote(QString::number(i)),
                          .conta = codigo::Conta(i % 2 ? "1110100001" : "2110100001"),
                          .documento = codigo::Documento(i % 5 ? "NF" : ""),
                          .numero = codigo::NumeroDocumento(QString::number(i)),
                          .unidade = codigo::Unidade(i % 7 ? "MATRIZ" : ""),
                          .centro = {},
                          .aplicacao = codigo::Aplicacao(i % 4 ? "" : "OBRA1"),
                          .lancamento = QDate(2024, 3, 1).addDays(i % 28),
                          .referencia = i % 3 ? QDate(2024, 2, 29) : QDate(),
                          .valor = *Money::parse(QString("%1.%2").arg(i).arg(i % 100, 2, 10, QChar('0'))),
                          .sinal = i % 2 ? Sinal::Debito : Sinal::Credito,
                          .origem = i % 2 ? OrigemLinha::Importada : OrigemLinha::Gerada,
                          .cadastro = QDateTime(QDate(2024, 3, 16), QTime(10, 30)),
                          .usuario = codigo::Usuario("BETO")});
    InsereLinhasLote(banco(), linhas);
    for (NovaLinhaLote& l : linhas) {
        l.lote.lote = codigo::Lote("B2");
        InsereLinhaLote(banco(), l);
    }
    const QString colunas = "SELECT CODIGOEMP, CODIGOPLANO, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, NUMERODOCUMENTO, "
                            "CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL, "
                            "MANUAL, DATACAD, MATRCAD, DATAALT, MATRALT FROM LOTEDETALHE WHERE CODIGOLOTE = ";
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1'"), QString::number(n));
    EXPECT_EQ(um("SELECT COUNT(*) FROM (" + colunas + "'B1' EXCEPT " + colunas + "'B2') X"), "0");
    EXPECT_EQ(um("SELECT MAX(LINHALOTE) FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1'"), QString::number(n).rightJustified(5, '0'));
    // No line: no statement.
    InsereLinhasLote(banco(), {});
}

namespace {

// Lines de..ate of a batch, one shape each.
std::vector<NovaLinhaLote> LinhasDe(const char* lote, int de, int ate) {
    std::vector<NovaLinhaLote> v;
    for (int i = de; i <= ate; ++i)
        v.push_back({.lote = {"01", "001", codigo::Lote(lote)},
                     .linha = codigo::LinhaLote(QString::number(i)),
                     .conta = codigo::Conta("1110100001"),
                     .documento = codigo::Documento("NF"),
                     .numero = codigo::NumeroDocumento(QString::number(i)),
                     .unidade = codigo::Unidade("MATRIZ"),
                     .centro = {},
                     .aplicacao = {},
                     .lancamento = QDate(2024, 3, 5),
                     .referencia = QDate(),
                     .valor = *Money::parse("10.00"),
                     .sinal = i % 2 ? Sinal::Debito : Sinal::Credito,
                     .origem = OrigemLinha::Gerada,
                     .cadastro = QDateTime(QDate(2024, 3, 16), QTime(10, 30)),
                     .usuario = codigo::Usuario("BETO")});
    return v;
}

} // namespace

// A bulk write moves the header's mark of each batch it wrote, as a window of
// another station reads it, and the triggers are on again after it: for the
// same transaction's next line of another batch, and after a block that failed.
TEST_F(GravaLoteTest, ABulkWriteMovesEachOfItsBatchesMarksAndLeavesTheTriggersOn) {
    const auto marca = [this](const char* l) {
        return um("SELECT COALESCE(VERSAOLINHAS, 0) FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {QString(l)});
    };
    for (const char* l : {"B1", "B2", "B3"}) lote(l, "N");
    const QString b1 = marca("B1"), b2 = marca("B2"), b3 = marca("B3");
    {
        db::Transaction t(banco());
        std::vector<NovaLinhaLote> v = LinhasDe("B1", 1, int(LinhasPorComando) + 50);
        for (const NovaLinhaLote& l : LinhasDe("B2", 1, 30)) v.push_back(l);
        InsereLinhasLote(banco(), v);
        InsereLinhaLote(banco(), LinhasDe("B3", 1, 1).front());
        t.commit();
    }
    EXPECT_NE(marca("B1"), b1);
    EXPECT_NE(marca("B2"), b2);
    const QString depois = marca("B3");
    EXPECT_NE(depois, b3);
    {
        db::Transaction t(banco());
        // Line 140 of B1 is stored: the block that holds it fails.
        EXPECT_ANY_THROW(InsereLinhasLote(banco(), LinhasDe("B1", 140, 400)));
        InsereLinhaLote(banco(), LinhasDe("B3", 2, 2).front());
        t.commit();
    }
    EXPECT_NE(marca("B3"), depois);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1'"), QString::number(LinhasPorComando + 50));
}

// A bulk write inside a caller's own switch of the triggers (a writer that
// runs another writer) still moves its batch's mark and dates: it moves them
// itself, not through a trigger.
TEST_F(GravaLoteTest, ABulkWriteInsideAnOuterSwitchOfTheTriggersMovesTheMark) {
    lote("B1", "N");
    const QString antes = um("SELECT COALESCE(VERSAOLINHAS, 0) FROM LOTECONTABIL WHERE CODIGOLOTE = 'B1'");
    {
        db::Transaction t(banco());
        db::GatilhosDesligados fora(banco());
        std::vector<NovaLinhaLote> v = LinhasDe("B1", 1, 30);
        v[7].lancamento = QDate(2024, 3, 1);
        v[9].lancamento = QDate(2024, 3, 28);
        InsereLinhasLote(banco(), v);
        t.commit();
    }
    EXPECT_NE(um("SELECT COALESCE(VERSAOLINHAS, 0) FROM LOTECONTABIL WHERE CODIGOLOTE = 'B1'"), antes);
    db::Recordset rs = banco().snapshot("SELECT DATAPRIMEIRA, DATAULTIMA FROM LOTECONTABIL WHERE CODIGOLOTE = 'B1'");
    EXPECT_EQ(rs.field(0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(rs.field(1).toDate(), QDate(2024, 3, 28));
}

// Each header's dates of its lines are its lines' earliest and latest after
// every kind of write: lines added one and many to a statement, a date changed
// at either end, a line moved to another batch, deleted at an end or all, a
// bulk write, and on a server MERGE, a deletion inside a WITH query and
// TRUNCATE. The month rule reads them.
TEST_F(GravaLoteTest, TheHeadersDatesOfItsLinesFollowEveryWrite) {
    for (const char* l : {"B1", "B2", "B3"}) lote(l, "N");
    const QString insere = "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                           "DATALANCAMENTO, VALOR, SINAL) VALUES ";
    const QString umaLinha = "('01', '001', ?, ?, '1110100001', ?, 1, 'D')";
    const struct {
        const char* caso;
        bool soServidor;
        std::function<void()> faz;
    } escritas[] = {
        {"a line", false, [&] { sql(insere + umaLinha, {"B1", "00001", QDate(2024, 3, 10)}); }},
        {"two lines in one statement", false,
         [&] {
             sql(insere + umaLinha + ", " + umaLinha,
                 {"B1", "00002", QDate(2024, 3, 2), "B1", "00003", QDate(2024, 4, 20)});
         }},
        {"the latest line's date changed", false,
         [&] { sql("UPDATE LOTEDETALHE SET DATALANCAMENTO = ? WHERE LINHALOTE = '00003'", {QDate(2024, 3, 15)}); }},
        {"the earliest line deleted", false, [&] { sql("DELETE FROM LOTEDETALHE WHERE LINHALOTE = '00002'"); }},
        {"a line moved to another batch", false,
         [&] { sql("UPDATE LOTEDETALHE SET CODIGOLOTE = 'B2' WHERE LINHALOTE = '00001'"); }},
        {"a batch's lines all deleted", false, [&] { sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1'"); }},
        {"a bulk write", false,
         [&] {
             db::Transaction t(banco());
             std::vector<NovaLinhaLote> v = LinhasDe("B3", 1, 150);
             v[120].lancamento = QDate(2023, 12, 31);
             InsereLinhasLote(banco(), v);
             t.commit();
         }},
        {"MERGE", true,
         [&] {
             sql("MERGE INTO LOTEDETALHE D USING (SELECT CODIGOLOTE, LINHALOTE FROM LOTEDETALHE WHERE DATALANCAMENTO < "
                 "?) S ON D.CODIGOLOTE = S.CODIGOLOTE AND D.LINHALOTE = S.LINHALOTE WHEN MATCHED THEN DELETE",
                 {QDate(2024, 1, 1)});
         }},
        {"a deletion inside a WITH query", true,
         [&] {
             um("WITH X AS (DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'B2' RETURNING 1) SELECT COUNT(*) FROM X");
         }},
        {"TRUNCATE", true, [&] { sql("TRUNCATE LOTEDETALHE"); }},
    };
    for (const auto& e : escritas) {
        if (e.soServidor && banco().embedded()) continue;
        SCOPED_TRACE(e.caso);
        e.faz();
        const QString linhas = "FROM LOTEDETALHE D WHERE D.CODIGOEMP = C.CODIGOEMP AND D.CODIGOPLANO = C.CODIGOPLANO "
                               "AND D.CODIGOLOTE = C.CODIGOLOTE)";
        for (db::Recordset rs = banco().snapshot("SELECT C.CODIGOLOTE, C.DATAPRIMEIRA, C.DATAULTIMA, (SELECT "
                                                 "MIN(D.DATALANCAMENTO) " +
                                                 linhas + ", (SELECT MAX(D.DATALANCAMENTO) " + linhas +
                                                 " FROM LOTECONTABIL C ORDER BY C.CODIGOLOTE");
             !rs.eof(); rs.moveNext()) {
            SCOPED_TRACE(rs.field(0).toString().toStdString());
            EXPECT_EQ(rs.field(1).toDate(), rs.field(3).toDate());
            EXPECT_EQ(rs.field(2).toDate(), rs.field(4).toDate());
        }
    }
}

// On a server a deletion reads each of its batches' lines again once a
// statement, however many of its lines it takes, and the next statement reads
// them again. Read for each deleted line, with lines left on the deleted lines'
// date, every read walked past all the lines the statement took: the square of
// its lines.
TEST_F(GravaLoteTest, ADeletionReadsEachOfItsBatchesAgainOnceAStatementOnTheServer) {
    if (banco().embedded()) GTEST_SKIP() << "the embedded database reads a batch again for a line at an end";
    for (const char* l : {"B1", "B2"}) lote(l, "N");
    {
        db::Transaction t(banco());
        std::vector<NovaLinhaLote> v = LinhasDe("B1", 1, 200);
        std::vector<NovaLinhaLote> b2 = LinhasDe("B2", 1, 200);
        b2.back().lancamento = QDate(2024, 3, 28);
        v.insert(v.end(), b2.begin(), b2.end());
        InsereLinhasLote(banco(), v);
        t.commit();
    }
    const auto leituras = [this] {
        return um("SELECT SEQ_SCAN + COALESCE(IDX_SCAN, 0) FROM PG_STAT_XACT_USER_TABLES WHERE UPPER(RELNAME) = "
                  "'LOTEDETALHE'")
            .toLongLong();
    };
    const auto datas = [this](const char* l) {
        return um(QString("SELECT COALESCE(TO_CHAR(DATAPRIMEIRA, 'DD/MM'), '-') || '..' || "
                          "COALESCE(TO_CHAR(DATAULTIMA, 'DD/MM'), '-') FROM LOTECONTABIL WHERE CODIGOLOTE = '%1'")
                      .arg(l));
    };
    db::Transaction t(banco());
    const long long antes = leituras();
    // Half the lines of both batches, on the date of those left, and B2's latest.
    EXPECT_EQ(banco().execute("DELETE FROM LOTEDETALHE WHERE SINAL = 'D' OR (CODIGOLOTE = 'B2' AND LINHALOTE = '00200')"),
              201);
    // The statement's own scan, and two probes a batch.
    EXPECT_LE(leituras() - antes, 1 + 2 * 2);
    EXPECT_EQ(datas("B2"), "05/03..05/03");
    sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1' AND LINHALOTE = '00002'");
    sql("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'B1'");
    t.commit();
    EXPECT_EQ(datas("B1"), "-..-");
    EXPECT_EQ(datas("B2"), "05/03..05/03");
}

// The bulk writers' switch is folded once a statement where a trigger's WHEN
// reads it. A function's body whose plan the server keeps would keep its first
// value for the session: called there it is refused, whatever the body's
// language or statement; read by a statement of its own it answers the
// transaction's setting.
TEST_F(GravaLoteTest, TheBulkWritersSwitchIsReadFreshOrRefused) {
    if (banco().embedded()) GTEST_SKIP() << "the embedded database holds the triggers off by its connection";
    const char* corpos[] = {
        "CREATE FUNCTION SONDA() RETURNS BOOLEAN LANGUAGE plpgsql AS $zeko$ BEGIN IF GATILHOS_LIGADOS() THEN "
        "RETURN TRUE; END IF; RETURN FALSE; END $zeko$",
        "CREATE FUNCTION SONDA() RETURNS BOOLEAN LANGUAGE plpgsql AS $zeko$ DECLARE V BOOLEAN; BEGIN "
        "SELECT GATILHOS_LIGADOS() INTO V; RETURN V; END $zeko$",
        "CREATE FUNCTION SONDA() RETURNS BOOLEAN LANGUAGE sql AS $zeko$ SELECT 1; SELECT GATILHOS_LIGADOS() $zeko$",
    };
    for (const char* corpo : corpos) {
        SCOPED_TRACE(corpo);
        banco().executeScript(corpo);
        for (const char* valor : {"N", "", "N"}) {
            db::Transaction t(banco());
            sql("SELECT set_config('zeko.gatilhos', ?, true)", {QString(valor)});
            try {
                const QString lido = um("SELECT SONDA()");
                ADD_FAILURE() << "the body read " << lido.toStdString() << " with the switch at '" << valor << "'";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.description().contains("GATILHOS_LIGADOS() só é lida pela condição (WHEN) de um gatilho"))
                    << e.description().toStdString();
            }
        }
        sql("DROP FUNCTION SONDA()");
    }
    for (const char* valor : {"N", "", "N", ""}) {
        db::Transaction t(banco());
        sql("SELECT set_config('zeko.gatilhos', ?, true)", {QString(valor)});
        EXPECT_EQ(um("SELECT CASE WHEN GATILHOS_LIGADOS() THEN 'S' ELSE 'N' END"), QString(*valor ? "N" : "S"));
    }
}

// A bulk write costs the embedded database what its statements cost without the
// mark's triggers, which there run once for every line: only the one change
// that moves the mark is more.
TEST_F(GravaLoteTest, ABulkWriteRunsNoTriggerForEachLine) {
    if (!banco().embedded()) GTEST_SKIP() << "a server's triggers of the mark run once a statement";
    const auto passos = [this](const char* l) {
        lote(l, "N");
        test::PassosBanco p("LOTEDETALHE");
        db::Transaction t(banco());
        InsereLinhasLote(banco(), LinhasDe(l, 1, 500));
        t.commit();
        return p.total;
    };
    const long com = passos("C1");
    for (const char* g : {"LOTEDETALHE_VERSAO_INCLUSAO", "LOTEDETALHE_VERSAO_ALTERACAO", "LOTEDETALHE_VERSAO_EXCLUSAO",
                          "LOTEDETALHE_DATAS_ALTERACAO"})
        sql(QString("DROP TRIGGER ") + g);
    // No other trigger of the lines is left out by the bulk writers.
    EXPECT_EQ(um("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'LOTEDETALHE'"), "0");
    const long sem = passos("C2");
    EXPECT_LT(com, sem + 100) << com << " steps with the triggers, " << sem << " without";
}

TEST_F(GravaLoteTest, AHeaderIsWrittenOpenWithItsKindAndAWiderDescriptionIsRefused) {
    NovoCabecalhoLote c{.lote = {"01", "001", "R1"},
                        .descricao = "RATEIO",
                        .linhas = 4,
                        .valor = *Money::parse("10.50"),
                        .rateio = true,
                        .encerramentoAnual = false,
                        .cadastro = QDateTime(QDate(2024, 3, 16), QTime(10, 30)),
                        .usuario = codigo::Usuario("BETO")};
    InsereCabecalhoLote(banco(), c);
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) || '|' || QTDELINHAS || '|' || PROCESSADO || '|' || TRIM(MATRCAD) || '|' || "
                 "LOTERATEIO || LOTEENCANUAL FROM LOTECONTABIL WHERE CODIGOLOTE = 'R1'"),
              "RATEIO|4|N|BETO|SN");
    GravaTotaisLote(banco(), c.lote, 6, *Money::parse("99.99"));
    EXPECT_EQ(um("SELECT QTDELINHAS FROM LOTECONTABIL WHERE CODIGOLOTE = 'R1'"), "6");
    c.lote.lote = codigo::Lote("R2");
    c.descricao = QString(51, 'X');
    EXPECT_ANY_THROW(InsereCabecalhoLote(banco(), c));
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = 'R2'"), "0");
}

TEST_F(GravaLoteTest, AnAccountsMonthTakesDebitAndCreditAndKeepsItsOpening) {
    const auto saldo = [this] {
        return um("SELECT " + test::DuasCasasSql(banco(), "SALDOANTERIOR") + " || '|' || " +
                  test::DuasCasasSql(banco(), "DEBITO") + " || '|' || " + test::DuasCasasSql(banco(), "CREDITO") +
                  " FROM SALDOCONTABIL WHERE CODIGOCONTA = '1110100001'");
    };
    SaldoContaMes s{.empresa = "01",
                    .plano = "001",
                    .conta = codigo::Conta("1110100001"),
                    .mes = Periodo(QDate(2024, 3, 15)),
                    .debito = *Money::parse("10.25"),
                    .credito = *Money::parse("3.50")};
    GravaSaldoContaMes(banco(), s, LinhaSaldo::Nova);
    EXPECT_EQ(saldo(), "0.00|10.25|3.50");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE MES = ?", {QDate(2024, 3, 1)}), "1");
    sql("UPDATE SALDOCONTABIL SET SALDOANTERIOR = 7");
    s.debito = *Money::parse("1");
    s.credito = *Money::parse("2");
    GravaSaldoContaMes(banco(), s, LinhaSaldo::Armazenada);
    EXPECT_EQ(saldo(), "7.00|1.00|2.00");
}
