#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "company/LogEmpresa.h"
#include "support/TestDb.h"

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
    }  // rolled back with the change it belongs to
    db::Recordset rs = banco().snapshot("SELECT Operacao, Original, Novo, CodigoMatricula, DataLog FROM LOGEMPRESA "
                                        "ORDER BY DataLog");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs["Operacao"].toString(), QString("ALTCGC").leftJustified(20));
    EXPECT_EQ(rs["CodigoMatricula"].toString(), "USR01          ");
    const QDateTime primeiro = rs["DataLog"].toDateTime();
    rs.moveNext();
    EXPECT_EQ(rs["Original"].toString(), QString(30, 'X'));
    EXPECT_GT(rs["DataLog"].toDateTime(), primeiro);
    sessao().reset();
}
