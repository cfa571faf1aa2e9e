#include "accounting/common/ContabilFixture.h"

#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/batches/LinhaLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/common/ModCTB.h"
#include "platform/db/Database.h"
#include "support/ProcessoFilho.h"

#include <QProcess>
#include <QThread>

#include <map>
#include <utility>

using namespace zeko;
using namespace zeko::accounting;

namespace {

Money m(const char* t) { return *Money::parse(t); }

struct Saldo {
    Money anterior, debito, credito;
    bool operator==(const Saldo&) const = default;
};
using Saldos = std::map<std::pair<QString, QDate>, Saldo>; // (account, month)

// A failed comparison of balances prints the amounts, not the bytes.
std::ostream& operator<<(std::ostream& os, const Saldo& v) {
    return os << v.anterior.toPlain().toStdString() << " " << v.debito.toPlain().toStdString() << " "
              << v.credito.toPlain().toStdString();
}

const QDate Jan(2025, 1, 1), Fev(2025, 2, 1), Mar(2025, 3, 1), Abr(2025, 4, 1);

class FechamentoPeriodoTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO UM')");
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL) VALUES ('01', ?, '001')", {Jan});
    }

    // One balanced batch of the month, effectuated through the effectuation run.
    void efetiva(const QString& codigo, const QDate& dia, const std::vector<std::pair<QString, const char*>>& debitos,
                 const std::vector<std::pair<QString, const char*>>& creditos) {
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO, LOTEENCANUAL) "
            "VALUES ('01', '001', ?, 'LOTE', 'N', 'N')",
            {codigo});
        int n = 0;
        for (const auto& [conta, valor] : debitos) linha(codigo, ++n, dia, conta, valor, "D");
        for (const auto& [conta, valor] : creditos) linha(codigo, ++n, dia, conta, valor, "C");
        const ResultadoEfetivacao r = EfetivaLotes(ContextoLote{"01", "001", codigo::Lote(codigo)}, false);
        ASSERT_EQ(r.efetivados, QStringList{codigo}) << r.avisos.textos().join("\n").toStdString();
    }

    // What the closing routines handed back for the window to show, gathered
    // in order; ditos() gives them and starts again.
    DesfechoFechamento diz(const ResultadoFechamento& r) {
        ditos_ += r.avisos.textos();
        return r.desfecho;
    }
    QStringList ditos() { return std::exchange(ditos_, {}); }
    QStringList ditos_;

    Saldos saldos() {
        Saldos s;
        for (db::Recordset rs = banco().snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM "
                                                 "SALDOCONTABIL WHERE CODIGOEMP = '01'");
             !rs.eof(); rs.moveNext())
            s[{rs.field(0).toString().trimmed(), rs.field(1).toDate()}] = {rs.field(2).toMoney(), rs.field(3).toMoney(),
                                                                           rs.field(4).toMoney()};
        return s;
    }

    // The balances the months from..to must hold, summed here from the
    // effectuated lines alone: opening = every earlier line, debits and credits
    // = the month's lines; all-zero rows absent.
    Saldos esperado(const QDate& de, const QDate& ate) {
        struct L {
            QString conta;
            QDate mes;
            Money valor;
            bool debito;
        };
        std::vector<L> ls;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT L.CODIGOCONTA, L.DATALANCAMENTO, L.VALOR, L.SINAL FROM LOTEDETALHE L, LOTECONTABIL B WHERE "
                 "B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE AND "
                 "B.PROCESSADO = 'S'");
             !rs.eof(); rs.moveNext()) {
            const QDate d = rs.field(1).toDate();
            ls.push_back({rs.field(0).toString().trimmed(), QDate(d.year(), d.month(), 1), rs.field(2).toMoney(),
                          rs.field(3).toString() == "D"});
        }
        Saldos s;
        for (QDate mes = de; mes <= ate; mes = mes.addMonths(1)) {
            for (const L& l : ls) {
                if (l.mes > mes) continue;
                Saldo& x = s[{l.conta, mes}];
                if (l.mes < mes) x.anterior += l.debito ? l.valor : -l.valor;
                else (l.debito ? x.debito : x.credito) += l.valor;
            }
        }
        std::erase_if(s, [](const auto& e) {
            return e.second.anterior.isZero() && e.second.debito.isZero() && e.second.credito.isZero();
        });
        return s;
    }

    QDate mesAtual() { return banco().snapshot("SELECT MESATUAL FROM PARAMCONTABIL").field(0).toDate(); }

    // January to March, each effectuated and closed in turn.
    void tresMeses() {
        efetiva("0000000001", QDate(2025, 1, 10), {{"1110000001", "1000.10"}}, {{"2110000001", "1000.10"}});
        efetiva("0000000002", QDate(2025, 1, 31), {{"3110000001", "0.20"}, {"1110000002", "0.10"}},
                {{"1110000001", "0.30"}});
        ASSERT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::Concluido);
        efetiva("0000000003", QDate(2025, 2, 1), {{"2110000001", "400"}}, {{"1110000001", "400"}});
        ASSERT_EQ(diz(FechaPeriodo("01", Fev)), DesfechoFechamento::Concluido);
        // The account of January's second batch is brought back to zero in March.
        efetiva("0000000004", QDate(2025, 3, 15), {{"1110000001", "0.10"}}, {{"1110000002", "0.10"}});
        ASSERT_EQ(diz(FechaPeriodo("01", Mar)), DesfechoFechamento::Concluido);
    }
};

