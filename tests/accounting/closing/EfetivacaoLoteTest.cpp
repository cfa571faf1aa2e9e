#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/common/GravaLote.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "platform/db/Database.h"
#include "support/LinhasLidasServidor.h"
#include "support/OutraEstacao.h"
#include "support/PassosBanco.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

using namespace zeko;
using namespace zeko::accounting;

namespace {

struct Lanc {
    QString lote;
    QDate data;
    QString conta;
    Money valor;
    QString sinal;
};

struct Saldo {
    Money anterior, debito, credito;
    bool operator==(const Saldo&) const = default;
};
using Saldos = std::map<std::pair<QString, QDate>, Saldo>; // (account, month)

Money m(const char* t) { return *Money::parse(t); }

class EfetivacaoLoteTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sessao().EmpresaNomeAbrev = "ALFA";
    }
    // Every pair is one debit and one credit of the same amount on the same day.
    void lanca(const std::vector<Lanc>& ls, const char* encerramento = "N") {
        std::map<QString, int> linha;
        for (const Lanc& l : ls) {
            if (!linha.count(l.lote)) {
                linha[l.lote] = int(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {l.lote}).toInt());
                if (um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {l.lote}) == "0")
                    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO, "
                        "LOTEENCANUAL) VALUES ('01', '001', ?, 'LOTE', 'N', ?)",
                        {l.lote, encerramento});
            }
            sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
                "VALOR, SINAL) VALUES ('01', '001', ?, ?, ?, ?, ?, ?)",
                {l.lote, QString::number(++linha[l.lote]).rightJustified(5, '0'), l.conta, l.data, l.valor, l.sinal});
        }
    }
    void saldo(const QString& conta, const QDate& mes, const char* anterior, const char* debito = "0",
               const char* credito = "0", const char* plano = "001", const char* empresa = "01") {
        sql("INSERT INTO SALDOCONTABIL VALUES (?, ?, ?, ?, ?, ?, ?)",
            {empresa, plano, conta, mes, m(anterior), m(debito), m(credito)});
    }
    Saldos saldos(const QString& empresa = "01") {
        Saldos s;
        for (db::Recordset rs = banco().snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM "
                                                 "SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = '001'",
                                                 {empresa});
             !rs.eof(); rs.moveNext())
            s[{rs.field(0).toString().trimmed(), rs.field(1).toDate()}] = {rs.field(2).toMoney(), rs.field(3).toMoney(),
                                                                           rs.field(4).toMoney()};
        return s;
    }
    // The embedded database has no server call (the program's own statements there).
    bool noEmbutido(const QString& chamada) {
        if (!BancoEmbutido()) return false;
        EXPECT_TRUE(chamada.isEmpty());
        return true;
    }
    // No batch and no balance, for the next case of a test (each run writes
    // the same months of the calendar).
    void recomeca() {
        for (const char* t : {"SALDOCONTABIL", "LOTEDETALHE", "LOTECONTABIL", "CALECONTABIL"})
            sql(QString("DELETE FROM %1").arg(t));
    }
    QString processado(const QString& lote) {
        return um("SELECT PROCESSADO FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {lote});
    }
};

const QDate Mai(2025, 5, 1), Jun(2025, 6, 1);

TEST_F(EfetivacaoLoteTest, AMonthOfBatchesEqualsTheSumsOfItsLines) {
    // Amounts chosen so that adding them as binary fractions would show.
    const char* valores[] = {"0.10", "0.20", "1234.56", "99999.99", "0.01", "7.77", "0.30", "5000.05"};
    const QStringList contas{"1110000001", "1110000002", "2110000001", "2110000002"};
    std::vector<Lanc> ls;
    for (int lote = 1; lote <= 5; ++lote) {
        for (int par = 0; par < 6; ++par) {
            const Money v = m(valores[(lote * 3 + par) % 8]);
            const QDate dia(2025, 5, 1 + (lote + par) % 28);
            const QString b = QString("B%1").arg(lote);
            ls.push_back({b, dia, contas[(lote + par) % 4], v, "D"});
            ls.push_back({b, dia, contas[(lote + 2 * par + 1) % 4], v, "C"});
        }
    }
    lanca(ls);
    lanca({{"J1", QDate(2025, 6, 2), "1110000001", m("3"), "D"}, {"J1", QDate(2025, 6, 2), "2110000001", m("3"), "C"}});
    // Stored figures before the run: openings, earlier movement, a later month,
    // an all-zero row of another plan (removed) and of another company (kept).
    saldo("1110000001", Mai, "500.00");
    saldo("2110000001", Mai, "-120.35", "10.10", "0.05");
    saldo("1110000001", Jun, "77");
    saldo("1110000001", QDate(2025, 3, 1), "0", "0", "0", "002");
    saldo("1110000001", QDate(2025, 3, 1), "0", "0", "0", "001", "02");

    Saldos esperado = saldos();
    for (const Lanc& l : ls) {
        Saldo& s = esperado[{l.conta, Mai}];
        (l.sinal == "D" ? s.debito : s.credito) += l.valor;
    }
    QStringList progresso;
    // Another station sees the run's lock before every batch.
    auto outra = tdb.openAnother();
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "B1"}, true, [&](int n, int total, const QString& lote) {
        const QString dono =
            outra->snapshot("SELECT TRIM(CODIGOMATRICULA) FROM DOCBLOQUEIO WHERE CODIGOEMP = '01'").field(0).toString();
        progresso << QString("%1/%2 %3 %4").arg(n).arg(total).arg(lote, dono);
    });
    EXPECT_TRUE(r.avisos.vazio()) << r.avisos.textos().join("\n").toStdString();
    EXPECT_FALSE(r.ocupado);
    EXPECT_FALSE(r.interrompido);
    EXPECT_EQ(r.efetivados, (QStringList{"B1", "B2", "B3", "B4", "B5"}));
    EXPECT_EQ(progresso, (QStringList{"1/5 B1 ANA", "2/5 B2 ANA", "3/5 B3 ANA", "4/5 B4 ANA", "5/5 B5 ANA"}));
    EXPECT_EQ(saldos(), esperado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOPLANO = '002'"), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOEMP = '02'"), "1");
    EXPECT_EQ(processado("J1"), "N");
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'S' AND MATREFE = 'ANA            ' AND "
                 "TO_CHAR(EFETIVADO, 'SS') = '00'"),
              "5");
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM CALECONTABIL WHERE PERIODO = '202505'"), "1");

    // Rebuilt from the view, May holds exactly the effectuated lines (the
    // movement stored before without lines is not in it).
    std::map<QString, Saldo> linhasMaio;
    for (const Lanc& l : ls) (l.sinal == "D" ? linhasMaio[l.conta].debito : linhasMaio[l.conta].credito) += l.valor;
    for (const auto& [conta, s] : linhasMaio) {
        db::Recordset rs = banco().snapshot("SELECT SALDOANTERIOR, DEBITO, CREDITO FROM VIEWSALDOCONTABIL WHERE "
                                            "CODIGOEMP = '01' AND CODIGOCONTA = ? AND MES = '202505'",
                                            {conta});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ((Saldo{rs.field(0).toMoney(), rs.field(1).toMoney(), rs.field(2).toMoney()}), s);
    }
    // The view the closing reads carries each May closing balance into June,
    // and its month also compares as a number.
    for (const auto& [chave, s] : esperado) {
        if (chave.second != Mai) continue;
        SCOPED_TRACE(chave.first.toStdString());
        const Money fechamento = s.anterior + s.debito - s.credito;
        db::Recordset rs = banco().snapshot(
            "SELECT SALDOANTERIOR, DEBITO, CREDITO FROM VIEWSALDOCONTABIL WHERE CODIGOEMP = '01' AND "
            "CODIGOPLANO = '001' AND CODIGOCONTA = ? AND MES = '202506'",
            {chave.first});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toMoney(), fechamento);
        EXPECT_TRUE(rs.field(1).toMoney().isZero()); // June's batch is still open
    }
}

