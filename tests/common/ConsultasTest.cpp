#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class ConsultasTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        for (const char* sql : {
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev, Estado) VALUES ('01', 'EMPRESA UM', 'UM', 'SP')",
                 "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('02', NULL, 'DOIS')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES ('01', '001', '1101', 'CAIXA')",
                 "INSERT INTO HISTORICO VALUES ('01', '001', 'PAGAMENTO')",
                 "INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal) VALUES ('01', 'NF', 'NOTA', '2')",
                 "INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal) VALUES ('01', 'XX', 'OUTRO', '7')",
                 "INSERT INTO ClasseCategoria VALUES ('A ', 'GRUPO A')",
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA) VALUES ('USR01', 'FULANO', 'FU')",
                 "INSERT INTO CODRECFED VALUES ('DIRF', 'G1', '0001', 'RETENCAO UM')",
                 "INSERT INTO CODRECFED VALUES ('DIRF', 'G2', '2345', 'RETENCAO DOIS')",
                 "INSERT INTO CodRecMun (Estado, Cidade, CodNFSE, Descricao) VALUES ('SP', 'SAO PAULO', '0101', 'SERVICO  ')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_CGC, AEMPR_STATUS) VALUES ('C', '00001', 'CLIENTE UM LTDA   ', 'CLI UM', '012345678000199', '01')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA, AAPLC_TIPO_EMPR, AAPLC_COD_EMPR)"
                 " VALUES ('OBRA1', 'OBRA UM', 'O1', 'C', '00001')",
                 "INSERT INTO GRLACPAG VALUES ('01', 'U1', '3 ', '  TRINTA DIAS ', ' 30D ')",
                 "INSERT INTO GRLANTOP VALUES ('5102', 'VENDA')",
                 "INSERT INTO GRLATABS VALUES ('XYZW', 'K1', 'XIS COMPLETO', 'XIS')",
                 "INSERT INTO GRLASTEM VALUES ('IN', 'INATIVO', 'INA', 'S')",
                 "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES ('01', 'U1', 'C1', 'ADMINISTRACAO')",
                 "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES ('02', 'U2', 'C2', '   ')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', 'U2', 'UNIDADE DOIS', 'U DOIS')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', 'U1', '', 'U UM')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL, MASCARA) VALUES ('01', '001', '9.9.99')",
             })
            banco().execute(sql);
    }
};

QString b(int n) { return QString(n, ' '); }

} // namespace

TEST_F(ConsultasTest, ValuesAndNoRowValues) {
    const std::pair<Descricao, QString> casos[] = {
        {ObtemDescricaoConta("01", "001", "1101"), "CAIXA"},
        {ObtemDescricaoConta("01", "001", "1101000000999"), b(50)}, // cut to 10: "1101000000"
        {ObtemDescricaoConta("01", "001", "1102"), b(50)},
        {ObtemDescricaoHistorico("01", "001"), "PAGAMENTO"},
        {ObtemDescricaoHistorico("01", "002"), ""},
        {ObtemDescricaoSituacaoCredito("99"), b(30)},
        {ObtemDescricaoCategoria("99"), b(30)},
        {ObtemDescricaoDocumento("01", "NF"), "NOTA"},
        {ObtemDescricaoDocumento("02", "NF"), b(30)},
        {ObtemSinalDocumento("01", "NF"), "Negativo"},
        {ObtemSinalDocumento("01", "XX"), ""},
        {ObtemSinalDocumento("01", "ZZ"), ""},
        {ObtemNomeEmpresa("01", "N"), "EMPRESA UM"},
        {ObtemNomeEmpresa("01", "n"), "UM"},
        {ObtemNomeEmpresa("09", "N"), " "},
        {ObtemDescricaoGrupoCategoria("A"), "GRUPO A"},
        {ObtemDescricaoAplicacao("OBRA1", "N"), "OBRA UM"},
        {ObtemDescricaoAplicacao("OBRA9", "N"), b(80)},
        {ObtemDescricaoAplicacao("OBRA9", "A"), b(20)},
        {ObtemDescricaoPrazoPagamento("01", "U1", "3", "A"), "30D"},
        {ObtemDescricaoPrazoPagamento("01", "U1", "3", "D"), "TRINTA DIAS"},
        {ObtemNomeUsuario("USR01", "N"), "FULANO"},
        {ObtemNomeUsuario("USR01", "A"), "FU"},
        // An id is upper case wherever it is typed.
        {ObtemNomeUsuario("usr01", "A"), "FU"},
        {ObtemNomeUsuario("NINGUEM", "A"), b(20)},
        {ObtemDescricaoCodigoDirf("1", ""), "RETENCAO UM"},
        {ObtemDescricaoCodigoDirf("12345", "G2"), "RETENCAO DOIS"},
        {ObtemDescricaoCodigoDirf("1", "G2"), QString::fromUtf8("Codigo de Retenção não cadastrado.")},
        {ObtemDescricaoServicoMunicipal("SP", "SAO PAULO", "0101"), "SERVICO"},
        {ObtemEmpresaAplicacao("OBRA1", "N"), "C 00001-CLIENTE UM LTDA"},
        {ObtemEmpresaAplicacao("OBRA1", "A"), "C 00001-CLI UM"},
        {ObtemEmpresaAplicacao("OBRA9", "N"), b(63)},
        {ObtemEmpresaAplicacao("OBRA9", "A"), b(28)},
        {ObtemDescricaoTabelaGeral("NTOP", "5102", "A"), "VENDA"},
        {ObtemDescricaoTabelaGeral("STEM", "IN", "N"), "INATIVO"},
        {ObtemDescricaoTabelaGeral("XYZW", "K1", "A"), "XIS"},
        {ObtemDescricaoTabelaGeral("CANL", "K1", "N"), " "},
        {ObtemNomeCFT("C", "00001", "R"), "CLIENTE UM LTDA"},
        {ObtemNomeCFT("C", "12345678", "AC"), "CLI UM"},
        {ObtemNomeCFT("F", "00001", "R"), ""},
        {ObtemNomeCentroContabil("", "", "C1"), "ADMINISTRACAO"},
        {ObtemNomeCentroContabil("02", "", "C1"), b(30)},
        {ObtemNomeCentroContabil("02", "U2", "C2"), b(30)},
        {ObtemDescricaoUnidade("01", "U2", "A"), "U DOIS"},
        {ObtemDescricaoUnidade("01", "U1", "N"), b(50)},
        {ObtemDescricaoUnidade("01", "U9", "A"), b(20)},
        {ObtemPlanoAtual(), "001"},
        {ObtemMascaraConta(), "9.9.99"},
        {ObtemPrimeiraUnidade(), "U1"},
        {ObtemUfEmpresa(), "SP"},
        // An apostrophe is a value like any other: no row, no error.
        {ObtemDescricaoConta("01", "001", "11'01"), b(50)},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) {
        ASSERT_TRUE(obtido.has_value()) << "caso " << i;
        EXPECT_EQ(*obtido, esperado) << "caso " << i;
        ++i;
    }
    EXPECT_EQ(StatusCFTInativo("IN"), Resposta::Sim);
    EXPECT_EQ(StatusCFTInativo("AT"), Resposta::Nao);
    EXPECT_TRUE(msgs_.shown.isEmpty());

    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(ObtemPlanoAtual(), b(3));
    EXPECT_EQ(ObtemPrimeiraUnidade(), b(8));
    EXPECT_EQ(ObtemUfEmpresa(), ""); // a Null column gives no text
}

