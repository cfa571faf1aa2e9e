#include "registers/parties/ConsultaEmpresas.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// Status 01 active, 02 inactive, 03 missing from the status register.
void Partes(db::Database& d) {
    d.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')");
    d.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('02', 'INATIVO', 'S')");
    const char* linhas[] = {
        "('C', '00001', 'ALFA', 'ALFA COMERCIO LTDA', '01', '011222333000181', '00000000000', 1001000)",
        "('C', '00002', 'BETA', 'D OESTE COMERCIO', '02', '0AB12CD34000101', '00000000000', 20040002)",
        "('F', '00001', 'ALVO', 'ALVO INDUSTRIA', '03', '000000000000000', '12345678909', NULL)",
        "('R', '00010', 'GAMA', 'GAMA REPRESENTACOES', '01', '012300000000100', '00000000000', 30130000)"};
    for (const char* l : linhas)
        d.execute(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                          "AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF, AEMPR_CEP) VALUES ") +
                  l);
}

QStringList Chaves(db::Database& d, const CriteriosEmpresas& c) {
    const SqlConsulta s = SqlConsultaEmpresas(c);
    QStringList r;
    for (db::Recordset rs = d.snapshot(s.sql, s.valores); !rs.eof(); rs.moveNext())
        r << rs.field(0).toString() + rs.field(1).toString();
    return r;
}

TEST(ConsultaEmpresas, CriteriaSelectTheParties) {
    test::TestDb t;
    Partes(t.db());
    const struct {
        const char* caso;
        CriteriosEmpresas c;
        QStringList esperado;
    } casos[] = {
        {"no type ticked is every type, by type and code", {}, {"C00001", "C00002", "F00001", "R00010"}},
        {"only the ticked types", {.tipos = {false, true, false, true, false}}, {"C00001", "C00002", "R00010"}},
        {"one character is no criterion", {.codigo = "1"}, {"C00001", "C00002", "F00001", "R00010"}},
        {"a name pattern", {.nome = "AL%"}, {"C00001", "F00001"}},
        {"an underscore matches one character", {.nome = "AL_O"}, {"F00001"}},
        {"an apostrophe is matched as the blank it was stored as", {.razao = "D'OESTE%"}, {"C00002"}},
        {"the CNPJ after its stored zero, letters too", {.cnpj = "AB12%"}, {"C00002"}},
        {"the CNPJ digits", {.cnpj = "123%"}, {"R00010"}},
        {"the CPF", {.cpf = "123%"}, {"F00001"}},
        {"only active leaves out a status not registered", {.inativas = false}, {"C00001", "R00010"}},
        {"only inactive", {.ativas = false}, {"C00002"}},
        {"neither box is every status", {.ativas = false, .inativas = false}, {"C00001", "C00002", "F00001", "R00010"}},
        {"criteria combine", {.codigo = "%1", .nome = "AL%"}, {"C00001", "F00001"}},
    };
    for (const auto& k : casos) EXPECT_EQ(Chaves(t.db(), k.c), k.esperado) << k.caso;
}

TEST(ConsultaEmpresas, RowsShowPunctuatedDocumentsAndSortKeys) {
    test::TestDb t;
    Partes(t.db());
    const SqlConsulta s = SqlConsultaEmpresas({});
    db::Recordset rs = t.db().snapshot(s.sql, s.valores);
    std::vector<QStringList> linhas;
    for (; !rs.eof(); rs.moveNext()) linhas.push_back(LinhaConsultaEmpresas(rs));
    ASSERT_EQ(linhas.size(), 4u);
    for (const QStringList& l : linhas) EXPECT_EQ(l.size(), ColunasConsultaEmpresas);
    // CNPJ, CPF, postal code; then the keys of CNPJ (stored text), CPF and postal code.
    const int colunas[] = {9, 10, 17, 19, 20, 21};
    const QStringList esperado[] = {
        {"11.222.333/0001-81", "000.000.000-00", "01001-000", "011222333000181", "0", "1001000"},
        {"AB.12C.D34/0001-01", "000.000.000-00", "20040-002", "0AB12CD34000101", "0", "20040002"},
        {"00.000.000/0000-00", "123.456.789-09", "", "000000000000000", "123456789", ""},
    };
    for (int i = 0; i < 3; ++i) {
        QStringList obtido;
        for (int c : colunas) obtido << linhas[i][c].trimmed();
        EXPECT_EQ(obtido, esperado[i]) << i;
    }
    EXPECT_EQ(linhas[1][3], "D OESTE COMERCIO");
}

} // namespace
} // namespace zeko::registers