TEST_F(EfetivacaoLoteTest, LinesAddToTheRowOfTheirAccountCreatedWhenMissing) {
    const QDate d(2025, 5, 10);
    lanca({{"L", d, "1110000001", m("100"), "D"},
           {"L", d, "2110000001", m("60"), "C"},
           {"L", d, "1110000001", m("40"), "C"},
           {"L", d, "3110000001", m("25"), "D"},
           {"L", d, "3110000001", m("25"), "C"}});
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, false);
    EXPECT_EQ(r.efetivados, QStringList{"L"});
    const Saldos esperado{{{"1110000001", Mai}, {Money(), m("100"), m("40")}},
                          {{"2110000001", Mai}, {Money(), Money(), m("60")}},
                          // Equal debit and credit is not an all-zero row: it stays.
                          {{"3110000001", Mai}, {Money(), m("25"), m("25")}}};
    EXPECT_EQ(saldos(), esperado);
    // A batch effectuated meanwhile (a stale list) is never posted twice.
    const EfetivacaoDoLote outra = EfetivaLote({"01", "001", "L"});
    EXPECT_EQ(outra.desfecho, DesfechoLote::JaEfetivado);
    EXPECT_EQ(outra.avisos.textos(), QStringList{MsgLoteJaEfetivado});
    EXPECT_EQ(saldos(), esperado);
}

// Rows left all-zero since the last removal (by a closing or any other write;
// on a server the kept keys must have them whatever wrote them) go with the next
// batch's effectuation, by the server's call or the program's statements, and
// with an undo: every plan and month of the company, and nothing else.
TEST_F(EfetivacaoLoteTest, EveryAllZeroRowOfTheCompanyGoesWithTheNextBatchOrUndoAndNothingElse) {
    enum class Via {
        Mes,
        Lote,
        Desfaz
    };
    const struct {
        const char* nome;
        Via via;
        QStringList ficam; // besides the rows that are never all-zero
    } casos[] = {
        {"a month's run", Via::Mes, {"01 001 1110000001 2025-05 500.00/10.00/0.00", "01 001 2110000001 2025-05 0.00/0.00/10.00"}},
        {"one batch", Via::Lote, {"01 001 1110000001 2025-05 500.00/10.00/0.00", "01 001 2110000001 2025-05 0.00/0.00/10.00"}},
        // The batch's own credit row is all-zero once undone.
        {"an undo", Via::Desfaz, {"01 001 1110000001 2025-05 500.00/0.00/0.00"}},
    };
    auto linhas = [&] {
        QStringList out;
        for (db::Recordset rs = banco().snapshot("SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, "
                                                 "DEBITO, CREDITO FROM SALDOCONTABIL");
             !rs.eof(); rs.moveNext())
            out << QString("%1 %2 %3 %4 %5/%6/%7")
                       .arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                            rs.field(2).toString().trimmed(), rs.field(3).toDate().toString("yyyy-MM"),
                            rs.field(4).toMoney().toPlain(), rs.field(5).toMoney().toPlain(),
                            rs.field(6).toMoney().toPlain());
        out.sort();
        return out;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM SALDOCONTABIL");
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        const QDate d(2025, 5, 10);
        lanca({{"L", d, "1110000001", m("10"), "D"}, {"L", d, "2110000001", m("10"), "C"}});
        saldo("1110000001", Mai, "500");
        if (c.via == Via::Desfaz) {
            ASSERT_EQ(EfetivaLotes({"01", "001", "L"}, false).efetivados, QStringList{"L"});
        }
        // Written all-zero, in other months and plans.
        saldo("1110000002", Jun, "0");
        saldo("1110000001", QDate(2024, 3, 1), "0", "0", "0", "002");
        // Made all-zero by an update.
        saldo("2110000002", QDate(2020, 1, 1), "4", "1", "5");
        sql("UPDATE SALDOCONTABIL SET SALDOANTERIOR = 0, DEBITO = 0, CREDITO = 0 WHERE CODIGOCONTA = '2110000002'");
        // Made all-zero, then an amount again: stays.
        saldo("3110000001", QDate(2025, 3, 1), "0");
        sql("UPDATE SALDOCONTABIL SET DEBITO = 7 WHERE CODIGOCONTA = '3110000001'");
        // Never all-zero, and another company's all-zero row: they stay.
        saldo("3110000002", QDate(2025, 3, 1), "0", "3", "3");
        saldo("1110000001", Mai, "0", "0", "0", "001", "02");
        switch (c.via) {
        case Via::Mes: EXPECT_EQ(EfetivaLotes({"01", "001", "L"}, true).efetivados, QStringList{"L"}); break;
        case Via::Lote: {
            const EfetivacaoDoLote e = EfetivaLote({"01", "001", "L"});
            EXPECT_EQ(e.desfecho, DesfechoLote::Efetivado) << e.avisos.textos().join("\n").toStdString();
            break;
        }
        case Via::Desfaz:
            EXPECT_EQ(DesfazEfetivacao({"01", "001", "L"}).desfecho, DesfechoDesfaz::Desfeito);
            break;
        }
        QStringList esperado = c.ficam;
        esperado << "01 001 3110000001 2025-03 0.00/7.00/0.00"
                 << "01 001 3110000002 2025-03 0.00/3.00/3.00"
                 << "02 001 1110000001 2025-05 0.00/0.00/0.00";
        esperado.sort();
        EXPECT_EQ(linhas().join('\n').toStdString(), esperado.join('\n').toStdString());
    }
}

// On a server the removal reads the kept keys: a row another station is making
// all-zero while a removal runs, under a key kept from before, is not lost to it
// (the removal waits for the station and reads the row as committed).
TEST_F(EfetivacaoLoteTest, ARowMadeAllZeroByAnotherStationDuringTheRemovalIsRemoved) {
    if (BancoEmbutido()) GTEST_SKIP() << "o banco embutido tem um só escritor";
    saldo("3110000001", Mai, "0");
    sql("UPDATE SALDOCONTABIL SET DEBITO = 7 WHERE CODIGOCONTA = '3110000001'");
    std::atomic<bool> escrito{false};
    std::thread estacao([&] {
        auto db = tdb.openAnother(5000);
        db->beginTrans();
        db->execute("UPDATE SALDOCONTABIL SET DEBITO = 0 WHERE CODIGOCONTA = '3110000001'");
        escrito = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        db->commitTrans();
    });
    auto outra = tdb.openAnother(5000);
    while (!escrito) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NO_THROW(outra->execute(ApagaSaldosZeradosSql(), {"01"}));
    estacao.join();
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
}

