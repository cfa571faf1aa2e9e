#include "accounting/common/ModCTB.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "company/ParamContabil.h"
#include "support/TestDb.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::accounting;
using namespace zeko::company;
using namespace zeko::ui;

TEST(ParamContabil, MaskRule) {
    const struct {
        const char* mascara;
        bool valida;
    } casos[] = {
        {"9999999999", true},
        {"9.9.9.9.99.9999", true},
        {"99-99-99-9999", true},
        {"9.9.9.99.9999", false},
        {"9.9.9.9.9.9.9999", false},
        {"99999999999", false},
        {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(MascaraValida(c.mascara), c.valida) << c.mascara;
}

TEST(ParamContabil, TypedDatesTakeTheirCentury) {
    const struct {
        const char* digitos;
        QDate data;
    } casos[] = {
        {"311299", QDate(1999, 12, 31)},
        {"010189", QDate(2089, 1, 1)},
        {"010124", QDate(2024, 1, 1)},
        {"29022024", QDate(2024, 2, 29)},
        {"31022024", QDate()},
        {"3112", QDate()},
        {"", QDate()},
    };
    for (const auto& c : casos) EXPECT_EQ(LeDataDigitada(c.digitos), c.data) << c.digitos;
}

TEST(ParamContabil, ChangeRowsFollowTheLoggedFields) {
    ParamContabil a;
    a.locReg = "JUNTA";
    a.numDiario = "3"; // stored without leading zeros by the journal-book print
    a.pagDiario = "12";
    a.mascara = "9.9.9.9.99.9999";
    a.dataFechamento = "31122023";
    a.emailContador = "a@b.c";
    ParamContabil n = a;
    n.locReg = AjustaLargura("JUNTA", 30); // padding alone is no change
    n.numDiario = "00003";
    n.pagDiario = "00012";
    n.emailContador = "x@y.z"; // not logged
    EXPECT_EQ(AlteracoesParamContabil(a, n), (QList<AlteracaoLog>{{"ALTNUMDIARIO", "3", "00003"}}));
    n.mascara = "99-99-99-9999";
    n.dataFechamento = "30062024";
    EXPECT_EQ(AlteracoesParamContabil(a, n),
              (QList<AlteracaoLog>{{"ALTDATAFECH", "31/12/2023", "30/06/2024"},
                                   {"ALTNUMDIARIO", "3", "00003"},
                                   {"ALTMASCARA", "9.9.9.9.99.9999", "99-99-99-9999"}}));
}

TEST(ParamContabil, OpenPeriodStartsAtTheClosingDateAndSurvivesAlterations) {
    test::TestDb t;
    t.installAsSession();
    sessao().UsuarioMatricula = "USR01";
    ParamContabil p;
    p.locReg = AjustaLargura("JUNTA", 30);
    p.dataReg = "15031999";
    p.numDiario = "00001";
    p.pagDiario = "00000";
    p.mascara = "9.9.9.9.99.9999";
    p.plano = "001";
    p.cpfContador = "52998224725";
    p.nire = "00035200001";
    p.dataFechamentoImp = "30112023";
    p.dataFechamento = "15122023";
    InsereParamContabil("01", p);
    EXPECT_EQ(Mostrado(ObtemMesAtualContabil("01")).date(), QDate(2023, 12, 15));
    EXPECT_EQ(Mostrado(ObtemFechamentoImportacao("01")).date(), QDate(2023, 11, 30));

    ParamContabil n = p;
    n.dataFechamento = "31012024";
    n.dataFechamentoImp = "31012024";
    AlteraParamContabil("01", *LeParamContabil("01"), n);
    EXPECT_EQ(Mostrado(ObtemMesAtualContabil("01")).date(), QDate(2023, 12, 15));
    EXPECT_EQ(Mostrado(ObtemFechamentoImportacao("01")).date(), QDate(2024, 1, 31));
    db::Recordset rs = banco().snapshot("SELECT Operacao FROM LOGEMPRESA ORDER BY DataLog");
    EXPECT_EQ(rs.recordCount(), 2);
    sessao().reset();
}

TEST(ParamContabil, AFailedLogRowTakesTheAlterationBackWithIt) {
    test::TestDb t;
    t.installAsSession();
    ParamContabil p;
    p.mascara = "9.9.9.9.99.9999";
    p.dataFechamento = "15122023";
    InsereParamContabil("01", p);
    banco().execute("DROP TABLE LOGEMPRESA");
    ParamContabil n = p;
    n.mascara = "99-99-99-9999";
    EXPECT_THROW(AlteraParamContabil("01", p, n), db::DbError);
    EXPECT_EQ(LeParamContabil("01")->mascara, "9.9.9.9.99.9999");
    sessao().reset();
}
