/*
 * Checks the lookups of banks, branches, accounts and the tables around them against a few rows in
 * a test database. The fixture sets the session's company and currency and inserts the rows; the
 * tests then compare each function's answer with what those rows hold. Existence checks answer
 * yes, no or failure, and text lookups return an optional that is empty on failure. The calls go
 * through Mostrado, and the tests also read the list of shown messages: it must stay empty when a
 * row is merely not found, and grow when a query fails.
 */
#include "common/Bancos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

// The rows come in contrasting pairs: account 5555-5 is active, has EDI and is no investment,
// while 7777-7 is the opposite on all three; one portfolio allows discount and the other does not.
// Each condition thus has a row that meets it and one that does not.
class BancosTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        // The base comes first, because the session and the database used below are its own.
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // Also the fallback currency: a bank that is not found answers with it, while bank 341 has
        // US$ of its own, so the two cases cannot be confused.
        sessao().EmpresaMoeda = "R$";
        // Some codes are stored with their filling blanks, such as '1 ' and '123       ', and the
        // tests ask for them without, so the comparison must not depend on the blanks.
        for (const char* sql : {
                 "INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA, AGENCIABANCO) VALUES ('01', '341', 'BANCO UM', 'US$', '0009      ')",
                 "INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA) VALUES ('1 ', '237', 'BANCO DA EMPRESA 1', 'R$')",
                 "INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome, GERENTE, CONTAAGENCIA) VALUES ('01', '341', '123       ', 'CENTRO', 'JOSE', '5555-5')",
                 "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Descricao, Identificacao, Inativa, GeraEDI, Investimento, ValorMaximoBol) "
                 "VALUES ('01', '341', '123', '5555-5', 'CONTA MOVIMENTO', 'ID-EDI', '0', 'S', 'N', 1500.5)",
                 "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Descricao, Inativa, GeraEDI, Investimento) "
                 "VALUES ('01', '341', '123', '7777-7', 'APLICACAO', '1', 'N', 'S')",
                 "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao, Desconto) VALUES ('01', '341', '09', 'SIMPLES', 'N')",
                 "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao, Desconto) VALUES ('01', '341', '10', 'DESCONTO', 'S')",
                 "INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '341', '1 ', 'DOC')",
                 "INSERT INTO INSTRUCAO VALUES ('01', '341', '02', 'PROTESTAR')",
                 "INSERT INTO ContaPadrao VALUES ('01', 'AD', '341', '123', 'C00001')",
             })
            banco().execute(sql);
    }
};

} // namespace