TEST_F(EfetivacaoLoteTest, AMonthRunStopsAtTheFirstRefusedBatch) {
    const QDate d(2025, 5, 10);
    lanca({{"B1", d, "1110000001", m("10"), "D"}, {"B1", d, "2110000001", m("10"), "C"}, {"B2", d, "1110000001", m("10"), "D"}, {"B2", d, "2110000001", m("9"), "C"}, {"B3", d, "1110000001", m("10"), "D"}, {"B3", d, "2110000001", m("10"), "C"}});
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "B1"}, true);
    EXPECT_EQ(r.efetivados, QStringList{"B1"});
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.loteInterrompido, "B2");
    EXPECT_EQ(r.avisos.textos(), (QStringList{QString::fromUtf8("Saldos Períodicos com diferença \n\r10/05/2025 = 1,00\n\r "
                                                                "Verifique."),
                                              QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. "
                                                                "Crédito : 9 , e Débitos : 10.")}));
    EXPECT_EQ(processado("B1") + processado("B2") + processado("B3"), "SNN");
    EXPECT_EQ(um("SELECT DEBITO FROM SALDOCONTABIL WHERE CODIGOCONTA = '1110000001'"), "10");
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(EfetivacaoLoteTest, AMonthRunEndsWhereTheNextMonthBegins) {
    lanca({{"M2", QDate(2025, 5, 20), "1110000001", m("1"), "D"}, {"M2", QDate(2025, 5, 20), "2110000001", m("1"), "C"}, {"J1", QDate(2025, 6, 1), "1110000001", m("2"), "D"}, {"J1", QDate(2025, 6, 1), "2110000001", m("2"), "C"}, {"M1", QDate(2025, 5, 2), "1110000001", m("3"), "D"}, {"M1", QDate(2025, 5, 2), "2110000001", m("3"), "C"}});
    const auto lista = LotesAEfetivar("01", "001");
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].codigo + lista[1].codigo + lista[2].codigo, "M1M2J1");
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "M1"}, true);
    EXPECT_EQ(r.efetivados, (QStringList{"M1", "M2"}));
    EXPECT_FALSE(r.interrompido);
    EXPECT_EQ(processado("J1"), "N");
    EXPECT_TRUE(r.avisos.vazio());
    const auto efetivados = LotesEfetivados("01", "001");
    ASSERT_EQ(efetivados.size(), 2u);
    EXPECT_EQ(efetivados[0].codigo, "M2"); // newest month first, then code descending
    EXPECT_TRUE(LotesEfetivados("01", "001", Jun).empty());
}

