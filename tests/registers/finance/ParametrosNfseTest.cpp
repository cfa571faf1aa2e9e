// How the service-invoice parameters store what is typed: counts and codes are
// digits, zero-filled and never cut; percentages keep their two decimals and
// their ranges.
#include "registers/finance/ParametrosNfse.h"

#include "support/SessaoTeste.h"
#include "support/Linhas.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers::nfse;

class ParametrosNfse : public test::SessaoTeste {};

TEST_F(ParametrosNfse, ContagensSoDigitosSemCorte) {
    const struct {
        const char* digitado;
        int digitos;
        const char* guardado; // nullptr: refused
    } casos[] = {{"12", 5, "00012"}, {"0", 5, "00000"}, {"99999", 5, "99999"}, {"1234567", 5, nullptr}, {"1,5", 5, nullptr}, {"-1", 5, nullptr}, {"+1", 5, nullptr}, {"", 5, nullptr}, {" 7 ", 5, "00007"}, {"123", 7, "0000123"}, {"12345678", 7, nullptr}, {"25", 15, "000000000000025"}, {"1234567890123456", 15, nullptr}, {"1e3", 15, nullptr}};
    for (const auto& c : casos) {
        const auto r = Contagem(QString::fromUtf8(c.digitado), c.digitos);
        EXPECT_EQ(r.has_value(), c.guardado != nullptr) << c.digitado;
        if (r && c.guardado) {
            EXPECT_EQ(*r, c.guardado) << c.digitado;
        }
    }
}

TEST_F(ParametrosNfse, PercentuaisDoIss) {
    const struct {
        const char* digitado;
        bool numero;
        bool aliquota; // 0 <= v < 100
        bool base;     // 0 < v <= 100
    } casos[] = {{"0", true, true, false}, {"100", true, false, true}, {"99,99", true, true, true}, {"2,5", true, true, true}, {"-1", true, false, false}, {"100,01", true, false, false}, {"2,555", false, false, false}, {"abc", false, false, false}, {"", false, false, false}};
    for (const auto& c : casos) {
        const auto v = Percentual(QString::fromUtf8(c.digitado));
        ASSERT_EQ(v.has_value(), c.numero) << c.digitado;
        if (!v) continue;
        EXPECT_EQ(AliquotaIssValida(*v), c.aliquota) << c.digitado;
        EXPECT_EQ(BaseIssValida(*v), c.base) << c.digitado;
    }
    EXPECT_EQ(*Percentual("2,5"), Money::parse("2.5"));
}

namespace {
QString linhas(db::Database& db, const QString& sql) { return test::Tabela(db, sql, {}, test::Brancos::SemBordas); }
} // namespace

// The copy fills only what the target lacks: its own general row stays, note
// types go only for documents it has, per-unit rows go to its first unit.
TEST_F(ParametrosNfse, CopiaParaOutraEmpresa) {
    db::Database& db = db_.db();
    db.executeScript(
        "INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO, LINHACORPO, PERCISS, PERCBCISS) VALUES ('01', 'AB', 10, 2, 100);"
        "INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO, LINHACORPO, PERCISS, PERCBCISS) VALUES ('03', 'ZZ', 5, 1, 50);"
        "INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal, TipoRPS) VALUES ('01', 'NFS', '5933', 'RPS');"
        "INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal, TipoRPS) VALUES ('01', 'OUT', '1', 'RPS');"
        "INSERT INTO Documento (CodigoEmp, Codigo, Nome) VALUES ('02', 'NFS', 'NOTA');"
        "INSERT INTO Documento (CodigoEmp, Codigo, Nome) VALUES ('03', 'NFS', 'NOTA');"
        "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'B', 'B');"
        "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'A', 'A');"
        "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('02', 'X', 'X');"
        "INSERT INTO ParamCRBObs (CodigoEmp, CodigoUnidade, Observacao1) VALUES ('01', 'A', 'OBS A');"
        "INSERT INTO ParamCRBObs (CodigoEmp, CodigoUnidade, Observacao1) VALUES ('01', 'B', 'OBS B');"
        "INSERT INTO ParamCRBAPI (CodigoEmp, CodigoUnidade, Token) VALUES ('01', 'A', 'T0K');");
    const QDate hoje(2026, 12, 14);
    for (const char* destino : {"02", "03"}) CopiaParametros(db, "01", destino, "USR", hoje);
    CopiaParametros(db, "01", "02", "USR", hoje); // again: nothing doubles
    EXPECT_EQ(linhas(db, "SELECT CodigoEmp, PREIMPRESSO, LINHACORPO, CodigoMatricula FROM PARAMCRB ORDER BY 1"),
              "01|AB|10|\n02|AB|10|USR\n03|ZZ|5|");
    EXPECT_EQ(linhas(db, "SELECT CodigoEmp, CodigoDocumento, CodigoFiscal FROM TipoNotaF ORDER BY 1, 2"),
              "01|NFS|5933\n01|OUT|1\n02|NFS|5933\n03|NFS|5933");
    EXPECT_EQ(linhas(db, "SELECT CodigoEmp, CodigoUnidade, Observacao1 FROM ParamCRBObs ORDER BY 1, 2"),
              "01|A|OBS A\n01|B|OBS B\n02|X|OBS A");
    EXPECT_EQ(linhas(db, "SELECT CodigoEmp, CodigoUnidade, Token, CodigoMatricula FROM ParamCRBAPI ORDER BY 1"),
              "01|A|T0K|\n02|X|T0K|USR");
}