TEST_F(FechamentoPeriodoTest, ThreeMonthsClosedInARowCarryEachClosingIntoTheNextOpening) {
    tresMeses();
    EXPECT_TRUE(ditos().isEmpty());
    EXPECT_EQ(mesAtual(), Abr);
    const Saldos s = saldos();
    EXPECT_EQ(s, esperado(Jan, Abr));
    // opening(m + 1) = closing(m) for every account that has a row either side.
    for (const auto& [chave, saldo] : s) {
        const auto proximo = s.find({chave.first, chave.second.addMonths(1)});
        const Money fechamento = saldo.anterior + saldo.debito - saldo.credito;
        if (proximo != s.end()) {
            EXPECT_EQ(proximo->second.anterior, fechamento) << chave.first.toStdString();
        } else if (chave.second < Abr) {
            EXPECT_TRUE(fechamento.isZero()) << chave.first.toStdString();
        }
    }
    // A zero closing balance leaves no all-zero row in April.
    EXPECT_EQ(s.count({"1110000002", Abr}), 0u);
    EXPECT_EQ(s.at({"1110000001", Abr}).anterior, m("599.90"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(FechamentoPeriodoTest, ReopenedMonthTakesANewBatchAndClosingAgainCarriesItForward) {
    tresMeses();
    // Reopening with March typed opens February again; the balances stay.
    const Saldos antes = saldos();
    ASSERT_EQ(diz(DesfazFechamento("01", Mar)), DesfechoFechamento::Concluido);
    EXPECT_EQ(mesAtual(), Fev);
    EXPECT_EQ(saldos(), antes);

    efetiva("0000000005", QDate(2025, 2, 28), {{"4110000001", "250.55"}}, {{"1110000001", "250.55"}});
    ASSERT_EQ(diz(FechaPeriodo("01", Fev)), DesfechoFechamento::Concluido);
    EXPECT_EQ(mesAtual(), Mar);
    // March and April (built before the new batch) carry it too.
    EXPECT_EQ(saldos(), esperado(Jan, Abr));
    EXPECT_EQ(saldos().at({"4110000001", Abr}).anterior, m("250.55"));
    EXPECT_TRUE(ditos().isEmpty());
}

TEST_F(FechamentoPeriodoTest, ClosingAnEarlierMonthAgainRebuildsEveryLaterMonth) {
    tresMeses();
    // A correction effectuated into January after March was closed: January is
    // opened again first (a closed month takes no posting).
    ASSERT_EQ(diz(DesfazFechamento("01", Fev)), DesfechoFechamento::Concluido);
    efetiva("0000000006", QDate(2025, 1, 20), {{"5110000001", "77.77"}}, {{"2110000001", "77.77"}});
    std::vector<QDate> meses;
    ASSERT_EQ(diz(FechaPeriodo("01", Jan, true, [&](int n, int total, const QDate& mes) {
                  EXPECT_EQ(n, int(meses.size()) + 1);
                  EXPECT_EQ(total, 4);
                  meses.push_back(mes);
              })),
              DesfechoFechamento::Concluido);
    EXPECT_EQ(meses, (std::vector<QDate>{Jan, Fev, Mar, Abr}));
    EXPECT_EQ(mesAtual(), Fev);
    EXPECT_EQ(saldos(), esperado(Jan, Abr));
    EXPECT_EQ(saldos().at({"5110000001", Abr}).anterior, m("77.77"));
}

TEST_F(FechamentoPeriodoTest, AMonthWithoutMovementTakesTheLockAndCarriesOnlyTheMonthsAfterIt) {
    tresMeses();
    // April has no lines: its own rows stay as they are, May gets the openings.
    sql("UPDATE SALDOCONTABIL SET DEBITO = 5 WHERE MES = ?", {Abr}); // would be rebuilt away
    auto outra = tdb.openAnother();
    bool viuBloqueio = false;
    ASSERT_EQ(diz(FechaPeriodo("01", Abr, false, [&](int, int, const QDate&) {
                  viuBloqueio = outra->snapshot("SELECT TRIM(PARAMETRO) FROM DOCBLOQUEIO WHERE CODIGOEMP = '01'")
                                    .field(0)
                                    .toString() == "FECHAMENTO";
              })),
              DesfechoFechamento::Concluido);
    EXPECT_TRUE(viuBloqueio);
    EXPECT_EQ(mesAtual(), QDate(2025, 5, 1));
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE MES = ? AND DEBITO = 5", {Abr}), "3");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL WHERE MES = ? AND DEBITO <> 5", {Abr}), "0");
    EXPECT_EQ(saldos().at({"1110000001", QDate(2025, 5, 1)}).anterior, m("604.90"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(FechamentoPeriodoTest, AnotherStationHoldingTheLockRefusesClosingAndReopeningAndKeepsItsLock) {
    tresMeses();
    const Saldos antes = saldos();
    auto outra = tdb.openAnother();
    outra->execute("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'EFETIVACAO', 'BIA')");
    bool perguntou = false;
    EXPECT_EQ(diz(FechaPeriodo("01", Mar)), DesfechoFechamento::Ocupado);
    EXPECT_EQ(diz(FechaPeriodo("01", Abr, false)), DesfechoFechamento::Ocupado);
    EXPECT_EQ(diz(DesfazFechamento("01", Mar, [&] { return perguntou = true; })), DesfechoFechamento::Ocupado);
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(ditos(), QStringList(3, MsgProcessoEmUso));
    EXPECT_EQ(mesAtual(), Abr);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(outra->snapshot("SELECT TRIM(PARAMETRO), TRIM(CODIGOMATRICULA) FROM DOCBLOQUEIO").field(1).toString(),
              "BIA");

    // Once the other station is done, the closing runs; while it runs, the
    // other station sees the lock and the old open month.
    outra->execute("DELETE FROM DOCBLOQUEIO");
    QStringList visto;
    ASSERT_EQ(diz(FechaPeriodo("01", Mar, true, [&](int, int, const QDate&) {
                  visto << outra->snapshot("SELECT TRIM(CODIGOMATRICULA) FROM DOCBLOQUEIO").field(0).toString() + " " +
                               outra->snapshot("SELECT MESATUAL FROM PARAMCONTABIL").field(0).toDate().toString("MM");
              })),
              DesfechoFechamento::Concluido);
    EXPECT_EQ(visto, (QStringList{"ANA 04", "ANA 04"}));
    // A reopening declined writes nothing and gives the lock back.
    EXPECT_EQ(diz(DesfazFechamento("01", Mar, [] { return false; })), DesfechoFechamento::Cancelado);
    EXPECT_EQ(mesAtual(), Abr);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(FechamentoPeriodoTest, AFailureMidwayLeavesTheOpenMonthAndEveryBalanceAsTheyWere) {
    tresMeses();
    ASSERT_EQ(diz(DesfazFechamento("01", Fev)), DesfechoFechamento::Concluido);
    efetiva("0000000007", QDate(2025, 1, 5), {{"5110000001", "1"}}, {{"2110000001", "1"}});
    const Saldos antes = saldos();
    // March's rows cannot be written: January and February were already rebuilt.
    gatilho("CREATE TRIGGER FALHA_MARCO BEFORE INSERT ON SALDOCONTABIL WHEN TO_CHAR(NEW.MES, 'YYYY-MM') = '2025-03' "
            "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
    EXPECT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::Falhou);
    const QStringList falha = ditos();
    ASSERT_EQ(falha.size(), 1);
    EXPECT_TRUE(falha[0].contains("falha de teste")) << falha[0].toStdString();
    EXPECT_EQ(mesAtual(), Jan);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

// A balance carried past the widest amount the column holds: the closing says
// which account and month, writes nothing and leaves the month open, and the
// month closes once the figures are mended.
TEST_F(FechamentoPeriodoTest, ACarriedBalancePastTheColumnIsRefusedNamingAccountAndMonth) {
    // December's row: 9.999.999.999.999,99 at the close of the year before.
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '1110000001', '2024-12-01 00:00:00', 9999999999999.99, 0, 0)");
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '2110000001', '2024-12-01 00:00:00', -9999999999999.99, 0, "
        "0)");
    // An effectuated batch of January.
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) VALUES ('01', '001', "
        "'0000000001', 'LOTE', 'S')");
    linha("0000000001", 1, QDate(2025, 1, 10), "1110000001", "0.01", "D");
    linha("0000000001", 2, QDate(2025, 1, 10), "2110000001", "0.01", "C");
    const Saldos antes = saldos();
    EXPECT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::Recusado);
    const QStringList recusa = ditos();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_EQ(recusa[0],
              QString::fromUtf8("O saldo anterior de 02/2025 da conta 1110000001 do plano 001 "
                                "(10.000.000.000.000,00) excede o maior valor admitido (9.999.999.999.999,99), "
                                "verifique e corrija."));
    EXPECT_EQ(mesAtual(), Jan);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    sql("UPDATE SALDOCONTABIL SET SALDOANTERIOR = CASE WHEN CODIGOCONTA = '1110000001' THEN 9999999999999.98 "
        "ELSE -9999999999999.98 END WHERE MES = '2024-12-01 00:00:00'");
    EXPECT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::Concluido);
    EXPECT_EQ(mesAtual(), Fev);
    EXPECT_EQ(saldos().at({"1110000001", Fev}).anterior, m("9999999999999.99"));
}

TEST_F(FechamentoPeriodoTest, WhatStopsAClosingAndWhatAllowsAReopening) {
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '002', 'PLANO DOIS')");
    sql("UPDATE PARAMCONTABIL SET MESfechamentoImp = ?", {QDate(2025, 1, 10)});
    // Open batches: one of plan 002 with a line on the last day (counts), one
    // whose lines all lie in February (does not), an effectuated one (does not),
    // one of another company (does not).
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) VALUES "
        "('01', '002', 'A1', ' ULTIMO DIA ', 'N'), ('01', '001', 'A2', 'FEVEREIRO', 'N'), "
        "('01', '001', 'A3', 'EFETIVADO', 'S'), ('02', '001', 'A4', 'OUTRA', 'N')");
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('02', '001', 'OUTRA')");
    const struct {
        const char* lote;
        QDate dia;
        const char* empresa;
    } linhas[] = {{"A1", QDate(2025, 1, 31), "01"}, {"A1", QDate(2025, 1, 31), "01"}, {"A2", QDate(2025, 2, 1), "01"}, {"A3", QDate(2025, 1, 3), "01"}, {"A4", QDate(2025, 1, 3), "02"}};
    int n = 0;
    for (const auto& l : linhas) linha(l.lote, ++n, l.dia, "1110000001", "1", "D", l.empresa);
    sql("UPDATE LOTEDETALHE SET CODIGOPLANO = '002' WHERE CODIGOLOTE = 'A1'");
    const auto lotes = LotesAbertosNoMes("01", Jan);
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].plano, "002");
    EXPECT_EQ(lotes[0].descricaoPlano, "PLANO DOIS");
    EXPECT_EQ(lotes[0].lote.trimmed(), "A1");
    EXPECT_EQ(lotes[0].descricaoLote, "ULTIMO DIA");
    EXPECT_EQ(MovimentoDoMes("01", Jan), 3);
    EXPECT_EQ(MovimentoDoMes("01", Fev), 1);

    // Pending entries: on or before the closing date of imports they are
    // excused; imported ones and other months do not count.
    sql("INSERT INTO CTBALCON (CODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, PLANO_CONTAS, FLAG_CONT_LOTE, ORIGEM_LANC_CONT, DATA_CAD_LANC) VALUES "
        "('U1', '0000000001', '01', '001  ', ' ', 'CP', '20250110'), ('U1', '0000000002', '01', '001  ', ' ', 'CP', '20250111'), "
        "('U1', '0000000003', '01', '001  ', ' ', 'CP', '20250131'), ('U1', '0000000004', '01', '001  ', ' ', 'MB', '20250120'), "
        "('U1', '0000000005', '01', '001  ', 'C', 'CR', '20250120'), ('U1', '0000000006', '01', '001  ', ' ', 'CR', '20250201'), "
        "('U1', '0000000007', '02', '001  ', ' ', 'CR', '20250120')");
    auto pendentes = LancamentosNaoImportados("01", Jan).valor;
    ASSERT_EQ(pendentes.size(), 2u);
    EXPECT_EQ(pendentes[0].origem, "CP");
    EXPECT_EQ(pendentes[0].registros, 2);
    EXPECT_EQ(pendentes[1].origem, "MB");
    EXPECT_EQ(pendentes[1].plano, test::ComoDevolvido(banco(), "001  "));
    // Without a recorded closing date of imports every pending entry counts.
    sql("UPDATE PARAMCONTABIL SET MESfechamentoImp = NULL");
    pendentes = LancamentosNaoImportados("01", Jan).valor;
    ASSERT_EQ(pendentes.size(), 2u);
    EXPECT_EQ(pendentes[0].registros, 3);

    // Reopening needs a later month with a carried opening balance.
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '1110000001', ?, 0, 5, 0)", {Fev});
    EXPECT_FALSE(ExisteSaldoTransportado("01", Jan));
    sql("UPDATE SALDOCONTABIL SET SALDOANTERIOR = 5");
    EXPECT_TRUE(ExisteSaldoTransportado("01", Jan));
    EXPECT_FALSE(ExisteSaldoTransportado("01", Fev));
}

} // namespace