TEST_F(EfetivacaoLoteTest, AFailureInsideABatchLeavesItOpenAndEveryBalanceAsBefore) {
    const QDate d(2025, 5, 10);
    saldo("1110000001", Mai, "500", "1", "2");
    lanca({{"B1", d, "1110000001", m("10"), "D"}, {"B1", d, "2110000001", m("10"), "C"}, {"B2", d, "1110000001", m("7"), "D"}, {"B2", d, "2110000001", m("4"), "C"}, {"B2", d, "3110000001", m("3"), "C"}, {"B3", d, "1110000001", m("1"), "D"}, {"B3", d, "2110000001", m("1"), "C"}});
    // The third account of B2 is refused after the first two were written.
    gatilho("CREATE TRIGGER FALHA_SALDO BEFORE INSERT ON SALDOCONTABIL WHEN NEW.CODIGOCONTA = '3110000001' "
            "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END");
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "B1"}, true);
    const Saldos depoisB1 = [&] {
        Saldos s;
        s[{"1110000001", Mai}] = {m("500"), m("11"), m("2")};
        s[{"2110000001", Mai}] = {Money(), Money(), m("10")};
        return s;
    }();
    EXPECT_EQ(r.efetivados, QStringList{"B1"});
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.loteInterrompido, "B2");
    EXPECT_EQ(processado("B1") + processado("B2") + processado("B3"), "SNN");
    EXPECT_EQ(saldos(), depoisB1);
    ASSERT_EQ(r.avisos.textos().size(), 1);
    EXPECT_TRUE(r.avisos.textos()[0].contains("falha provocada"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    EXPECT_EQ(um("SELECT EFETIVADO IS NULL FROM LOTECONTABIL WHERE CODIGOLOTE = 'B2'"), "1");
}

TEST_F(EfetivacaoLoteTest, AnotherStationsLockRefusesTheRunAndStays) {
    const QDate d(2025, 5, 10);
    lanca({{"L", d, "1110000001", m("10"), "D"}, {"L", d, "2110000001", m("10"), "C"}});
    auto outra = tdb.openAnother();
    outra->execute("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL       ', 'FECHAMENTO          ', "
                   "'BIA            ')");
    ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, false);
    EXPECT_TRUE(r.ocupado);
    EXPECT_TRUE(r.efetivados.isEmpty());
    EXPECT_EQ(r.avisos.textos(), QStringList{MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: BIA")});
    EXPECT_EQ(processado("L"), "N");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
    EXPECT_EQ(um("SELECT TRIM(CODIGOMATRICULA) FROM DOCBLOQUEIO"), "BIA");
    // Once the other station lets go, the run goes through.
    outra->execute("DELETE FROM DOCBLOQUEIO");
    r = EfetivaLotes({"01", "001", "L"}, false);
    EXPECT_EQ(r.efetivados, QStringList{"L"});
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(EfetivacaoLoteTest, BalancesBeforeTheAnnualClosingLeaveItsBatchOut) {
    const QDate dez(2025, 12, 1), fim(2025, 12, 31);
    saldo("3110000001", dez, "100", "20", "0");
    saldo("2110000001", dez, "-100", "0", "20");
    lanca({{"E", fim, "3110000001", m("120"), "C"}, {"E", fim, "2110000001", m("120"), "D"}}, "S");
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S'");
    sql("UPDATE SALDOCONTABIL SET CREDITO = 120 WHERE CODIGOCONTA = '3110000001'");
    sql("UPDATE SALDOCONTABIL SET DEBITO = 120 WHERE CODIGOCONTA = '2110000001'");
    EXPECT_EQ(um("SELECT SaldoAtual FROM VIEWSALDOANTENC WHERE CODIGOCONTA = '3110000001' AND MES = '202512'"), "120");
    EXPECT_EQ(um("SELECT SaldoAtual FROM VIEWSALDOANTENC WHERE CODIGOCONTA = '2110000001' AND MES = '202512'"), "-120");
    EXPECT_EQ(um("SELECT " + test::DuasCasasSql(banco(), "SALDOANTERIOR") + " || '|' || " +
                 test::DuasCasasSql(banco(), "DEBITO") + " || '|' || " + test::DuasCasasSql(banco(), "CREDITO") +
                 " FROM VIEWSALDOANTENCDET WHERE CODIGOCONTA = '3110000001' AND MES = '202512'"),
              "100.00|20.00|0.00");
    // After the closing batch the result account is zero.
    EXPECT_EQ(um("SELECT SALDOANTERIOR FROM VIEWSALDOCONTABIL WHERE CODIGOCONTA = '3110000001' AND MES = '202601'"),
              "0");
}

} // namespace

// Lines another station typed between the check and the write: under the write
// lock the batch must still balance and lie in one month, or nothing is posted.
TEST_F(EfetivacaoLoteTest, LinesTypedAfterTheCheckAreReadAgainUnderTheWriteLock) {
    const QDate d(2025, 5, 10);
    struct Caso {
        const char* nome;
        std::vector<Lanc> linhas;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"a debit without its credit",
         {{"U", d, "1110000001", m("10"), "D"}, {"U", d, "2110000001", m("10"), "C"}, {"U", d, "1110000001", m("7.5"), "D"}},
         QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : 10 , e Débitos : "
                           "17,5.")},
        {"a pair in the next month",
         {{"V", d, "1110000001", m("10"), "D"}, {"V", d, "2110000001", m("10"), "C"}, {"V", d.addMonths(1), "1110000001", m("5"), "D"}, {"V", d.addMonths(1), "2110000001", m("5"), "C"}},
         QString::fromUtf8("Existem lançamentos com datas fora do mês ou ano previsto.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lanca(c.linhas);
        const QString lote = c.linhas.front().lote;
        const EfetivacaoDoLote r = EfetivaLote(ContextoLote{"01", "001", codigo::Lote(lote)});
        EXPECT_EQ(r.desfecho, DesfechoLote::Recusado);
        EXPECT_EQ(r.avisos.textos(), QStringList{c.mensagem});
        EXPECT_EQ(um("SELECT PROCESSADO FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {lote}), "N");
        EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
    }
}

// On a server one call checks and posts a batch; a batch it would refuse, also
// once the header is marked (a month closed or a closing begun since the
// check), it leaves as it was, header and balances, for the program's
// statements to say why.
TEST_F(EfetivacaoLoteTest, TheServersCallPostsABatchOrLeavesItAsItWas) {
    const QString chamada = ChamadaEfetivaLoteNoServidor();
    if (noEmbutido(chamada)) return;
    const QDate d(2025, 5, 10);
    lanca({{"OK", d, "1110000001", m("10"), "D"}, {"OK", d, "2110000001", m("10"), "C"}, {"DIF", d, "1110000001", m("10"), "D"}, {"DIF", d, "2110000001", m("9"), "C"}});
    saldo("1110000001", Mai, "5");
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL) VALUES ('01', '2025-05-01 00:00:00', '001')");
    auto chama = [&](const QString& lote, const QString& proximo = "") {
        return banco()
            .snapshot(chamada, {"01", "001", lote, "TESTE          ", PreencheChave(ProcessoSaldoContabil, 20),
                                PreencheChave(ParametroFechamento, 20), MaiorValorColuna.toPlain(2), proximo})
            .field(0)
            .toInt();
    };
    auto cabecalho = [&](const QString& lote) {
        return um("SELECT PROCESSADO || '|' || COALESCE(MATREFE, '-') || '|' || COALESCE(TO_CHAR(EFETIVADO, "
                  "'YYYY'), '-') || '|' || COALESCE(CAST(QTDELINHAS AS VARCHAR(10)), '-') FROM LOTECONTABIL WHERE CODIGOLOTE = ?",
                  {lote});
    };
    const Saldos antes = saldos();
    const struct {
        const char* nome;
        const char* lote;
        const char* antes; // what the other stations did since the check
    } recusas[] = {
        {"debits and credits differ", "DIF", ""},
        {"the month closed", "OK", "UPDATE PARAMCONTABIL SET MESATUAL = '2025-06-01 00:00:00'"},
        {"the closing begun", "OK",
         "INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'FECHAMENTO', 'BIA')"},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.nome);
        if (*c.antes) sql(c.antes);
        EXPECT_EQ(chama(c.lote), 0);
        EXPECT_EQ(cabecalho(c.lote), "N|-|-|-");
        EXPECT_EQ(saldos(), antes);
        sql("DELETE FROM DOCBLOQUEIO");
        sql("UPDATE PARAMCONTABIL SET MESATUAL = '2025-05-01 00:00:00'");
    }
    EXPECT_EQ(chama("OK", "DIF"), 1); // and the batch the run takes next is still open
    EXPECT_EQ(cabecalho("OK"), "S|TESTE|" + QString::number(ObtemDataHoraServidor().date().year()) + "|2");
    Saldos depois = antes;
    depois[{"1110000001", Mai}].debito = m("10");
    depois[{"2110000001", Mai}].credito = m("10");
    EXPECT_EQ(saldos(), depois);
    EXPECT_EQ(chama("OK"), 0); // already effectuated: the program's message
    lanca({{"OK2", d, "1110000001", m("5"), "D"}, {"OK2", d, "2110000001", m("5"), "C"}});
    EXPECT_EQ(chama("OK2", "OK"), 2); // the one given next is no longer open
}

// On a server one call takes a run of batches: each one still open effectuated
// whole and committed on its own, one no longer open passed by, and the run
// stopped before the first it would refuse or that fails, nothing of that one
// written and nothing after it taken.
TEST_F(EfetivacaoLoteTest, TheServersCallOfARunKeepsTheBatchesBeforeTheOneItStopsAt) {
    if (noEmbutido(ChamadaEfetivaLotesNoServidor())) return;
    const QDate d(2025, 5, 10);
    auto par = [&](const char* lote, const char* debito, const char* credito, const char* conta = "2110000001") {
        lanca({{lote, d, "1110000001", m(debito), "D"}, {lote, d, conta, m(credito), "C"}});
    };
    auto chama = [&](const QStringList& lotes) {
        std::vector<codigo::Lote> codigos;
        for (const QString& l : lotes) codigos.emplace_back(l);
        return EfetivaLotesNoServidor({.empresa = "01", .plano = "001", .lotes = codigos, .matricula = "TESTE"})
            .value_or("<sem procedimento>");
    };
    auto estados = [&](const QStringList& lotes) {
        QString e;
        for (const QString& l : lotes) e += processado(l);
        return e;
    };
    par("A", "1", "1");
    par("B", "2", "2");
    par("C", "4", "4");
    par("D", "8", "7");   // refused: debits and credits differ
    par("E", "16", "16"); // after the refused one: not taken
    par("F", "32", "32", "3110000001");
    par("G", "64", "64");
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'B'"); // another station's since the list
    EXPECT_EQ(chama({"A", "B", "C", "D", "E"}), "EFE");
    EXPECT_EQ(estados({"A", "B", "C", "D", "E"}), "SSSNN");
    Saldos esperado;
    esperado[{"1110000001", Mai}] = {Money(), m("5"), Money()};
    esperado[{"2110000001", Mai}] = {Money(), Money(), m("5")};
    EXPECT_EQ(saldos(), esperado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOLOTE = 'D' AND EFETIVADO IS NULL AND MATREFE IS NULL"),
              "1");
    // Each batch its own transaction.
    EXPECT_EQ(um("SELECT COUNT(DISTINCT CAST(CAST(xmin AS TEXT) AS BIGINT)) FROM LOTECONTABIL WHERE CODIGOLOTE IN ('A', 'C')"), "2");

    // A batch that fails (a row the server refuses to write) stops the run there, the ones before it kept.
    gatilho("CREATE TRIGGER FALHA_SALDO BEFORE INSERT ON SALDOCONTABIL WHEN NEW.CODIGOCONTA = '3110000001' "
            "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END");
    EXPECT_EQ(chama({"E", "F", "G"}), "E");
    EXPECT_EQ(estados({"E", "F", "G"}), "SNN");
    esperado[{"1110000001", Mai}].debito = m("21");
    esperado[{"2110000001", Mai}].credito = m("21");
    EXPECT_EQ(saldos(), esperado);
    // Refused or failing first, the call took nothing.
    EXPECT_EQ(chama({"D", "G"}), "");
    EXPECT_THROW(chama({"F", "G"}), db::DbError);
    EXPECT_EQ(estados({"D", "F", "G"}), "NNN");
    EXPECT_EQ(saldos(), esperado);
}

// A month run takes every batch of the month in the list's order, however many
// (on a server they go in runs of one call), each told to the progress.
TEST_F(EfetivacaoLoteTest, AMonthRunOfManyBatchesTakesEachInTheListsOrder) {
    QStringList lotes;
    for (int i = 70; i >= 1; --i) {
        const QString lote = QString("L%1").arg(i, 2, 10, QChar('0'));
        lanca({{lote, QDate(2025, 5, 1 + i % 28), "1110000001", m("1"), "D"},
               {lote, QDate(2025, 5, 1 + i % 28), "2110000001", m("1"), "C"}});
        lotes.prepend(lote);
    }
    lanca({{"J1", QDate(2025, 6, 2), "1110000001", m("5"), "D"}, {"J1", QDate(2025, 6, 2), "2110000001", m("5"), "C"}});
    // Another station took one of them after the list was read.
    QStringList vistos;
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L05"}, true, [&](int n, int total, const QString& lote) {
        if (n == 1) sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'L40'");
        vistos << QString("%1/%2 %3").arg(n).arg(total).arg(lote);
    });
    QStringList esperados{"L05"};
    for (const QString& l : lotes)
        if (l != "L05" && l != "L40") esperados << l;
    EXPECT_EQ(r.efetivados, esperados);
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(r.avisos.vazio());
    ASSERT_EQ(vistos.size(), esperados.size());
    EXPECT_EQ(vistos.front(), "1/70 L05");
    EXPECT_EQ(vistos.back(), "69/70 L70");
    EXPECT_EQ(processado("J1"), "N");
    EXPECT_EQ(um("SELECT DEBITO FROM SALDOCONTABIL WHERE CODIGOCONTA = '1110000001'"), "69");
}

