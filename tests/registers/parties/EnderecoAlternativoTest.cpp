#include "registers/parties/EnderecoAlternativo.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <functional>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// Brazil and the USA, SP with its capital, one postal code; client 00007 with
// address "01" carrying a CNPJ.
void Cadastros(db::Database& d) {
    for (const char* s :
         {"INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES ('BR', 'BRASIL')",
          "INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES ('US', 'ESTADOS UNIDOS')",
          "INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES ('SP', 'SAO PAULO')",
          "INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES ('EX', 'EXTERIOR')",
          "INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO) VALUES ('SP', 'SAO PAULO                     ')",
          "INSERT INTO CEP (CEP, Endereco, Cidade, Bairro, UF) VALUES ('01001000', 'PRACA DA SE', 'SAO PAULO', 'SE', "
          "'SP')",
          "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC_CPF, AENDR_CGC, AENDR_CPF) "
          "VALUES ('C', '00007', '01', ' ', '011222333000181', '00000000000')"})
        d.execute(u(s));
}

EnderecoAlternativo Endereco() {
    EnderecoAlternativo e;
    e.tipo = "C";
    e.codigo = "00007";
    e.numEnder = "02";
    e.cgc = "04252011000110";
    e.cep = "1001000";
    e.rua = "PRACA D'SE";
    e.nro = "12";
    e.cidade = "SAO PAULO";
    e.estado = "SP";
    e.pais = "BR";
    return e;
}

TEST(EnderecoAlternativo, EachAddressIsRefusedAtItsStep) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    const struct {
        std::function<void(EnderecoAlternativo&)> muda;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {[](EnderecoAlternativo& e) { e.numEnder = "00"; }, "txtCodEnd",
         "Endereço do cadastro principal. Para novos endereços informe código diferente a 00"},
        {[](EnderecoAlternativo& e) { e.numEnder = "  "; }, "txtCodEnd",
         "Código não pode ser brancos, informe um código"},
        {[](EnderecoAlternativo& e) { e.cgc = "04252011000111"; }, "txtCGC", "CNPJ inválido"},
        {[](EnderecoAlternativo& e) {
             e.cgc = QString(14, '0');
             e.cpf = "12345678900";
         },
         "txtCPF", "CPF inválido"},
        {[](EnderecoAlternativo& e) { e.cep = "2001000"; }, "txtCEP", "CEP inválido, verifique"},
        {[](EnderecoAlternativo& e) { e.cep = ""; }, "txtCEP", "CEP inválido, verifique"},
        {[](EnderecoAlternativo& e) { e.cep = "101001000"; }, "txtCEP", "CEP inválido, verifique"},
        {[](EnderecoAlternativo& e) { e.nro = ""; }, "txtNro", "Número inválido"},
        {[](EnderecoAlternativo& e) { e.nro = "123456"; }, "txtNro", "Número inválido"}, // never its last five
        {[](EnderecoAlternativo& e) { e.nro = "-1"; }, "txtNro", "Número inválido"},
        {[](EnderecoAlternativo& e) { e.estado = ""; }, "txtEstado", "Estado inválido"},
        {[](EnderecoAlternativo& e) { e.estado = "XX"; }, "txtEstado", "Estado inválido"},
        {[](EnderecoAlternativo& e) { e.cidade = "CAMPINAS"; }, "txtCidade", "Cidade inválida, verifique e corrija."},
        {[](EnderecoAlternativo& e) { e.pais = "XX"; }, "txtPais", "País inválido"},
    };
    for (const auto& c : casos) {
        EnderecoAlternativo e = Endereco();
        c.muda(e);
        QStringList avisos;
        const FalhaCFT f = ValidaEndereco(e, &avisos);
        EXPECT_EQ(f.campo, u(c.campo)) << c.mensagem;
        EXPECT_EQ(f.mensagem, u(c.mensagem)) << c.campo;
    }
}

// A foreign address keeps no documents and needs no known postal code or city;
// a national one is stored in the column forms, the CPF only without a CNPJ.
TEST(EnderecoAlternativo, IsStoredInTheFormsOfItsColumns) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    EnderecoAlternativo fora = Endereco();
    fora.numEnder = "1";
    fora.pais = "US";
    fora.estado = "EX";
    fora.cidade = "MIAMI";
    fora.cep = "";
    fora.cpf = "12345678909";
    QStringList avisos;
    ASSERT_FALSE(ValidaEndereco(fora, &avisos)) << ValidaEndereco(fora, &avisos).mensagem.toStdString();
    IncluiEnderecoAlternativo(fora);

    EnderecoAlternativo cpf = Endereco();
    cpf.numEnder = "03";
    cpf.cgc = "";
    cpf.cpf = "123.456.789-09";
    ASSERT_FALSE(ValidaEndereco(cpf, &avisos));
    IncluiEnderecoAlternativo(cpf);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();

    db::Recordset rs = t.db().snapshot("SELECT AENDR_NUM_ENDER || '|' || AENDR_CGC_CPF || '|' || AENDR_CGC || '|' || "
                                       "AENDR_CPF || '|' || AENDR_CEP || '|' || AENDR_NRO || '|' || "
                                       "RTRIM(AENDR_RUA_AV) FROM SUPAENDR WHERE AENDR_NUM_ENDER <> '01' ORDER BY 1");
    QStringList linhas;
    for (; !rs.eof(); rs.moveNext()) linhas << rs.field(0).toString();
    EXPECT_EQ(linhas, QStringList({test::ComoDevolvido(t.db(), u("03|F|000000000000000|12345678909|1001000|12|PRACA D SE")),
                                   test::ComoDevolvido(t.db(), u("1 | |000000000000000|00000000000|0|12|PRACA D SE"))}));
}

// A CNPJ or CPF another address of the same party holds only warns.
TEST(EnderecoAlternativo, ADocumentOfAnotherAddressOnlyWarns) {
    test::TestDb t;
    t.installAsSession();
    Cadastros(t.db());
    EnderecoAlternativo e = Endereco();
    e.cgc = "11.222.333/0001-81";
    QStringList avisos;
    EXPECT_FALSE(ValidaEndereco(e, &avisos));
    EXPECT_EQ(avisos, QStringList{u("CNPJ cadastrado para outro endereço da mesma empresa.")});
    // The address itself, changed, is no other address.
    e = Endereco();
    e.numEnder = "01";
    e.cgc = "11222333000181";
    avisos.clear();
    EXPECT_FALSE(ValidaEndereco(e, &avisos));
    EXPECT_TRUE(avisos.isEmpty());
    AlteraEnderecoAlternativo(e);
    EXPECT_EQ(t.db().snapshot("SELECT AENDR_CIDADE FROM SUPAENDR WHERE AENDR_NUM_ENDER = '01'").field(0).toString(),
              test::ComoDevolvido(t.db(), u("SAO PAULO                     ")));
}

} // namespace
} // namespace zeko::registers
