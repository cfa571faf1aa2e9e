#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "company/LogEmpresa.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <QScopedPointer>
#include <memory>

#include <gtest/gtest.h>

using namespace zeko;

TEST(LogEmpresa, RowsOfOneCompanyTakeDistinctSecondsAndFollowTheTransaction) {
    test::TestDb t;
    t.installAsSession();
    sessao().UsuarioMatricula = "USR01";
    {
        db::Transaction tr(banco());
        company::GravaLogEmpresa("01", "ALTCGC", "012345678000195", "000000000000000");
        company::GravaLogEmpresa("01", "ALTIES", "NOVA", QString(40, 'X'));
        tr.commit();
    }
    {
        db::Transaction tr(banco());
        company::GravaLogEmpresa("01", "ALTMOEDA", "US$", "R$");
    } // rolled back with the change it belongs to
    db::Recordset rs = banco().snapshot("SELECT Operacao, Original, Novo, CodigoMatricula, DataLog FROM LOGEMPRESA "
                                        "ORDER BY DataLog");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs["Operacao"].toString(), test::ComoDevolvido(banco(), QString("ALTCGC").leftJustified(20)));
    EXPECT_EQ(rs["CodigoMatricula"].toString(), test::ComoDevolvido(banco(), "USR01          "));
    const QDateTime primeiro = rs["DataLog"].toDateTime();
    rs.moveNext();
    EXPECT_EQ(rs["Original"].toString(), QString(30, 'X'));
    EXPECT_GT(rs["DataLog"].toDateTime(), primeiro);
    sessao().reset();
}

// Four stations save a company at once, each logging three changes in its save's
// transaction: none holds the write lock waiting for the clock, so none meets
// the busy time-out, and every row gets its own second.
TEST(LogEmpresa, StationsSavingTogetherAllSucceed) {
    test::TestDb t;
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 0; i < 4; ++i) filhos.emplace_back(test::iniciaFilho({"log-empresa", t.folder(), "3", t.servidor(), t.conexao()}));
    for (auto& p : filhos) {
        const test::Filho f = test::esperaFilho(*p);
        EXPECT_TRUE(f.normal && f.codigo == 0) << f.saida.toStdString();
    }
    db::Recordset rs = t.db().snapshot(
        "SELECT COUNT(*) AS N, COUNT(DISTINCT DataLog) AS D, COUNT(DISTINCT CodigoMatricula) AS M FROM LOGEMPRESA");
    EXPECT_EQ(rs["N"].toInt(), 12);
    EXPECT_EQ(rs["D"].toInt(), 12);
    EXPECT_EQ(rs["M"].toInt(), 4);
}