// A month run from the open list as the window showed it: what changed since
// the list was read is seen as a fresh read would see it. A batch of the month
// typed since joins the run, one effectuated since is passed by, and an
// earlier month's batch still open at the list's top ends the run at the
// selected batch.
TEST_F(EfetivacaoLoteTest, AMonthRunFromTheShownListSeesWhatChangedSince) {
    auto par = [](const QString& lote, const QDate& d) {
        return std::vector<Lanc>{{lote, d, "1110000001", m("1"), "D"}, {lote, d, "2110000001", m("1"), "C"}};
    };
    struct Caso {
        const char* nome;
        bool abrilAberto;
        QStringList efetivados;
        const char* estados; // A1 M1 M2 M3 M4 J1
    };
    const Caso casos[] = {
        {"abril efetivado", false, {"M1", "M3", "M4"}, "SSSSSN"},
        {"abril aberto", true, {"M1"}, "NSSNNN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        for (const auto& [lote, d] : std::vector<std::pair<QString, QDate>>{
                 {"A1", QDate(2025, 4, 8)}, {"M1", QDate(2025, 5, 2)}, {"M2", QDate(2025, 5, 9)}, {"M3", QDate(2025, 5, 30)}, {"J1", QDate(2025, 6, 3)}})
            lanca(par(lote, d));
        if (!c.abrilAberto) sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'A1'");
        const std::vector<LoteListado> mostrados = LotesAEfetivar("01", "001");
        // Since the list was read: M2 effectuated by another station, M4 typed.
        sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE = 'M2'");
        lanca(par("M4", QDate(2025, 5, 20)));
        const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "M1"}, true, {}, &mostrados);
        EXPECT_EQ(r.efetivados, c.efetivados);
        EXPECT_FALSE(r.interrompido);
        QString estados;
        for (const char* l : {"A1", "M1", "M2", "M3", "M4", "J1"}) estados += processado(l);
        EXPECT_EQ(estados, c.estados);
    }
}

// Each list holds the batches of its state that have lines, each with its
// earliest day; one whose lines have no day is listed without one; a header
// without lines is not listed.
TEST_F(EfetivacaoLoteTest, TheListsHoldEveryBatchWithLinesAndItsEarliestDay) {
    lanca({{"C1", QDate(2025, 5, 12), "1110000001", m("3"), "D"}, {"C1", QDate(2025, 5, 3), "2110000001", m("3"), "C"}, {"C3", Mai, "1110000001", m("2"), "D"}, {"C3", Mai, "2110000001", m("2"), "C"}, {"E1", QDate(2025, 4, 7), "1110000001", m("1"), "D"}, {"E1", QDate(2025, 4, 7), "2110000001", m("1"), "C"}, {"E3", Mai, "1110000001", m("1"), "D"}, {"E3", Mai, "2110000001", m("1"), "C"}});
    sql("UPDATE LOTEDETALHE SET DATALANCAMENTO = NULL WHERE CODIGOLOTE IN ('C3', 'E3')");
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '001', 'C2', 'N'), "
        "('01', '001', 'E2', 'S')");
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S' WHERE CODIGOLOTE IN ('E1', 'E3')");
    auto mostra = [](const std::vector<LoteListado>& lista) {
        QStringList s;
        for (const LoteListado& l : lista)
            s << l.codigo.trimmed() + " " + (l.inicio.isValid() ? l.inicio.toString("yyyy-MM-dd") : "-");
        std::sort(s.begin(), s.end());
        return s;
    };
    EXPECT_EQ(mostra(LotesAEfetivar("01", "001")), (QStringList{"C1 2025-05-03", "C3 -"}));
    EXPECT_EQ(mostra(LotesEfetivados("01", "001", QDate())), (QStringList{"E1 2025-04-07", "E3 -"}));
}

// A month run from the shown list reads the open batches of the month it
// posts, not the other months': its reads of the list do the same work with
// one later month of open batches as with two years of them.
TEST_F(EfetivacaoLoteTest, AMonthRunReadsTheOpenBatchesOfItsMonthOnly) {
    if (!BancoEmbutido()) GTEST_SKIP() << "os passos são os do banco embutido";
    std::vector<long> passos;
    for (const int meses : {1, 24}) {
        SCOPED_TRACE(meses);
        recomeca();
        for (const char* lote : {"M1", "M2"})
            lanca({{lote, QDate(2025, 5, 12), "1110000001", m("3"), "D"},
                   {lote, QDate(2025, 5, 12), "2110000001", m("3"), "C"}});
        // Three open batches of two lines in each month after May.
        const QString lotes = "WITH RECURSIVE K(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM K WHERE K < ?) ";
        sql(lotes + "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) "
                    "SELECT '01', '001', 'F' || K, 'N' FROM K",
            {3 * meses});
        sql(lotes + ", S(S) AS (SELECT 'D' UNION ALL SELECT 'C') "
                    "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                    "DATALANCAMENTO, VALOR, SINAL) SELECT '01', '001', 'F' || K, CASE S WHEN 'D' THEN '00001' ELSE "
                    "'00002' END, CASE S WHEN 'D' THEN '1110000001' ELSE '2110000001' END, "
                    "date('2025-06-10', '+' || ((K - 1) / 3) || ' months') || ' 00:00:00', 5, S FROM K, S",
            {3 * meses});
        const std::vector<LoteListado> mostrados = LotesAEfetivar("01", "001");
        ASSERT_EQ(mostrados.size(), size_t(2 + 3 * meses));
        test::PassosBanco medida("FROM LOTECONTABIL H WHERE");
        EXPECT_EQ(EfetivaLotes({"01", "001", "M1"}, true, {}, &mostrados).efetivados, (QStringList{"M1", "M2"}));
        passos.push_back(medida.total);
    }
    EXPECT_GT(passos[0], 0);
    EXPECT_EQ(passos[0], passos[1]);
}

// A month closed after its lines were typed takes no posting: the batch is
// refused inside the write and stays open, every balance as it was.
TEST_F(EfetivacaoLoteTest, ABatchInAClosedMonthIsRefusedInsideTheWrite) {
    const QDate d(2025, 5, 10);
    const struct {
        const char* nome;
        const char* parametros;
    } casos[] = {
        {"month closed", "'2025-06-01 00:00:00', NULL"},
        {"imports closed up to the line's day", "'2025-05-01 00:00:00', '2025-05-10 00:00:00'"},
    };
    lanca({{"F", d, "1110000001", m("10"), "D"}, {"F", d, "2110000001", m("10"), "C"}});
    saldo("1110000001", Mai, "5");
    const Saldos antes = saldos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM PARAMCONTABIL");
        sql(QString("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) VALUES ('01', %1, "
                    "'001')")
                .arg(QLatin1String(c.parametros)));
        const EfetivacaoDoLote r = EfetivaLote({"01", "001", "F"});
        EXPECT_EQ(r.desfecho, DesfechoLote::Recusado);
        EXPECT_EQ(r.avisos.textos(), QStringList{QString::fromUtf8("Data inválida, Período Fechado. Verifique e corrija.")});
        EXPECT_EQ(processado("F"), "N");
        EXPECT_EQ(saldos(), antes);
    }
    // The month open again: posted.
    sql("UPDATE PARAMCONTABIL SET MESATUAL = '2025-05-01 00:00:00', MESfechamentoImp = '2025-04-30 00:00:00'");
    EXPECT_EQ(EfetivaLote({"01", "001", "F"}).desfecho, DesfechoLote::Efetivado);
    EXPECT_EQ(processado("F"), "S");
}

