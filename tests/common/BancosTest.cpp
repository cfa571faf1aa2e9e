#include "common/Bancos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

class BancosTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaMoeda = "R$";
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

TEST_F(BancosTest, ExistenceChecks) {
    const std::pair<Resposta, Resposta> casos[] = {
        {ExisteBanco("01", "341"), Resposta::Sim},
        {ExisteBanco("1", "237"), Resposta::Sim}, // "1" is "1 ", not "01"
        {ExisteBanco("01", "237"), Resposta::Nao},
        {ExisteAgencia("01", "341", "123"), Resposta::Sim},
        {ExisteAgencia("01", "341", "124"), Resposta::Nao},
        {ExisteCarteira("01", "341", "09"), Resposta::Sim},
        {ExisteCarteiraDesconto("01", "341", "09"), Resposta::Nao},
        {ExisteCarteiraDesconto("01", "341", "10"), Resposta::Sim},
        {ExisteFormaPagamento("01", "341", "1"), Resposta::Sim},
        {ExisteContaBancaria("01", "341", "123", "5555-5", " "), Resposta::Sim},
        {ExisteContaBancaria("01", "341", "123", "7777-7", "E"), Resposta::Nao}, // no EDI
        {ExisteContaBancaria("01", "341", "123", "7777-7", " ", CondicaoConta::SemInvestimento), Resposta::Nao},
        {ExisteContaBancaria("01", "341", "123", "5555-5", "E", CondicaoConta::SemInvestimento), Resposta::Sim},
        {ContaBancariaInativa("01", "341", "123", "7777-7"), Resposta::Sim},
        {ContaBancariaInativa("01", "341", "123", "5555-5"), Resposta::Nao},
        {ContaBancariaInativa("01", "341", "123", "0000-0"), Resposta::Nao},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado) << "caso " << i++;
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(BancosTest, Lookups) {
    const std::pair<Descricao, QString> casos[] = {
        {ObtemDescricaoBanco("01", "341", "N"), "BANCO UM"},
        {ObtemDescricaoBanco("01", "341", "M"), "US$"},
        {ObtemDescricaoBanco("01", "999", "M"), "R$"}, // the company's currency
        {ObtemDescricaoBanco("01", "999", "N"), QString(30, ' ')},
        {ObtemDescricaoBanco(SemEmpresa, "237", "N"), "BANCO DA EMPRESA 1"},
        {ObtemAgenciaBanco("01", "341"), "0009      "},
        {ObtemAgenciaBanco("01", "999"), ""},
        {ObtemContaAgencia("01", "341", "123"), "5555-5"},
        {ObtemDescricaoAgencia("01", "341", "123", "G"), "JOSE"},
        {ObtemDescricaoAgencia("01", "341", "999", "N"), QString(30, ' ')},
        {ObtemDadoContaBancaria("01", "341", "123", "5555-5", "I"), "ID-EDI"},
        {ObtemDadoContaBancaria("01", "341", "123", "5555-5", "N"), "CONTA MOVIMENTO"},
        {ObtemDadoContaBancaria("01", "341", "123", "5555-5", "VALMAX"), "1500.50"},
        {ObtemDadoContaBancaria("01", "341", "123", "9999-9", "VALMAX"), "0.00"},
        {ObtemDadoContaBancaria("01", "341", "123", "9999-9", "I"), QString(20, ' ')},
        {ObtemContaPadrao("01", "AD"), "341123       C00001"},
        {ObtemContaPadrao("02", "AD"), SemContaPadrao},
        {ObtemDescricaoInstrucao("01", "341", "02"), "PROTESTAR"},
        {ObtemDescricaoInstrucao("01", "341", "03"), " "},
        {ObtemDescricaoFormaPagamento("01", "341", "1 "), "DOC"},
        {ObtemDescricaoCarteira("01", "341", "09"), "SIMPLES"},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) {
        ASSERT_TRUE(obtido.has_value()) << "caso " << i;
        EXPECT_EQ(*obtido, esperado) << "caso " << i++;
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(BancosTest, FailuresAreNeverAPlausibleAnswer) {
    EXPECT_FALSE(ObtemDadoContaBancaria("01", "341", "123", "5555-5", "X").has_value());
    banco().execute("DROP TABLE CONTA");
    banco().execute("DROP TABLE ContaPadrao");
    EXPECT_EQ(ContaBancariaInativa("01", "341", "123", "5555-5"), Resposta::Falha);
    EXPECT_EQ(ExisteContaBancaria("01", "341", "123", "5555-5", "E"), Resposta::Falha);
    EXPECT_FALSE(ObtemContaPadrao("01", "AD").has_value());
    ASSERT_EQ(msgs_.shown.size(), 4);
    EXPECT_TRUE(msgs_.shown[1].text.contains(
        QString::fromUtf8("Erro na verificação do status da Conta bancária: 341/123/5555-5")));
    EXPECT_TRUE(msgs_.shown[3].text.contains(QString::fromUtf8("Erro obtendo a Conta Bancária padrão da Empresa")));
}