// The window looks for open batches before the lock; a line written after that
// look and before the lock is found again under the lock: nothing is closed.
TEST_F(FechamentoPeriodoTest, AnOpenBatchOfTheMonthFoundUnderTheLockRefusesTheClosing) {
    efetiva("0000000001", QDate(2025, 1, 10), {{"1110000001", "10"}}, {{"2110000001", "10"}});
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) "
        "VALUES ('01', '001', '0000000002', 'DIGITANDO', 'N')");
    ASSERT_TRUE(LotesAbertosNoMes("01", Jan).empty());
    linha("0000000002", 1, QDate(2025, 1, 20), "1110000001", "5", "D");
    const Saldos antes = saldos();
    EXPECT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::LotesAbertos);
    EXPECT_EQ(diz(FechaPeriodo("01", Jan, false)), DesfechoFechamento::LotesAbertos);
    EXPECT_EQ(mesAtual(), Jan);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    EXPECT_TRUE(ditos().isEmpty());
}

// Another station writes a line of the month while this one closes it: the line
// is checked against the open month and written, not yet committed, when the
// closing starts. The closing waits for it and then finds the batch open; on a
// server, where an uncommitted line is invisible, it must not close the month
// under it either.
TEST_F(FechamentoPeriodoTest, ALineBeingWrittenWhenTheMonthClosesKeepsTheMonthOpen) {
    efetiva("0000000001", QDate(2025, 1, 10), {{"1110000001", "10"}}, {{"2110000001", "10"}});
    lote("0000000002", "N");
    std::unique_ptr<QProcess> filho;
    {
        db::Transaction t(banco());
        ASSERT_EQ(PeriodoRecusadoNaGravacao("01", QDate(2025, 1, 20)), RecusaPeriodo::Nenhuma);
        linha("0000000002", 1, QDate(2025, 1, 20), "1110000001", "5", "D");
        filho.reset(test::iniciaFilho({"fecha-mes", db_.folder(), "202501", db_.servidor(), db_.conexao()}));
        QThread::msleep(1500);
        t.commit();
    }
    const test::Filho f = test::esperaFilho(*filho);
    ASSERT_TRUE(f.normal) << f.saida.toStdString();
    EXPECT_TRUE(f.saida.contains(QString("DESFECHO %1").arg(int(DesfechoFechamento::LotesAbertos))))
        << f.saida.toStdString();
    EXPECT_EQ(mesAtual(), Jan);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

// The window checks the month against the open one before the lock; another
// station may reopen earlier months in between. Closing or reopening a month past
// the open one, read again under the lock, writes nothing: it would leave the
// reopened months counted closed with balances never carried into the next.
TEST_F(FechamentoPeriodoTest, AMonthPastTheOpenOneReadUnderTheLockIsNeitherClosedNorReopened) {
    tresMeses();
    ASSERT_EQ(diz(DesfazFechamento("01", Fev)), DesfechoFechamento::Concluido);
    ASSERT_EQ(mesAtual(), Jan);
    efetiva("0000000007", QDate(2025, 1, 25), {{"5110000001", "12.34"}}, {{"2110000001", "12.34"}});
    const Saldos antes = saldos();
    EXPECT_EQ(diz(FechaPeriodo("01", Fev)), DesfechoFechamento::ForaDeSequencia);
    EXPECT_EQ(diz(FechaPeriodo("01", Mar, false)), DesfechoFechamento::ForaDeSequencia);
    EXPECT_EQ(diz(DesfazFechamento("01", Abr)), DesfechoFechamento::ForaDeSequencia);
    EXPECT_EQ(mesAtual(), Jan);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    // The open month itself still closes and carries the new batch forward.
    ASSERT_EQ(diz(FechaPeriodo("01", Jan)), DesfechoFechamento::Concluido);
    EXPECT_EQ(saldos(), esperado(Jan, Abr));
}

namespace {

// The rebuild in one statement writes, row for row and type for type, what the
// month-by-month rebuild through the view writes: stored openings that no line
// explains, a second plan, an account that starts moving late, one brought back
// to zero, a stale row in a rebuilt month, amounts of fifteen digits.
TEST_F(FechamentoPeriodoTest, TheOnePassRebuildWritesWhatTheMonthByMonthRebuildWrites) {
    tresMeses();
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '002', 'PLANO DOIS')");
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '002', '9990000001', ?, 1234567890123.45, 0.01, 0)",
        {QDate(2024, 12, 1)});
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '7770000001', ?, -0.3, 0.1, 0.2)", {QDate(2024, 12, 1)});
    sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '6660000001', ?, 5, 5, 5)", {Mar});
    efetiva("0000000007", QDate(2025, 4, 2), {{"8880000001", "9999999999.99"}}, {{"1110000001", "9999999999.99"}});
    // The embedded database also shows each amount's stored type.
    const auto valor = [&](const char* coluna) {
        return banco().embedded() ? QString("quote(%1)").arg(coluna) : QString(coluna);
    };
    const QString leitura = "SELECT CODIGOPLANO, CODIGOCONTA, MES, " + valor("SALDOANTERIOR") + ", " + valor("DEBITO") +
                            ", " + valor("CREDITO") + " FROM SALDOCONTABIL ORDER BY 1, 2, 3";
    auto reconstroi = [&](bool numaPassagem, const QDate& de) {
        db::Transaction t(banco());
        if (numaPassagem) ReconstroiSaldos(banco(), "01", de, QDate(2025, 5, 1));
        else ReconstroiSaldosMesAMes(banco(), "01", de, QDate(2025, 5, 1));
        QStringList linhas;
        for (db::Recordset rs = banco().snapshot(leitura); !rs.eof(); rs.moveNext()) {
            QStringList l;
            for (int i = 0; i < 6; ++i) l << rs.field(i).toString();
            linhas << l.join("|");
        }
        return linhas; // rolled back
    };
    // A month's rows as the view gives them (all-zero rows are not written),
    // and as a rebuild left them.
    auto linhasDoMes = [&](const QString& sql, const db::Params& p) {
        QStringList linhas;
        for (db::Recordset rs = banco().snapshot(sql, p); !rs.eof(); rs.moveNext()) {
            if (rs.field(2).toMoney().isZero() && rs.field(3).toMoney().isZero() && rs.field(4).toMoney().isZero())
                continue;
            QStringList l;
            for (int i = 0; i < 5; ++i) l << rs.field(i).toMoney().toPlain(2);
            linhas << rs.field(0).toString() + "|" + rs.field(1).toString().trimmed() + "|" + l.mid(2).join("|");
        }
        return linhas;
    };
    for (const QDate& de : {Jan, Fev, Abr}) {
        SCOPED_TRACE(de.toString("yyyy-MM").toStdString());
        const QStringList daVisao =
            linhasDoMes("SELECT CODIGOPLANO, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM VIEWSALDOCONTABIL WHERE "
                        "CODIGOEMP = '01' AND MES = ? ORDER BY 1, 2",
                        {de.toString("yyyyMM")});
        const QStringList mesAMes = reconstroi(false, de), numaPassagem = reconstroi(true, de);
        EXPECT_EQ(numaPassagem, mesAMes);
        EXPECT_GT(mesAMes.size(), 10);
        // The month-by-month rebuild reads the view's branches by ranges: its
        // first month is the view's month.
        db::Transaction t(banco());
        ReconstroiSaldosMesAMes(banco(), "01", de, de);
        EXPECT_EQ(linhasDoMes("SELECT CODIGOPLANO, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
                              "WHERE CODIGOEMP = '01' AND MES = ? ORDER BY 1, 2",
                              {de}),
                  daVisao);
    }
}

} // namespace
