/*
 * Runs the lookups that turn a key into a description, name or setting against seeded tables, and
 * pins their answers for a found row, for no row and for a failing query. Finding nothing is a
 * success with a filler that depends on the lookup: a fixed count of blanks, one blank, an empty
 * text or a sentence. A failure gives an empty optional and a message box instead. Lookups without
 * a company argument take it from the session, so setting EmpresaCodigo changes their answers. The
 * last test needs neither session nor database and covers the padding and cutting of keys by
 * characters.
 */
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class ConsultasTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        // The base set-up goes first: msgs_ comes from the base class, and the inserts below need
        // a database behind banco().
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        // Several rows are irregular and the expectations lean on that: texts with blanks around
        // them, a company without a name, a centre described by blanks, a unit with an empty name.
        // Unit U2 goes in before U1, so the first unit is found by code and not by order of
        // insertion.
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

// The no-row filler: as many blanks as the lookup returns when it finds nothing.
QString b(int n) { return QString(n, ' '); }

} // namespace

// Stored texts come back without the blanks around them: "  TRINTA DIAS " gives "TRINTA DIAS". A
// stored text that is blank or empty gives the same filler as no row, as for centre C2 (30 blanks)
// and the name of unit U1 (50). In ObtemNomeEmpresa the letter's case decides: "N" gives the full
// name and "n" the short one. A sign of "7" is as unknown as a missing document, and both give an
// empty text.
TEST_F(ConsultasTest, ValuesAndNoRowValues) {
    // Some keys are reshaped before the search. The DIRF code is brought to four digits: "1" finds
    // "0001" and "12345" finds "2345" by its last four, while an empty group does not narrow the
    // search. ObtemNomeCFT finds "12345678" although no row has that code, because it matches
    // digits two to nine of the stored 012345678000199. "NTOP" and "STEM" are read from tables of
    // their own, whereas "XYZW" comes from GRLATABS. An empty company in ObtemNomeCentroContabil
    // still finds the centre of the session's company.
    const std::pair<Descricao, QString> casos[] = {
        {Mostrado(ObtemDescricaoConta("01", "001", "1101")), "CAIXA"},
        {Mostrado(ObtemDescricaoConta("01", "001", "1101000000999")), b(50)}, // cut to 10: "1101000000"
        {Mostrado(ObtemDescricaoConta("01", "001", "1102")), b(50)},
        {Mostrado(ObtemDescricaoHistorico("01", "001")), "PAGAMENTO"},
        {Mostrado(ObtemDescricaoHistorico("01", "002")), ""},
        {Mostrado(ObtemDescricaoSituacaoCredito("99")), b(30)},
        {Mostrado(ObtemDescricaoCategoria("99")), b(30)},
        {Mostrado(ObtemDescricaoDocumento("01", "NF")), "NOTA"},
        {Mostrado(ObtemDescricaoDocumento("02", "NF")), b(30)},
        {Mostrado(ObtemSinalDocumento("01", "NF")), "Negativo"},
        {Mostrado(ObtemSinalDocumento("01", "XX")), ""},
        {Mostrado(ObtemSinalDocumento("01", "ZZ")), ""},
        {Mostrado(ObtemNomeEmpresa("01", "N")), "EMPRESA UM"},
        {Mostrado(ObtemNomeEmpresa("01", "n")), "UM"},
        {Mostrado(ObtemNomeEmpresa("09", "N")), " "},
        {Mostrado(ObtemDescricaoGrupoCategoria("A")), "GRUPO A"},
        {Mostrado(ObtemDescricaoAplicacao("OBRA1", "N")), "OBRA UM"},
        {Mostrado(ObtemDescricaoAplicacao("OBRA9", "N")), b(80)},
        {Mostrado(ObtemDescricaoAplicacao("OBRA9", "A")), b(20)},
        {Mostrado(ObtemDescricaoPrazoPagamento("01", "U1", "3", "A")), "30D"},
        {Mostrado(ObtemDescricaoPrazoPagamento("01", "U1", "3", "D")), "TRINTA DIAS"},
        {Mostrado(ObtemNomeUsuario("USR01", "N")), "FULANO"},
        {Mostrado(ObtemNomeUsuario("USR01", "A")), "FU"},
        // An id is upper case wherever it is typed.
        {Mostrado(ObtemNomeUsuario("usr01", "A")), "FU"},
        {Mostrado(ObtemNomeUsuario("NINGUEM", "A")), b(20)},
        {Mostrado(ObtemDescricaoCodigoDirf("1", "")), "RETENCAO UM"},
        {Mostrado(ObtemDescricaoCodigoDirf("12345", "G2")), "RETENCAO DOIS"},
        {Mostrado(ObtemDescricaoCodigoDirf("1", "G2")), QString::fromUtf8("Codigo de Retenção não cadastrado.")},
        {Mostrado(ObtemDescricaoServicoMunicipal("SP", "SAO PAULO", "0101")), "SERVICO"},
        {Mostrado(ObtemEmpresaAplicacao("OBRA1", "N")), "C 00001-CLIENTE UM LTDA"},
        {Mostrado(ObtemEmpresaAplicacao("OBRA1", "A")), "C 00001-CLI UM"},
        {Mostrado(ObtemEmpresaAplicacao("OBRA9", "N")), b(63)},
        {Mostrado(ObtemEmpresaAplicacao("OBRA9", "A")), b(28)},
        {Mostrado(ObtemDescricaoTabelaGeral("NTOP", "5102", "A")), "VENDA"},
        {Mostrado(ObtemDescricaoTabelaGeral("STEM", "IN", "N")), "INATIVO"},
        {Mostrado(ObtemDescricaoTabelaGeral("XYZW", "K1", "A")), "XIS"},
        {Mostrado(ObtemDescricaoTabelaGeral("CANL", "K1", "N")), " "},
        {Mostrado(ObtemNomeCFT("C", "00001", "R")), "CLIENTE UM LTDA"},
        {Mostrado(ObtemNomeCFT("C", "12345678", "AC")), "CLI UM"},
        {Mostrado(ObtemNomeCFT("F", "00001", "R")), ""},
        {Mostrado(ObtemNomeCentroContabil("", "", "C1")), "ADMINISTRACAO"},
        {Mostrado(ObtemNomeCentroContabil("02", "", "C1")), b(30)},
        {Mostrado(ObtemNomeCentroContabil("02", "U2", "C2")), b(30)},
        {Mostrado(ObtemDescricaoUnidade("01", "U2", "A")), "U DOIS"},
        {Mostrado(ObtemDescricaoUnidade("01", "U1", "N")), b(50)},
        {Mostrado(ObtemDescricaoUnidade("01", "U9", "A")), b(20)},
        {Mostrado(ObtemPlanoAtual()), "001"},
        {Mostrado(ObtemMascaraConta()), "9.9.99"},
        {Mostrado(ObtemPrimeiraUnidade()), "U1"},
        {Mostrado(ObtemUfEmpresa()), "SP"},
        // An apostrophe is a value like any other: no row, no error.
        {Mostrado(ObtemDescricaoConta("01", "001", "11'01")), b(50)},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) {
        // A failed lookup would leave the optional empty, and the next line dereferences it. The
        // index counts the rows above from 0.
        ASSERT_TRUE(obtido.has_value()) << "caso " << i;
        EXPECT_EQ(*obtido, esperado) << "caso " << i;
        ++i;
    }
    EXPECT_EQ(Mostrado(StatusCFTInativo("IN")), Resposta::Sim);
    // "AT" has no row in GRLASTEM, and an unknown status counts as not inactive.
    EXPECT_EQ(Mostrado(StatusCFTInativo("AT")), Resposta::Nao);
    EXPECT_TRUE(msgs_.shown.isEmpty());

    // Kept to the end, because the cases above rely on company 01. Company 02 has no row in
    // PARAMCONTABIL and no unit, so plan and unit come back as blanks of 3 and 8 characters. Its
    // company row does exist, with no state filled in, which gives an empty text.
    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(Mostrado(ObtemPlanoAtual()), b(3));
    EXPECT_EQ(Mostrado(ObtemPrimeiraUnidade()), b(8));
    EXPECT_EQ(Mostrado(ObtemUfEmpresa()), ""); // a Null column gives no text
}