// Another station starts a long write once the run holds its lock and keeps the
// database past the busy time-out: the run says the record is locked, posts
// nothing and reports no batch done; its own lock row, which it could not
// remove either, names its holder until it is removed.
TEST_F(EfetivacaoLoteTest, DatabaseLockedPastTheTimeOutMidRunIsTheRecordLockedMessage) {
    const QDate d(2025, 5, 10);
    lanca({{"L", d, "1110000001", m("10"), "D"}, {"L", d, "2110000001", m("10"), "C"}});
    auto outra = tdb.openAnother();
    const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, false, [&](int, int, const QString&) {
        outra->beginTrans();
        outra->execute("UPDATE Empresa SET Nome = Nome");
    });
    outra->rollback();
    EXPECT_TRUE(r.efetivados.isEmpty());
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.avisos.textos(), (QStringList{MsgRegistroBloqueado, MsgRegistroBloqueado}));
    EXPECT_EQ(processado("L"), "N");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
    EXPECT_EQ(um("SELECT TRIM(CODIGOMATRICULA) FROM DOCBLOQUEIO"), "ANA");
    Avisos liberacao;
    EXPECT_FALSE(LiberaBloqueioProcesso("01", ProcessoSaldoContabil, ParametroEfetivacao, liberacao));
    EXPECT_EQ(EfetivaLotes({"01", "001", "L"}, false).efetivados, QStringList{"L"});
}

// A month run and the undo of its batch read the rows they change, not the
// company's earlier years: the database does the same work with one year of
// monthly balances before the batch's month and with ten (among them all-zero
// rows of other months and plans, removed by both either way), and the undo
// the same with one and ten years of effectuated batches before it.
TEST_F(EfetivacaoLoteTest, ABatchDoesTheSameWorkWhateverTheYearsBeforeIt) {
    std::vector<long> efetivacao, desfazer;
    for (const int anos : {1, 10}) {
        SCOPED_TRACE(anos);
        recomeca();
        // Twenty accounts each month, chained as the closing writes them, and
        // May's openings carried.
        const QString meses = "WITH RECURSIVE K(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM K WHERE K < ?) ";
        sql(meses + ", C(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM C WHERE N < 20) "
                    "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                    "CREDITO) SELECT '01', '001', CASE N WHEN 1 THEN '1110000001' WHEN 2 THEN '2110000001' ELSE "
                    "'31100000' || printf('%02d', N) END, date('2025-06-01', '-' || K || ' months') || ' 00:00:00', "
                    "K * 10 + N, CASE WHEN K = 1 THEN 0 ELSE N END, CASE WHEN K = 1 THEN 0 ELSE 2 * N END FROM K, C",
            {12 * anos + 1});
        saldo("1110000001", QDate(2024, 3, 1), "0", "0", "0", "002");
        saldo("1110000002", QDate(2025, 2, 1), "0");
        const QDate d(2025, 5, 10);
        lanca({{"L", d, "1110000001", m("10"), "D"}, {"L", d, "2110000001", m("10"), "C"}});
        auto medida = std::make_unique<test::PassosBanco>();
        EXPECT_EQ(EfetivaLotes({"01", "001", "L"}, true).efetivados, QStringList{"L"});
        efetivacao.push_back(medida->total);
        // An effectuated batch of two lines in each month before.
        sql(meses + "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) "
                    "SELECT '01', '001', 'H' || K, 'S' FROM K",
            {12 * anos});
        sql(meses + ", S(S) AS (SELECT 'D' UNION ALL SELECT 'C') "
                    "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                    "DATALANCAMENTO, VALOR, SINAL) SELECT '01', '001', 'H' || K, CASE S WHEN 'D' THEN '00001' ELSE "
                    "'00002' END, CASE S WHEN 'D' THEN '1110000001' ELSE '2110000001' END, "
                    "date('2025-05-10', '-' || K || ' months') || ' 00:00:00', 5, S FROM K, S",
            {12 * anos});
        medida.reset();
        medida = std::make_unique<test::PassosBanco>();
        EXPECT_EQ(DesfazEfetivacao({"01", "001", "L"}).desfecho, DesfechoDesfaz::Desfeito);
        desfazer.push_back(medida->total);
        medida.reset();
        EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0"),
                  "0");
        EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), QString::number(20 * (12 * anos + 1)));
        EXPECT_EQ(um("SELECT DEBITO || '/' || CREDITO FROM SALDOCONTABIL WHERE CODIGOCONTA = '1110000001' AND "
                     "MES = '2025-05-01 00:00:00'"),
                  "0/0");
    }
    EXPECT_GT(efetivacao[0], 0);
    EXPECT_EQ(efetivacao[0], efetivacao[1]);
    EXPECT_GT(desfazer[0], 0);
    EXPECT_EQ(desfazer[0], desfazer[1]);
}

namespace {

// `n` batches of two lines on `dia` (codes `prefixo` and a number), open ('N') or effectuated ('S'); the
// credit on `diaCredito` when given (a batch of two months).
void lotesDeDuasLinhas(const QString& prefixo, int n, const QDate& dia, const char* processado,
                       const QDate& diaCredito = {}) {
    for (int de = 1; de <= n; de += 200) {
        QStringList valores;
        db::Params p;
        for (int l = de; l < de + 200 && l <= n; ++l) {
            valores << "('01', '001', ?, ?)";
            p.insert(p.end(), {prefixo + QString::number(l), processado});
        }
        banco().execute(
            "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES " + valores.join(", "), p);
    }
    for (const auto& [linha, conta, sinal] : {std::tuple{"00001", "1110000001", "D"}, {"00002", "2110000001", "C"}})
        banco().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                        "DATALANCAMENTO, VALOR, SINAL) SELECT CODIGOEMP, CODIGOPLANO, CODIGOLOTE, ?, ?, ?, 5, ? FROM "
                        "LOTECONTABIL WHERE CODIGOLOTE LIKE ?",
                        {linha, conta, *sinal == 'C' && diaCredito.isValid() ? diaCredito : dia, sinal, prefixo + "%"});
}

// `n` balance rows of the four months before May, then 100 of May, in that
// order, as the months' effectuations write them.
void saldosAntesDeMaio(int n) {
    const QString contas = "WITH RECURSIVE K(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM K WHERE K < ?) "
                           "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                           "CREDITO) SELECT '01', '001', ";
    for (int mes = 1; mes <= 4; ++mes)
        banco().execute(contas + "'3' || CAST(K + 100000000 AS VARCHAR(9)), ?, 1, 1, 1 FROM K", {n / 4, QDate(2025, mes, 1)});
    banco().execute(contas + "'4' || CAST(K + 100000000 AS VARCHAR(9)), ?, 1, 1, 1 FROM K", {100, Mai});
}

