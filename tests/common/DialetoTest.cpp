#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;

TEST(Dialeto, DateLiteralsPerServerKind) {
    struct Case {
        const char* kind;
        const char* date;
        const char* dateTime;
    };
    const Case cases[] = {
        {"ORACLE", "TO_DATE('05012026','DDMMYYYY')", "TO_DATE('05012026 134500','DDMMYYYY HH24MISS')"},
        {"SQLITE", "TO_DATE('05012026','DDMMYYYY')", "TO_DATE('05012026 134500','DDMMYYYY HH24MISS')"},
        {"SQLSERVER", "'2026/01/05'", "'2026/01/05 13:45:00'"},
        {"SYBASESRV", "'2026/01/05'", "'2026/01/05 13:45:00'"},
        {"SYBASEANY", "DATE ('2026/01/05')", "DATETIME ('2026/01/05 13:45:00')"},
        {"SQLBASE", "01/05/2026", ""},
        {"ACCESS", "#01/05/2026#", ""},
        {"DB2", "", ""},
    };
    for (const Case& c : cases) {
        sessao().ConexaoServidor = c.kind;
        EXPECT_EQ(DataParaSql("05012026"), QString(c.date)) << c.kind;
        EXPECT_EQ(DataHoraParaSql("05012026134500"), QString(c.dateTime)) << c.kind;
    }
    sessao().ConexaoServidor = "SQLSERVER";
    EXPECT_EQ(DataHoraMsParaSql("05012026134500123"), "'2026/01/05 13:45:00.123'");
    sessao().ConexaoServidor = "ORACLE";
    EXPECT_EQ(DataHoraMsParaSql("05012026134500123"), "TO_DATE('05012026 134500','DDMMYYYY HH24MISS')");
}

TEST(Dialeto, InvalidDatesRaiseAConversionErrorExceptOnAccess) {
    for (const char* kind : {"ORACLE", "SQLSERVER", "SYBASEANY", "SQLBASE"}) {
        sessao().ConexaoServidor = kind;
        for (const char* bad : {"31022026", "0501202", "050120261", "AB012026", "00002026"}) {
            try {
                DataParaSql(bad);
                ADD_FAILURE() << kind << " accepted " << bad;
            } catch (const ErroExecucao& e) {
                EXPECT_EQ(e.numero(), ErroTipoIncompativel);
            }
        }
        EXPECT_THROW(DataHoraParaSql("05012026256000"), ErroExecucao) << kind;
    }
    sessao().ConexaoServidor = "ACCESS";
    EXPECT_EQ(DataParaSql("31022026"), "#02/31/2026#");
    // The values to bind are checked whatever the kind.
    EXPECT_THROW(DataParaParametro("31022026"), ErroExecucao);
    EXPECT_EQ(DataParaParametro("29022024"), QDate(2024, 2, 29));
    EXPECT_EQ(DataHoraParaParametro("05012026134500"), QDateTime(QDate(2026, 1, 5), QTime(13, 45)));
    EXPECT_THROW(DataHoraParaParametro("05012026245900"), ErroExecucao);
    // No calendar check there, but nothing but digits reaches the statement.
    EXPECT_THROW(DataParaSql("01#/2026"), ErroExecucao);
    sessao().ConexaoServidor = "SQLSERVER";
    for (const char* bad : {"05012026134500", "0501202613450012", "0501202613450012'"})
        EXPECT_THROW(DataHoraMsParaSql(bad), ErroExecucao) << bad;
}

// The pieces of statements whose spelling depends on the server kind.
TEST(Dialeto, StatementPiecesPerServerKind) {
    struct Case {
        const char* kind;
        const char* substr;
        const char* tamanho;
        const char* concatena;
        const char* anoMes;
        const char* grupoAnoMes;
        const char* mesAno;
        bool dobraBarras;
    };
    const Case cases[] = {
        {"SQLITE", "SUBSTR(F, 1, 2)", "LENGTH(F)", "A||B", "TO_CHAR(D, 'YYYYMM')", "TO_CHAR(D, 'YYYYMM')", "03/2024",
         false},
        {"ORACLE", "SUBSTR(F, 1, 2)", "LENGTH(F)", "A||B", "TO_CHAR(D, 'YYYYMM')", "TO_CHAR(D, 'YYYYMM')", "03/2024",
         false},
        {"SQLSERVER", "SUBSTRING(F, 1, 2)", "LEN(F)", "A+B", "SUBSTRING(CONVERT(CHAR,D,112),1,6)",
         "SUBSTRING(CONVERT(CHAR,D,112),1,6)", "3/2024", false},
        {"SYBASEANY", "SUBSTR(F, 1, 2)", "LENGTH(F)", "CAST(A AS CHAR) + CAST(B AS CHAR)",
         "CAST(DATEFORMAT(D, 'YYYYMM') as CHAR) AnoMes", "AnoMes", "3/2024", true},
    };
    for (const Case& c : cases) {
        sessao().ConexaoServidor = c.kind;
        EXPECT_EQ(SubstrSql("F", "1", "2"), QString(c.substr)) << c.kind;
        EXPECT_EQ(TamanhoSql("F"), QString(c.tamanho)) << c.kind;
        EXPECT_EQ(ConcatenaSql("A", "B"), QString(c.concatena)) << c.kind;
        const AnoMesSql anoMes = AnoMesDaColuna("D");
        EXPECT_EQ(anoMes.coluna, QString(c.anoMes)) << c.kind;
        EXPECT_EQ(anoMes.grupo, QString(c.grupoAnoMes)) << c.kind;
        EXPECT_EQ(MesAnoComoServidor(QDate(2024, 3, 9)), QString(c.mesAno)) << c.kind;
        EXPECT_EQ(MesAnoComoServidor(QDate()), QString()) << c.kind;
        EXPECT_EQ(ServidorDobraBarras(), c.dobraBarras) << c.kind;
    }
    sessao().ConexaoServidor = "SQLITE";
}

TEST(Dialeto, ServerClockReadsTheEmbeddedServer) {
    test::TestDb t;
    t.db().execute("INSERT INTO Empresa (Codigo) VALUES ('01')");
    t.db().execute("INSERT INTO Empresa (Codigo) VALUES ('02')");
    t.installAsSession();
    const QDateTime agora = ObtemDataHoraServidor();
    EXPECT_LE(qAbs(agora.secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_EQ(agora.time().msec(), 0); // the server's whole seconds, not the local clock
    EXPECT_EQ(ExpressaoAgoraSql(), "SYSDATE");
    sessao().reset();
}

TEST(Dialeto, ServerClockFallsBackToTheLocalClock) {
    test::TestDb t;
    t.installAsSession();
    // No company table row (or no table): the workstation's clock.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_GE(ObtemDataHoraServidor(), before);
    EXPECT_EQ(ObtemMilissegundosServidor(), "001");
    sessao().reset();
}
