#include "registers/parties/SociosCFT.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// Client 00007 has the CNPJ partner 11222333000181; supplier 00003 has the CPF
// partner 12345678909 named JOSE.
void Socios(db::Database& d) {
    d.execute("INSERT INTO InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF, Nome, AnalisaCredito) VALUES "
              "('C', '00007', '11222333000181', 'SOCIA LTDA', 'S')");
    d.execute("INSERT INTO InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF, Nome, AnalisaCredito) VALUES "
              "('F', '00003', '12345678909   ', 'JOSE', 'N')");
}

TEST(SociosCFT, IdentifierChecks) {
    test::TestDb t;
    t.installAsSession();
    Socios(t.db());
    const struct {
        const char *cgc, *cpf;
        const char* campo; // refused in that field, or passed
        const char* chave; // the partner's key
        bool cadastrado;
        const char* nome; // the partner shown or the name proposed
    } casos[] = {
        {"", "", "txtCGC", nullptr, false, nullptr}, // CNPJ and CPF zero
        {"11.222.333/0001-82", "", "txtCGC", nullptr, false, nullptr},
        {"", "123.456.789-00", "txtCPF", nullptr, false, nullptr},
        {"11222333000181", "", nullptr, "11222333000181", true, "SOCIA LTDA"},
        {"", "12345678909", nullptr, "12345678909   ", false, "JOSE"},
        // A CPF beside a CNPJ is dropped: the CNPJ is the partner.
        {"04252011000110", "12345678909", nullptr, "04252011000110", false, ""},
    };
    for (const auto& c : casos) {
        SocioCFT s;
        s.tipo = "C";
        s.codigo = "00007";
        QString cgc = u(c.cgc), cpf = u(c.cpf);
        const FalhaCFT f = ValidaSocio(s, cgc, cpf);
        EXPECT_EQ(f.campo, u(c.campo)) << c.cgc << "/" << c.cpf;
        if (!c.chave) continue;
        EXPECT_EQ(s.chave, u(c.chave));
        QString cgc2 = u(c.cgc), cpf2 = u(c.cpf);
        SocioLido lido;
        EXPECT_FALSE(VerificaCnpjSocio("C", "00007", cgc2, &lido));
        if (cgc2 == ZerosCnpj) {
            EXPECT_FALSE(VerificaCpfSocio("C", "00007", cgc2, cpf2, &lido));
        }
        EXPECT_EQ(lido.chave, u(c.chave));
        EXPECT_EQ(lido.cadastrado, c.cadastrado);
        EXPECT_EQ(c.cadastrado ? lido.socio.nome : lido.nomeProposto, u(c.nome));
    }
    QString cgc = "", cpf = "";
    SocioCFT s;
    EXPECT_EQ(ValidaSocio(s, cgc, cpf).mensagem, u("CNPJ ou CPF deverá ser informado para o sócio."));
}

TEST(SociosCFT, WritesKeepTheKeyAndStampTheChange) {
    test::TestDb t;
    t.installAsSession();
    SocioCFT s;
    s.tipo = "C";
    s.codigo = "00007";
    s.nome = "D'ARC";
    s.analisaCredito = false;
    QString cgc, cpf = "12345678909";
    ASSERT_FALSE(ValidaSocio(s, cgc, cpf));
    IncluiSocio(s, QDate(2026, 12, 14), "ANA");
    s.telefone = "1199";
    s.analisaCredito = true;
    AlteraSocio(s, QDate(2026, 12, 15), "BIA");
    db::Recordset rs = t.db().snapshot("SELECT CNPJCPF || '|' || RTRIM(Nome) || '|' || RTRIM(Telefone) || '|' || "
                                       "AnalisaCredito || '|' || RTRIM(CodigoMatricula) FROM InfoSocioCFT");
    EXPECT_EQ(rs.field(0).toString(), test::ComoDevolvido(t.db(), u("12345678909   |D ARC|1199|S|BIA")));
    EXPECT_EQ(t.db().snapshot("SELECT DataAtual FROM InfoSocioCFT").field(0).toDate(), QDate(2026, 12, 15));
    QString c, p;
    DocumentosDoSocio(s.chave, c, p);
    EXPECT_EQ(c, ZerosCnpj);
    EXPECT_EQ(p, u("12345678909"));
    ExcluiSocio("C", "00007", "12345678909");
    EXPECT_TRUE(t.db().snapshot("SELECT * FROM InfoSocioCFT").eof());
}

} // namespace
} // namespace zeko::registers