TEST_F(ConsultasTest, DatabaseFailureShowsTheBoxAndGivesNoValue) {
    // Dropping the tables makes the queries fail for real, which is a different outcome from
    // finding no row.
    banco().execute("DROP TABLE PLANODETALHE");
    banco().execute("DROP TABLE HISTORICO");
    EXPECT_FALSE(Mostrado(ObtemDescricaoConta("01", "001", "1101")).has_value());
    EXPECT_FALSE(Mostrado(ObtemDescricaoHistorico("01", "001")).has_value());
    // A company whose chosen name is Null is an error, not a blank name.
    EXPECT_FALSE(Mostrado(ObtemNomeEmpresa("02", "N")).has_value());
    // One box per failed lookup, in the order of the calls. The assertion also protects the
    // indexing below.
    ASSERT_EQ(msgs_.shown.size(), 3);
    // The text ends with the key parts as they were passed in, joined by "/", so the user can see
    // which account was asked for.
    EXPECT_TRUE(msgs_.shown[0].text.endsWith(QString::fromUtf8(
        "  Erro na obtenção da Empresa/Plano/Conta Contábil: 01/001/1101 \r")));
    EXPECT_TRUE(msgs_.shown[1].text.startsWith("Error #  3146"));
    // The Null name is reported under 94, apart from the 3146 of a failed statement.
    EXPECT_TRUE(msgs_.shown[2].text.startsWith("Error #  94"));
}