TEST_F(ConsultasTest, DatabaseFailureShowsTheBoxAndGivesNoValue) {
    banco().execute("DROP TABLE PLANODETALHE");
    banco().execute("DROP TABLE HISTORICO");
    EXPECT_FALSE(ObtemDescricaoConta("01", "001", "1101").has_value());
    EXPECT_FALSE(ObtemDescricaoHistorico("01", "001").has_value());
    // A company whose chosen name is Null is an error, not a blank name.
    EXPECT_FALSE(ObtemNomeEmpresa("02", "N").has_value());
    ASSERT_EQ(msgs_.shown.size(), 3);
    EXPECT_TRUE(msgs_.shown[0].text.endsWith(QString::fromUtf8(
        "  Erro na obtenção da Empresa/Plano/Conta Contábil: 01/001/1101 \r")));
    EXPECT_TRUE(msgs_.shown[1].text.startsWith("Error #  3146"));
    EXPECT_TRUE(msgs_.shown[2].text.startsWith("Error #  94"));
}

TEST_F(ConsultasTest, FailureOnTheCompanySettingsClosesTheMainWindow) {
    auto* principal = new QMainWindow;
    principal->setObjectName("mdiMain");
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
    QPointer<QMainWindow> vivo(principal);
    banco().execute("DROP TABLE PARAMCONTABIL");
    EXPECT_FALSE(ObtemMascaraConta().has_value());
    EXPECT_TRUE(msgs_.shown.value(0).text.endsWith("  Erro na obtenção da Mascara para Contas Contabeis \r"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
    delete vivo.data();
}

TEST(Consultas, KeysArePaddedOrCut) {
    EXPECT_EQ(PreencheChave("1101", 10), "1101      ");
    EXPECT_EQ(PreencheChave("1101000000999", 10), "1101000000");
    EXPECT_EQ(PreencheChave("", 2), "  ");
    // Characters, not UTF-16 units: a character outside the basic plane is one, never halved.
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString letras(49, 'A');
    EXPECT_EQ(PreencheChave(letras + e, 50), letras + e);
    EXPECT_EQ(PreencheChave(letras + e + "B", 50), letras + e);
    EXPECT_EQ(PreencheChave("A" + e, 4), "A" + e + "  ");
    EXPECT_EQ(ChaveDaColuna("A" + e, 4), "A" + e + "  ");
    EXPECT_EQ(TrechoCaracteres("A" + e + "BC", 1, 2), e + "B");
    EXPECT_EQ(TrechoCaracteres("A" + e + "BC", 2, 5), "BC");
}
