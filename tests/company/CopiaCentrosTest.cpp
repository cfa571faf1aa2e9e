/*
 * Checks the copying of cost centres from one company to others, and the database's refusal to
 * delete a centre still in use. Each test builds its own database and installs it as the
 * session's, which must come before any use of banco(), since both the test and the company
 * functions work through it. Rows are written with codes padded to a fixed width, and the results
 * are read back as trimmed text so that a whole company can be compared in one line.
 */
#include "common/Sessao.h"
#include "company/CopiaCentros.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {
// Gives a company's centres as "unit:centre=description", separated by spaces and sorted by unit
// and centre so the comparison does not depend on insertion order. A company without centres gives
// an empty string.
QString centros(const QString& empresa) {
    db::Recordset rs = banco().snapshot(
        "SELECT RTRIM(CodigoUnidade) || ':' || RTRIM(CodigoCENTRO) || '=' || RTRIM(Descricao) AS L FROM CENTRODECUSTO "
        "WHERE CodigoEmp = ? ORDER BY CodigoUnidade, CodigoCENTRO",
        {empresa});
    QStringList l;
    for (; !rs.eof(); rs.moveNext()) l << rs["L"].toString();
    return l.join(' ');
}
} // namespace

// 01 copies into 02..05: 02 has a unit and one centre already, 03 has no unit,
// 04 is not permitted to the user, 05 gets everything of 01's first unit.
TEST(CopiaCentros, OnlyMissingCentresOfTheDefaultUnitGoToPermittedCompanies) {
    test::TestDb t;
    t.installAsSession();
    banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA) VALUES ('JOAO')");
    for (const char* e : {"01", "02", "03", "04", "05"}) {
        banco().execute("INSERT INTO Empresa (Codigo, Nome) VALUES (?, 'E')", {e});
        if (QString(e) != "04") banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula) VALUES (?, 'JOAO')", {e});
        if (QString(e) != "03")
            banco().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES (?, 'U1      ', 'U')", {e});
    }
    banco().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'U2      ', 'U')");
    banco().execute("INSERT INTO CENTRODECUSTO VALUES ('01', 'U1      ', 'A         ', 'ALFA'), "
                    "('01', 'U1      ', 'B         ', 'BETA'), ('01', 'U2      ', 'C         ', 'OUTRA UNIDADE'), "
                    "('02', 'U1      ', 'A         ', 'PROPRIA')");

    // The arguments are the source company, the first and last code of the target range, and the
    // user. Company 03 is permitted but has no unit to receive centres, so it is absent from the
    // result rather than listed with 0.
    const auto feitas = company::CopiaCentros("01", "00", "99", "JOAO");
    ASSERT_EQ(feitas.size(), 2);
    // The outer parentheses keep the macro from taking the commas in the pair as argument
    // separators.
    EXPECT_EQ(feitas[0], (QPair<QString, long>{"02", 1}));
    EXPECT_EQ(feitas[1], (QPair<QString, long>{"05", 2}));
    // Only B is added: A exists in the target and keeps its own description.
    EXPECT_EQ(centros("02"), "U1:A=PROPRIA U1:B=BETA");
    EXPECT_EQ(centros("03"), "");
    EXPECT_EQ(centros("04"), "");
    EXPECT_EQ(centros("05"), "U1:A=ALFA U1:B=BETA");

    // Repeating it is harmless; a range of only the current company has no target.
    EXPECT_EQ(company::CopiaCentros("01", "00", "99", "JOAO")[1].second, 0);
    EXPECT_TRUE(company::EmpresasPermitidas("01", "01", "01", "JOAO").isEmpty());
    // The upper bound belongs to the range, so 05 is found, while 04 lies in it but lacks the
    // permission.
    EXPECT_EQ(company::EmpresasPermitidas("01", "04", "05", "JOAO"), QStringList{"05"});
}

TEST(CopiaCentros, TheSchemaRefusesDeletingAReferencedCentre) {
    test::TestDb t;
    t.installAsSession();
    banco().execute("INSERT INTO CENTRODECUSTO VALUES ('01', 'U1      ', 'A         ', 'ALFA'), "
                    "('01', 'U1      ', 'B         ', 'BETA'), ('01', 'U1      ', 'C         ', 'GAMA'), "
                    "('01', 'U1      ', 'D         ', 'DELTA')");
    banco().execute("INSERT INTO CONTACONTABIL VALUES ('01', '001', '1', '00001', 'U1      ', 'A         ', ' ')");
    banco().execute("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, "
                    "CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO) VALUES ('01', '001', '1', ' ', '2', "
                    "'U1      ', ' ', 'B         ', '001')");
    // This table holds the centre code padded to a greater width than the centre table does, so
    // the reference must be recognised despite the different number of trailing spaces.
    banco().execute("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO) "
                    "VALUES ('01', 'U1      ', 'OBRA', 'C              ')");
    for (const char* c : {"A         ", "B         ", "C         "})
        EXPECT_ANY_THROW(banco().execute("DELETE FROM CENTRODECUSTO WHERE CodigoCENTRO = ?", {c})) << c;
    // D has no reference, so its deletion shows that the refusals above come from the references
    // and not from the statement itself.
    EXPECT_EQ(banco().execute("DELETE FROM CENTRODECUSTO WHERE CodigoCENTRO = 'D         '"), 1);
}