TEST_F(ConsultasTest, FailureOnTheCompanySettingsClosesTheMainWindow) {
    // Allocated on the heap because WA_DeleteOnClose makes Qt delete the window once it is closed;
    // a window on the stack would be destroyed twice.
    auto* principal = new QMainWindow;
    principal->setObjectName("mdiMain");
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
    // Turns null by itself when the window is deleted, so the checks below never touch a dangling
    // pointer.
    QPointer<QMainWindow> vivo(principal);
    banco().execute("DROP TABLE PARAMCONTABIL");
    EXPECT_FALSE(Mostrado(ObtemMascaraConta()).has_value());
    // value(0) gives a default entry when the list is empty, so a missing box fails the
    // expectation instead of indexing past the end.
    EXPECT_TRUE(msgs_.shown.value(0).text.endsWith("  Erro na obtenção da Mascara para Contas Contabeis \r"));
    // Closing such a window only posts its deletion. No event loop runs here, so the posted event
    // has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: already deleted, or merely hidden.
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
    // Frees the window if it was only hidden; deleting a null pointer does nothing.
    delete vivo.data();
}

TEST(Consultas, KeysArePaddedOrCut) {
    EXPECT_EQ(PreencheChave("1101", 10), "1101      ");
    EXPECT_EQ(PreencheChave("1101000000999", 10), "1101000000");
    EXPECT_EQ(PreencheChave("", 2), "  ");
    // Characters, not UTF-16 units: a character outside the basic plane is one, never halved.
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    // With the extra character this makes 50 characters but 51 UTF-16 units. Cutting at 50 units
    // would leave half of a surrogate pair at the end.
    const QString letras(49, 'A');
    EXPECT_EQ(PreencheChave(letras + e, 50), letras + e);
    EXPECT_EQ(PreencheChave(letras + e + "B", 50), letras + e);
    // "A" plus e counts as two characters, so two blanks fill it up to 4, although the QString
    // then holds five units.
    EXPECT_EQ(PreencheChave("A" + e, 4), "A" + e + "  ");
    EXPECT_EQ(ChaveDaColuna("A" + e, 4), "A" + e + "  ");
    // The start counts from 0 and, like the length, is in characters. A length past the end gives
    // what is left, so asking for 5 from position 2 returns "BC".
    EXPECT_EQ(TrechoCaracteres("A" + e + "BC", 1, 2), e + "B");
    EXPECT_EQ(TrechoCaracteres("A" + e + "BC", 2, 5), "BC");
}