// Account 7777-7 exists, yet the answer is no when EDI is asked for or investments are excluded:
// the extra arguments narrow the search. An unknown account counts as not inactive, so that answer
// does not prove the account exists.
TEST_F(BancosTest, ExistenceChecks) {
    const std::pair<Resposta, Resposta> casos[] = {
        {Mostrado(ExisteBanco("01", "341")), Resposta::Sim},
        {Mostrado(ExisteBanco("1", "237")), Resposta::Sim}, // "1" is "1 ", not "01"
        {Mostrado(ExisteBanco("01", "237")), Resposta::Nao},
        {Mostrado(ExisteAgencia("01", "341", "123")), Resposta::Sim},
        {Mostrado(ExisteAgencia("01", "341", "124")), Resposta::Nao},
        {Mostrado(ExisteCarteira("01", "341", "09")), Resposta::Sim},
        {Mostrado(ExisteCarteiraDesconto("01", "341", "09")), Resposta::Nao},
        {Mostrado(ExisteCarteiraDesconto("01", "341", "10")), Resposta::Sim},
        {Mostrado(ExisteFormaPagamento("01", "341", "1")), Resposta::Sim},
        {Mostrado(ExisteContaBancaria("01", "341", "123", "5555-5", " ")), Resposta::Sim},
        {Mostrado(ExisteContaBancaria("01", "341", "123", "7777-7", "E")), Resposta::Nao}, // no EDI
        {Mostrado(ExisteContaBancaria("01", "341", "123", "7777-7", " ", CondicaoConta::SemInvestimento)), Resposta::Nao},
        {Mostrado(ExisteContaBancaria("01", "341", "123", "5555-5", "E", CondicaoConta::SemInvestimento)), Resposta::Sim},
        {Mostrado(ContaBancariaInativa("01", "341", "123", "7777-7")), Resposta::Sim},
        {Mostrado(ContaBancariaInativa("01", "341", "123", "5555-5")), Resposta::Nao},
        {Mostrado(ContaBancariaInativa("01", "341", "123", "0000-0")), Resposta::Nao},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado) << "caso " << i++;
    // A plain no is an ordinary answer and shows nothing to the user.
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

// What a missing row gives depends on the field asked for: 30 blanks for a name, 20 for the EDI
// identification, 0.00 for the maximum value, one blank for an instruction. The default account is
// one text of fixed widths: 341, then 123 filled to ten places, then C00001.
TEST_F(BancosTest, Lookups) {
    const std::pair<Descricao, QString> casos[] = {
        {Mostrado(ObtemDescricaoBanco("01", "341", "N")), "BANCO UM"},
        {Mostrado(ObtemDescricaoBanco("01", "341", "M")), "US$"},
        {Mostrado(ObtemDescricaoBanco("01", "999", "M")), "R$"}, // the company's currency
        {Mostrado(ObtemDescricaoBanco("01", "999", "N")), QString(30, ' ')},
        {Mostrado(ObtemDescricaoBanco(SemEmpresa, "237", "N")), "BANCO DA EMPRESA 1"},
        {Mostrado(ObtemAgenciaBanco("01", "341")), "0009      "},
        {Mostrado(ObtemAgenciaBanco("01", "999")), ""},
        {Mostrado(ObtemContaAgencia("01", "341", "123")), "5555-5"},
        {Mostrado(ObtemDescricaoAgencia("01", "341", "123", "G")), "JOSE"},
        {Mostrado(ObtemDescricaoAgencia("01", "341", "999", "N")), QString(30, ' ')},
        {Mostrado(ObtemDadoContaBancaria("01", "341", "123", "5555-5", "I")), "ID-EDI"},
        {Mostrado(ObtemDadoContaBancaria("01", "341", "123", "5555-5", "N")), "CONTA MOVIMENTO"},
        {Mostrado(ObtemDadoContaBancaria("01", "341", "123", "5555-5", "VALMAX")), "1500.50"},
        {Mostrado(ObtemDadoContaBancaria("01", "341", "123", "9999-9", "VALMAX")), "0.00"},
        {Mostrado(ObtemDadoContaBancaria("01", "341", "123", "9999-9", "I")), QString(20, ' ')},
        {Mostrado(ObtemContaPadrao("01", "AD")), "341123       C00001"},
        {Mostrado(ObtemContaPadrao("02", "AD")), SemContaPadrao},
        {Mostrado(ObtemDescricaoInstrucao("01", "341", "02")), "PROTESTAR"},
        {Mostrado(ObtemDescricaoInstrucao("01", "341", "03")), " "},
        {Mostrado(ObtemDescricaoFormaPagamento("01", "341", "1 ")), "DOC"},
        {Mostrado(ObtemDescricaoCarteira("01", "341", "09")), "SIMPLES"},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) {
        // Must stop the test, since the next line reads the value. An empty optional means
        // failure, which a missing row is not.
        ASSERT_TRUE(obtido.has_value()) << "caso " << i;
        EXPECT_EQ(*obtido, esperado) << "caso " << i++;
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(BancosTest, FailuresAreNeverAPlausibleAnswer) {
    // Runs while the table is still there, so this failure comes from the unknown field letter X
    // and not from the database.
    EXPECT_FALSE(Mostrado(ObtemDadoContaBancaria("01", "341", "123", "5555-5", "X")).has_value());
    // Without their tables the queries below fail, which is how the test forces a database error.
    banco().execute("DROP TABLE CONTA");
    banco().execute("DROP TABLE ContaPadrao");
    // The same call answered no in the existence test; a failed query must not look like that no,
    // or a caller would take the account as active.
    EXPECT_EQ(Mostrado(ContaBancariaInativa("01", "341", "123", "5555-5")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ExisteContaBancaria("01", "341", "123", "5555-5", "E")), Resposta::Falha);
    EXPECT_FALSE(Mostrado(ObtemContaPadrao("01", "AD")).has_value());
    // Four failing calls, one message each and in the order of the calls, so index 1 is the
    // inactive check and index 3 the default account. The size is asserted first because those
    // positions are read next.
    ASSERT_EQ(msgs_.shown.size(), 4);
    EXPECT_TRUE(msgs_.shown[1].text.contains(
        QString::fromUtf8("Erro na verificação do status da Conta bancária: 341/123/5555-5")));
    EXPECT_TRUE(msgs_.shown[3].text.contains(QString::fromUtf8("Erro obtendo a Conta Bancária padrão da Empresa")));
}