// What the database read while `faz` ran: the virtual machine's steps of the
// statements that hold `trecho` (all of them without it) on the embedded
// database; on a server the rows its scans handed out of the batch tables.
long long lido(const std::function<void()>& faz, const char* trecho = nullptr) {
    if (BancoEmbutido()) {
        test::PassosBanco passos(trecho);
        faz();
        return passos.total;
    }
    const QStringList tabelas{"LOTECONTABIL", "LOTEDETALHE", "SALDOCONTABIL"};
    // The rows an earlier round deleted are swept first: the planner reads an
    // index's ends past dead entries, which would count here as the rule's.
    for (const QString& t : tabelas) banco().execute("VACUUM ANALYZE " + t);
    const long long antes = test::LinhasLidasNoServidor(tabelas, true);
    faz();
    return test::LinhasLidasNoServidor(tabelas, true) - antes;
}

} // namespace

// Whether an open batch has a line in the month before (asked once the
// company has balances) reads as much whichever side is large, the year's open
// batches (of later months or of months before the month before) or the month
// before full of effectuated lines, and when both grow at once with the month's
// own batches; nor does it grow with open batches of two months kept from past
// years, or with the balances of the months before. The program's check and the
// server's rule read as much with 1,000 such batches or rows as with 300: they
// read the headers' dates of their lines by company, state and date, those of
// several months by their latest date, and the month's balances by one probe.
// They probed every open batch (14-20 s a month of 417 batches with the year
// open at 1,000,000 lines), then walked the smaller side (31 ms a batch in
// February with the year open ahead); the headers of several months were read
// from the company's first (1.5 s a month with 5,000 of them), and a server
// walked the earlier months' balances up to the month's (0.3-1 ms a batch).
TEST_F(EfetivacaoLoteTest, TheMonthRuleReadsAsMuchWhicheverSideIsLarge) {
    struct Lotes {
        const char* prefixo;
        bool cresce; // n batches, else one
        QDate dia;
        const char* processado;
        QDate diaCredito = {};
    };
    const Lotes umAnterior{"A", false, {2025, 4, 3}, "S"};
    const struct {
        const char* caso;
        std::vector<Lotes> lotes;
        bool saldosAntes = false; // n balance rows of the months before
    } casos[] = {
        {"open batches of later months", {umAnterior, {"O", true, {2025, 8, 10}, "N"}}},
        {"effectuated batches of the month before", {umAnterior, {"O", true, {2025, 4, 10}, "S"}}},
        {"open batches of months before the month before", {umAnterior, {"O", true, {2025, 2, 10}, "N"}}},
        {"open batches of two months from past years", {umAnterior, {"O", true, {2023, 11, 30}, "N", {2023, 12, 1}}}},
        {"open batches of two months from past years and the month before full",
         {{"A", true, {2025, 4, 3}, "S"}, {"O", true, {2023, 11, 30}, "N", {2023, 12, 1}}}},
        {"balances of the months before", {umAnterior}, true},
        {"both, and open batches of the month",
         {{"A", true, {2025, 4, 3}, "S"}, {"O", true, {2025, 8, 10}, "N"}, {"M", true, {2025, 5, 20}, "N"}}},
    };
    const ContextoLote lote{"01", "001", "L"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<long long> programa, servidor;
        for (const int n : {300, 1000}) {
            SCOPED_TRACE(n);
            recomeca();
            lanca({{"L", {2025, 5, 12}, "1110000001", m("3"), "D"}, {"L", {2025, 5, 12}, "2110000001", m("3"), "C"}});
            if (c.saldosAntes) saldosAntesDeMaio(n);
            saldo("1110000001", Mai, "5");
            for (const Lotes& l : c.lotes)
                lotesDeDuasLinhas(l.prefixo, l.cresce ? n : 1, l.dia, l.processado, l.diaCredito);
            programa.push_back(lido([&] {
                const ResultadoVerificaLote v = VerificaLote(lote, ModoVerificaLote::Cadastro);
                EXPECT_TRUE(v.aprovado) << v.avisos.textos().join("\n").toStdString();
            }));
            if (BancoEmbutido()) continue;
            servidor.push_back(lido([&] {
                EXPECT_EQ(um("SELECT CASE WHEN EFETIVALOTE_MESES(?, ?) THEN 1 ELSE 0 END FROM DUAL", {"01", Mai}), "1");
            }));
        }
        EXPECT_GT(programa[0], 0);
        EXPECT_LT(programa[1] - programa[0], 70) << programa[0] << " " << programa[1];
        if (!servidor.empty()) {
            EXPECT_LT(servidor[1] - servidor[0], 70) << servidor[0] << " " << servidor[1];
        }
    }
}

// The month rule's answers where a batch's lines span months or moved: only
// an open line dated in the month before refuses, of any plan, whatever the
// batch's earliest and latest lines. The program's check and the server's rule
// answer alike.
TEST_F(EfetivacaoLoteTest, TheMonthRuleAsksTheLinesOfBatchesThatSpanMonths) {
    const struct {
        const char* caso;
        std::vector<Lanc> outro; // the open batch O besides May's batch L
        const char* depois;      // then run on O's lines, with `data` bound when valid, or null
        QDate data;
        bool recusa;
    } casos[] = {
        {"a line in April", {{"O", {2025, 4, 30}, "1110000001", m("1"), "D"}}, nullptr, {}, true},
        {"lines in March and June, none in April",
         {{"O", {2025, 3, 31}, "1110000001", m("1"), "D"}, {"O", {2025, 6, 1}, "2110000001", m("1"), "C"}},
         nullptr,
         {},
         false},
        {"lines in March and April",
         {{"O", {2025, 3, 2}, "1110000001", m("1"), "D"}, {"O", {2025, 4, 2}, "2110000001", m("1"), "C"}},
         nullptr,
         {},
         true},
        {"lines in March, April and June",
         {{"O", {2025, 3, 2}, "1110000001", m("1"), "D"},
          {"O", {2025, 4, 2}, "2110000001", m("1"), "C"},
          {"O", {2025, 6, 2}, "2110000001", m("1"), "C"}},
         nullptr,
         {},
         true},
        {"April's line deleted",
         {{"O", {2025, 4, 2}, "1110000001", m("1"), "D"}, {"O", {2025, 6, 2}, "2110000001", m("1"), "C"}},
         "DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'O' AND DATALANCAMENTO < ?",
         Mai,
         false},
        {"April's line moved to June",
         {{"O", {2025, 4, 2}, "1110000001", m("1"), "D"}, {"O", {2025, 6, 2}, "2110000001", m("1"), "C"}},
         "UPDATE LOTEDETALHE SET DATALANCAMENTO = ? WHERE CODIGOLOTE = 'O' AND SINAL = 'D'",
         {2025, 6, 3},
         false},
        {"June's line moved to April",
         {{"O", {2025, 6, 2}, "1110000001", m("1"), "D"}},
         "UPDATE LOTEDETALHE SET DATALANCAMENTO = ? WHERE CODIGOLOTE = 'O'",
         {2025, 4, 3},
         true},
        {"April's line of another plan",
         {{"O", {2025, 4, 2}, "1110000001", m("1"), "D"}},
         "UPDATE LOTEDETALHE SET CODIGOPLANO = '002' WHERE CODIGOLOTE = 'O'",
         {},
         true},
    };
    const ContextoLote lote{"01", "001", "L"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        recomeca();
        lanca({{"L", {2025, 5, 12}, "1110000001", m("3"), "D"}, {"L", {2025, 5, 12}, "2110000001", m("3"), "C"}});
        lanca(c.outro);
        saldo("1110000001", Mai, "5");
        if (c.depois) {
            // A header of the other plan, for a line moved there.
            sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '002', 'O', 'N')");
            sql(QString::fromUtf8(c.depois), c.data.isValid() ? db::Params{c.data} : db::Params{});
        }
        const ResultadoVerificaLote v = VerificaLote(lote, ModoVerificaLote::Cadastro);
        EXPECT_EQ(v.regra == RegraEfetivacao::LotesAnterioresAbertos, c.recusa)
            << v.avisos.textos().join("\n").toStdString();
        if (BancoEmbutido()) continue;
        EXPECT_EQ(um("SELECT CASE WHEN EFETIVALOTE_MESES(?, ?) THEN 1 ELSE 0 END FROM DUAL", {"01", Mai}),
                  c.recusa ? "0" : "1");
    }
}

