#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/banks/CopiaLeiaute.h"
#include "registers/banks/ModBancoDDA.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

class CopiaDeLeiaute : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sql : {
                 // Source bank 001 of company 01: a collection and a payments line.
                 "INSERT INTO LayOut VALUES ('01', '001', '1', '0', '01', 'IDENTBANCO', 1, 3, 'V', '9', 'BANCO', ' ')",
                 "INSERT INTO LayOut VALUES ('01', '001', '1', '0', '02', 'LOTE', 4, 4, 'F', '9', 'LOTE', '0000')",
                 "INSERT INTO LayOut VALUES ('01', '001', '3', '0', '01', 'IDENTBANCO', 1, 3, 'V', '9', 'BANCO', ' ')",
                 // Destination bank 237 of company 02: an old collection row and a payments row.
                 "INSERT INTO LayOut VALUES ('02', '237', '2', '0', '09', 'VELHO', 1, 9, 'V', 'X', 'VELHO', ' ')",
                 "INSERT INTO LayOut VALUES ('02', '237', '3', '0', '01', 'PAGTO', 1, 3, 'V', '9', 'PAGAMENTO', ' ')",
                 "INSERT INTO INSTRUCAO VALUES ('01', '001', '01', 'PROTESTAR')",
                 "INSERT INTO INSTRUCAO VALUES ('01', '001', '02', 'NAO PROTESTAR')",
                 "INSERT INTO INSTRUCAO VALUES ('02', '237', '01', 'JA EXISTE')",
                 "INSERT INTO MOTIVO VALUES ('01', '001', '02', '01', 'MOTIVO')",
                 "INSERT INTO LayoutDDA VALUES ('01', '001', '0', '01', 'ZEROS ', 1, 3, 'V', '9', 'Z', ' ')",
             })
            db_.db().execute(sql);
        db_.db().execute("INSERT INTO CarteiraDDA VALUES ('01', '001', '1  ', 'CARTEIRA', ?, 'X')", {QDate(2020, 1, 1)});
    }

    CopiaLeiaute copia(GrupoLeiaute g) const {
        return {g, "01", "001", "02", "237", QDate(2026, 12, 14), QString("ANA").leftJustified(15)};
    }

    QStringList linhas(const QString& sql) {
        QStringList r;
        for (db::Recordset rs = db_.db().snapshot(sql); !rs.eof(); rs.moveNext()) r << rs["V"].toString();
        return r;
    }

    test::TestDb db_;
};

// The destination's collection rows are replaced, its payments rows stay; codes
// it has keep their values, the missing ones are added.
TEST_F(CopiaDeLeiaute, SubstituiOGrupoECompletaOsCodigos) {
    ASSERT_TRUE(TemLeiaute(db_.db(), GrupoLeiaute::Cobranca, "01", "001"));
    EXPECT_FALSE(TemLeiaute(db_.db(), GrupoLeiaute::Extrato, "01", "001"));
    CopiaLeiauteBanco(db_.db(), copia(GrupoLeiaute::Cobranca));
    EXPECT_EQ(linhas("SELECT CodigoServico || Codigo || Nome AS V FROM LayOut WHERE CodigoEmp = '02' ORDER BY 1"),
              QStringList({"101IDENTBANCO", "102LOTE", "301PAGTO"}));
    EXPECT_EQ(linhas("SELECT Codigo || Descricao AS V FROM INSTRUCAO WHERE CodigoEmp = '02' ORDER BY 1"),
              QStringList({"01JA EXISTE", "02NAO PROTESTAR"}));
    EXPECT_EQ(linhas("SELECT CodigoOCORRENCIA || Codigo AS V FROM MOTIVO WHERE CodigoEmp = '02'"), QStringList({"0201"}));
    // A second copy adds no code twice.
    CopiaLeiauteBanco(db_.db(), copia(GrupoLeiaute::Cobranca));
    EXPECT_EQ(linhas("SELECT COUNT(*) AS V FROM INSTRUCAO WHERE CodigoEmp = '02'"), QStringList({"2"}));
}

// DDA codes carry the copy's date and user.
TEST_F(CopiaDeLeiaute, CodigosDdaComDataEUsuarioDaCopia) {
    CopiaLeiauteBanco(db_.db(), copia(GrupoLeiaute::Dda));
    db::Recordset rs = db_.db().snapshot("SELECT Codigo, DataAtual, CodigoMatricula FROM CarteiraDDA WHERE CodigoEmp = '02'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["DataAtual"].toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(rs["CodigoMatricula"].toString().trimmed(), "ANA");
    EXPECT_EQ(linhas("SELECT Nome AS V FROM LayoutDDA WHERE CodigoEmp = '02'"), QStringList({"ZEROS "}));
}

// A copy failing halfway leaves the destination as it was.
TEST_F(CopiaDeLeiaute, FalhaNoMeioDeixaODestinoInteiro) {
    db_.db().executeScript("CREATE TRIGGER falha BEFORE INSERT ON MOTIVO WHEN NEW.CodigoEmp = '02' "
                           "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(CopiaLeiauteBanco(db_.db(), copia(GrupoLeiaute::Cobranca)));
    EXPECT_EQ(linhas("SELECT CodigoServico || Codigo || Nome AS V FROM LayOut WHERE CodigoEmp = '02' ORDER BY 1"),
              QStringList({"209VELHO", "301PAGTO"}));
    EXPECT_EQ(linhas("SELECT COUNT(*) AS V FROM INSTRUCAO WHERE CodigoEmp = '02'"), QStringList({"1"}));
    db_.db().executeScript("DROP TRIGGER falha");
}

// Deleting a bank's DDA data takes its layout and codes, or nothing at all.
TEST_F(CopiaDeLeiaute, ExclusaoDdaTudoOuNada) {
    db_.db().execute("INSERT INTO BancoDDA VALUES ('01', '001', 12, ?, 'ANA')", {QDate(2026, 1, 2)});
    EXPECT_EQ(ContaRegistrosDDA(db_.db(), "01", "001"), 2);
    db_.db().executeScript("CREATE TRIGGER falha BEFORE DELETE ON BancoDDA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(ExcluiBancoDDA(db_.db(), "01", "001"));
    EXPECT_EQ(ContaRegistrosDDA(db_.db(), "01", "001"), 2);
    db_.db().executeScript("DROP TRIGGER falha");
    ExcluiBancoDDA(db_.db(), "01", "001");
    EXPECT_EQ(ContaRegistrosDDA(db_.db(), "01", "001"), 0);
    EXPECT_EQ(linhas("SELECT COUNT(*) AS V FROM BancoDDA"), QStringList({"0"}));
}

} // namespace
