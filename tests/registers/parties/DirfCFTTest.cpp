#include "registers/parties/DirfCFT.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// Code 0561 for natural persons only, 1708 for legal ones; supplier 00001 with
// a CNPJ and an inactive status, supplier 00002 with a CPF.
void Cadastros(db::Database& d) {
    for (const char* s :
         {"INSERT INTO CODRECFED (Tipo, Grupo, Codigo, Descricao) VALUES ('DIRF', 'PF', '0561', 'TRABALHO ASSALARIADO')",
          "INSERT INTO CODRECFED (Tipo, Grupo, Codigo, Descricao) VALUES ('DIRF', 'PJ', '1708', 'SERVICOS PROFISSIONAIS')",
          "INSERT INTO CODRECFED (Tipo, Grupo, Codigo, Descricao) VALUES ('DARF', 'PJ', '0561', 'OUTRO TIPO')",
          "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('02', 'INATIVO', 'S')",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC_CPF, AEMPR_STATUS) VALUES ('F', "
          "'00001', 'FORNECEDOR PJ', ' ', '02')",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC_CPF) VALUES ('F', '00002', "
          "'FORNECEDOR PF', 'F')"})
        d.execute(u(s));
}

TEST(DirfCFT, ThePartyGivesTheGroup) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    const struct {
        const char* codigo;
        const char* falha; // message, or nullptr
        const char* grupo;
        bool inativa;
    } casos[] = {
        {"1", nullptr, "PJ", true},
        {"2", nullptr, "PF", false},
        {"3", "Empresa não cadastrada. Verifique e corrija", "  ", false},
        {"", "Código inválido, deve ser numérico e entre 1 e 99999, inclusive.", "  ", false},
        {"1A", "Código inválido, deve ser numérico e entre 1 e 99999, inclusive.", "  ", false},
    };
    for (const auto& c : casos) {
        QString codigo = u(c.codigo);
        EmpresaDirf e;
        const FalhaCFT f = ConsisteEmpresaDirf("F", codigo, &e);
        EXPECT_EQ(f.mensagem, c.falha ? u(c.falha) : QString()) << c.codigo;
        EXPECT_EQ(e.grupo, u(c.grupo)) << c.codigo;
        EXPECT_EQ(e.inativa, c.inativa) << c.codigo;
    }
    EXPECT_EQ(GrupoDirf("F", "00002"), u("PF"));
}

TEST(DirfCFT, CodesOfTheGroupOnly) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    const struct {
        const char* codigo;
        const char* grupo;
        const char* falha;
        const char* fica;
    } casos[] = {
        {"561", "PF", nullptr, "0561"},
        {"561", "PJ", "Codigo de Retenção não cadastrado. Verifique e corrija.", "0561"},
        {"1708", "PF", "Codigo de Retenção não cadastrado. Verifique e corrija.", "1708"},
        {"561", "  ", nullptr, "0561"}, // no party confirmed: any group
        {" ", "PF", "Código inválido, não pode estar em branco.", " "},
    };
    for (const auto& c : casos) {
        QString codigo = u(c.codigo), descricao;
        const FalhaCFT f = VerificaCodigoDirf(codigo, u(c.grupo), "txtCRINSS", &descricao);
        EXPECT_EQ(f.mensagem, c.falha ? u(c.falha) : QString()) << c.codigo << c.grupo;
        if (!c.falha) {
            EXPECT_EQ(descricao, u("TRABALHO ASSALARIADO"));
        }
        if (f) {
            EXPECT_EQ(f.campo, u("txtCRINSS"));
        }
        EXPECT_EQ(codigo, u(c.fica));
    }

    ParametroDirf p;
    p.empresa = "01";
    p.tipo = "F";
    p.codigo = "00002";
    for (QString& c : p.codigos) c = "561";
    p.codigos[5] = "";
    EXPECT_EQ(ValidaCodigosDirf(p, "PF").campo, u("txtCRISS")); // an empty code is checked as 0000
    p.codigos[5] = "0561";
    ASSERT_FALSE(ValidaCodigosDirf(p, "PF"));
    IncluiDirf(p, QDate(2026, 12, 14), "ANA");
    p.codigos[0] = "0561";
    AlteraDirf(p, QDate(2026, 12, 15), "BIA");
    EXPECT_EQ(t.db().snapshot("SELECT CRIRRF || CRISS || '|' || RTRIM(CodigoMatricula) FROM PARAMDIRFEMP").field(0).toString(),
              u("05610561|BIA"));
    ExcluiDirf("02", "F", "00002"); // another company's row: none
    EXPECT_FALSE(t.db().snapshot("SELECT * FROM PARAMDIRFEMP").eof());
    ExcluiDirf("01", "F", "00002");
    EXPECT_TRUE(t.db().snapshot("SELECT * FROM PARAMDIRFEMP").eof());
}

} // namespace
} // namespace zeko::registers