// A month run asks the month rule again for every batch, each at one batch's
// cost (it once counted the rule's two sides for its first batch only and
// walked the side found for the others): a line of the month before typed
// into an open batch mid-run stops the run there.
TEST_F(EfetivacaoLoteTest, AMonthRunAsksTheMonthRuleForEachBatchAtOneBatchsCost) {
    if (!BancoEmbutido()) GTEST_SKIP() << "os passos são os do banco embutido";
    auto lote = [](const QString& codigo) {
        return std::vector<Lanc>{{codigo, {2025, 5, 12}, "1110000001", m("3"), "D"},
                                 {codigo, {2025, 5, 12}, "2110000001", m("3"), "C"}};
    };
    const auto prepara = [&](int lotes) {
        recomeca();
        for (int l = 1; l <= lotes; ++l) lanca(lote("M" + QString::number(l)));
        saldo("1110000001", Mai, "5");
        // Both sides large: the month before full, the year open ahead.
        lotesDeDuasLinhas("A", 150, {2025, 4, 3}, "S");
        lotesDeDuasLinhas("O", 300, {2025, 8, 10}, "N");
    };
    std::vector<long> regra;
    for (const int lotes : {1, 3}) {
        SCOPED_TRACE(lotes);
        prepara(lotes);
        const std::vector<LoteListado> mostrados = LotesAEfetivar("01", "001");
        test::PassosBanco medida("B.DATAPRIMEIRA >= ?");
        EXPECT_EQ(EfetivaLotes({"01", "001", "M1"}, true, {}, &mostrados).efetivados.size(), size_t(lotes));
        regra.push_back(medida.total);
    }
    EXPECT_GT(regra[0], 0);
    EXPECT_EQ(3 * regra[0], regra[1]);

    // The rule asked again mid-run sees another station's line of April in an open batch.
    prepara(3);
    const std::vector<LoteListado> mostrados = LotesAEfetivar("01", "001");
    const ResultadoEfetivacao r = EfetivaLotes(
        {"01", "001", "M1"}, true, [&](int n, int, const QString&) {
            if (n == 2) sql("UPDATE LOTEDETALHE SET DATALANCAMENTO = '2025-04-20 00:00:00' WHERE CODIGOLOTE = 'O7'");
        },
        &mostrados);
    EXPECT_EQ(r.efetivados, QStringList{"M1"});
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.avisos.textos(), QStringList{verifica_lote::MsgLotesAnteriores});
}

// Two writers of one batch at once, neither stamping its header first: another
// station adds a line of 15/01 to an open batch of lines of 05/02 and 20/02 and
// holds its transaction open, while this one deletes the line of 20/02, moves
// it to 10/02, or writes lines as the bulk writers do. After both commit the
// header's dates are as wide as the lines, and the month rule refuses February
// for the open line of January: the program's check, the server's rule and the
// effectuation. A server's carrier read the lines and then waited for the
// header the other held: it wrote the dates without the other's line, and
// February was effectuated. The embedded database takes one writer at a time.
TEST_F(EfetivacaoLoteTest, TheHeadersDatesHoldTheLinesOfTwoWritersAtOnce) {
    const QDate fev(2026, 2, 1);
    const auto linhaEmBloco = [](int n) {
        return NovaLinhaLote{.lote = {"01", "001", "O"},
                             .linha = codigo::LinhaLote(QString::number(n)),
                             .conta = codigo::Conta("1110000001"),
                             .documento = {},
                             .numero = {},
                             .unidade = {},
                             .centro = {},
                             .aplicacao = {},
                             .lancamento = QDate(2026, 2, 10),
                             .referencia = {},
                             .valor = m("1"),
                             .sinal = Sinal::Debito,
                             .origem = OrigemLinha::Gerada,
                             .cadastro = QDateTime(QDate(2026, 2, 10), QTime(9, 0)),
                             .usuario = codigo::Usuario("BETO")};
    };
    const struct {
        const char* caso;
        std::function<void(db::Database&)> escreve;
    } casos[] = {
        {"a line deleted",
         [](db::Database& a) { a.execute("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'O' AND LINHALOTE = '00002'"); }},
        {"a line's date moved",
         [](db::Database& a) {
             a.execute("UPDATE LOTEDETALHE SET DATALANCAMENTO = ? WHERE CODIGOLOTE = 'O' AND LINHALOTE = '00002'",
                       {QDate(2026, 2, 10)});
         }},
        {"the bulk writers' lines",
         [&](db::Database& a) {
             db::Transaction t(a);
             InsereLinhasLote(a, std::vector<NovaLinhaLote>{linhaEmBloco(4), linhaEmBloco(5)});
             t.commit();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        recomeca();
        lanca({{"L", {2026, 2, 12}, "1110000001", m("3"), "D"}, {"L", {2026, 2, 12}, "2110000001", m("3"), "C"}});
        lanca({{"O", {2026, 2, 5}, "1110000001", m("1"), "D"}, {"O", {2026, 2, 20}, "2110000001", m("1"), "C"}});
        saldo("1110000001", fev, "5");
        {
            const std::unique_ptr<db::Database> esta = tdb.openAnother(10000);
            test::OutraEstacao outra(tdb, {"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, "
                                           "CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'O', "
                                           "'00003', '2110000001', '2026-01-15 00:00:00', 1, 'C')"});
            c.escreve(*esta);
            EXPECT_EQ(outra.termina(), 0);
        }
        const QString linhas = "FROM LOTEDETALHE D WHERE D.CODIGOEMP = C.CODIGOEMP AND D.CODIGOPLANO = C.CODIGOPLANO "
                               "AND D.CODIGOLOTE = C.CODIGOLOTE)";
        db::Recordset rs = banco().snapshot("SELECT C.DATAPRIMEIRA, C.DATAULTIMA, (SELECT MIN(D.DATALANCAMENTO) " +
                                            linhas + ", (SELECT MAX(D.DATALANCAMENTO) " + linhas +
                                            " FROM LOTECONTABIL C WHERE C.CODIGOLOTE = 'O'");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(2).toDate(), QDate(2026, 1, 15));
        ASSERT_TRUE(rs.field(0).toDate().isValid() && rs.field(1).toDate().isValid());
        EXPECT_LE(rs.field(0).toDate(), rs.field(2).toDate());
        EXPECT_GE(rs.field(1).toDate(), rs.field(3).toDate());

        EXPECT_EQ(VerificaLote({"01", "001", "L"}, ModoVerificaLote::Cadastro).regra,
                  RegraEfetivacao::LotesAnterioresAbertos);
        if (!BancoEmbutido()) {
            EXPECT_EQ(um("SELECT CASE WHEN EFETIVALOTE_MESES(?, ?) THEN 1 ELSE 0 END FROM DUAL", {"01", fev}), "0");
        }
        const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "L"}, false);
        EXPECT_TRUE(r.efetivados.isEmpty());
        EXPECT_EQ(r.avisos.textos(), QStringList{verifica_lote::MsgLotesAnteriores});
        EXPECT_EQ(processado("L"), "N");
    }
}
