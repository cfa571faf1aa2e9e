/*
 * Checks the yes-or-no questions and lookups about users, units, categories and applications. The
 * fixture loads rows that differ in one respect or another, and the tests ask for them by code.
 * Permission checks answer Sim, Nao or Falha, and lookups return an optional that is empty on
 * failure, so a database error stays distinct from an answer. The closing of an application is
 * read into an EncerramentoAplicacao, whose own methods then give the refusal text for a day or
 * for use. Failures also reach msgs_, where the tests check their count, order and wording.
 */
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "platform/ui/Messages.h"
#include "support/SessaoTeste.h"
#include "common/MostraErro.h"

#include <gtest/gtest.h>

using namespace zeko;

namespace {

class VerificacoesTest : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // ABERTA has its one detail row in company 02, unit U1, with CTB allowed; FECHADA has one
        // in company 01 with CTB refused. COTA'S and unit U'1 hold an apostrophe, doubled here to
        // fit the SQL literal. SEMDATA and QUEBRADA are both closed without a date, but zeros are
        // a known state and null is an error.
        for (const char* sql : {
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('ATIVO', 'A', 'S')",
                 "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('INATIVO', 'I', 'N')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo) VALUES ('01', 'A1      ')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('ABERTA', 'N', NULL)",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('FECHADA', 'S', '20231231')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('SEMDATA', 'S', '00000000')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('QUEBRADA', 'S', NULL)",
                 "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) VALUES ('02', 'U1', 'ABERTA', 'S')",
                 "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) VALUES ('01', 'U1', 'FECHADA', 'N')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA) VALUES ('COTA''S', 'N')",
                 "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CPG) VALUES ('02', 'U''1', 'COTA''S', 'S')",
                 "INSERT INTO Categoria (Codigo, Nome, Inativa, Grupo) VALUES ('01', 'DESPESA', '1', 'D')",
                 "INSERT INTO Categoria (Codigo, Nome, Inativa, Grupo) VALUES ('02', 'SEM GRUPO', '0', NULL)",
                 "INSERT INTO InfoCategoriaCFT (TipoEmpresa, CodigoEmpresa, CodigoCategoria) VALUES ('F', '00002', '01')",
             })
            banco().execute(sql);
    }
};

} // namespace

TEST_F(VerificacoesTest, Answers) {
    // ValidaAplicacao narrows by the filters that are filled in; an empty company or unit matches
    // any. Closing plays no part: FECHADA is accepted for 01 when no use is named, and refused for
    // Contabilidade because of its N. For categories, a company that has rows is held to the ones
    // listed.
    const std::pair<Resposta, Resposta> casos[] = {
        {Mostrado(ExisteMatriculaAtiva("ATIVO")), Resposta::Sim},
        {Mostrado(ExisteMatriculaAtiva("INATIVO")), Resposta::Nao},
        {Mostrado(ExisteUnidade("01", "A1")), Resposta::Sim},
        {Mostrado(ExisteUnidade("02", "A1")), Resposta::Nao},
        {Mostrado(CategoriaPermitidaCFT("C", "00001", "02")), Resposta::Sim}, // no rows: no restriction
        {Mostrado(CategoriaPermitidaCFT("F", "00002", "01")), Resposta::Sim},
        {Mostrado(CategoriaPermitidaCFT("F", "00002", "02")), Resposta::Nao},
        {Mostrado(ValidaAplicacao("ABERTA", "")), Resposta::Sim}, // a detail row of any company
        {Mostrado(ValidaAplicacao("ABERTA", "01")), Resposta::Nao},
        {Mostrado(ValidaAplicacao("ABERTA", "", {"", UsoAplicacao::Contabilidade})), Resposta::Sim},
        {Mostrado(ValidaAplicacao("ABERTA", "02", {"U1", UsoAplicacao::Contabilidade})), Resposta::Sim},
        {Mostrado(ValidaAplicacao("ABERTA", "02", {"U2", UsoAplicacao::Contabilidade})), Resposta::Nao},
        {Mostrado(ValidaAplicacao("ABERTA", "02", {"", UsoAplicacao::Pagar})), Resposta::Nao},
        {Mostrado(ValidaAplicacao("FECHADA", "01")), Resposta::Sim},
        {Mostrado(ValidaAplicacao("FECHADA", "01", {"", UsoAplicacao::Contabilidade})), Resposta::Nao},
        // A typed unit is a value, whatever it holds.
        {Mostrado(ValidaAplicacao("ABERTA", "02", {"U1' OR '", UsoAplicacao::Contabilidade})), Resposta::Nao},
        {Mostrado(ValidaAplicacao("COTA'S", "02", {"U'1", UsoAplicacao::Pagar})), Resposta::Sim},
        {Mostrado(ValidaAplicacao("NENHUMA", "")), Resposta::Nao},
    };
    int i = 0;
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado) << "caso " << i++;

    // FALSE is an ordinary answer here, given for an open or unknown application and for an
    // unknown category. A category gives its inactive flag followed by its group, so 01 reads 1D,
    // and the null group of 02 becomes a blank.
    const std::pair<Descricao, QString> textos[] = {
        {Mostrado(ObtemEncerramentoAplicacao("ABERTA")), "FALSE"},
        {Mostrado(ObtemEncerramentoAplicacao("NENHUMA")), "FALSE"},
        {Mostrado(ObtemEncerramentoAplicacao("FECHADA")), "20231231"},
        {Mostrado(ObtemEncerramentoAplicacao("SEMDATA")), "00000000"},
        {Mostrado(ObtemSituacaoCategoria("01")), "1D"},
        {Mostrado(ObtemSituacaoCategoria("02")), "0 "},
        {Mostrado(ObtemSituacaoCategoria("03")), "FALSE"},
        {Mostrado(ObtemSituacaoCategoria("0'")), "FALSE"},
    };
    i = 0;
    for (const auto& [obtido, esperado] : textos) {
        // ASSERT_TRUE leaves the test before an empty optional could be dereferenced.
        ASSERT_TRUE(obtido.has_value()) << "texto " << i;
        EXPECT_EQ(*obtido, esperado) << "texto " << i++;
    }
    EXPECT_TRUE(msgs_.shown.isEmpty());
}

TEST_F(VerificacoesTest, FailuresAreNeverAPlausibleAnswer) {
    // A closed application without its closing date is a broken row.
    EXPECT_FALSE(Mostrado(ObtemEncerramentoAplicacao("QUEBRADA")).has_value());
    banco().execute("DROP TABLE InfoCategoriaCFT");
    banco().execute("DROP TABLE Unidade");
    EXPECT_EQ(Mostrado(CategoriaPermitidaCFT("F", "00002", "01")), Resposta::Falha);
    EXPECT_EQ(Mostrado(ExisteUnidade("01", "A1")), Resposta::Falha);
    banco().execute("DROP TABLE Categoria");
    EXPECT_FALSE(Mostrado(ObtemSituacaoCategoria("01")).has_value());
    // The boxes follow the order of the four calls: the broken closing, the category permission,
    // the unit, then the category. The texts end with the item being checked and a carriage
    // return.
    ASSERT_EQ(msgs_.shown.size(), 4);
    EXPECT_TRUE(msgs_.shown[0].text.endsWith(QString::fromUtf8(
        "  Erro na verificação do encerramento da Aplicação: QUEBRADA \r")));
    EXPECT_TRUE(msgs_.shown[1].text.endsWith(QString::fromUtf8(
        "  Erro na critica de permissão por Empresa/Categoria \r")));
    EXPECT_TRUE(msgs_.shown[2].text.endsWith(QString::fromUtf8("  Erro na verificação da Empresa/Unidade: 01/A1 \r")));
    EXPECT_TRUE(msgs_.shown[3].text.endsWith(QString::fromUtf8("  Erro na verificação da Categoria: 01 \r")));
}

// Every check of an application's closing reads it as one small value.
TEST_F(VerificacoesTest, ClosingOfAnApplication) {
    // As long as a real stored date, but with letters where the month belongs.
    banco().execute(
        "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES ('TORTA', 'S', '2023AB31')");
    using Estado = EncerramentoAplicacao::Estado;
    // The closing day stored for FECHADA, from which the day before and the day after are counted.
    const QDate dia(2023, 12, 31);
    // A refusal is a text to show, and an empty one means accepted.
    struct Caso {
        const char* aplicacao;
        Estado estado;
        const char* antes;  // the refusal of an entry the day before the closing
        const char* no;     // on the closing day
        const char* depois; // the day after
        const char* uso;
    };
    // Without a closing date there is no day to compare with, so the same refusal holds for all
    // three days and for use.
    const char* semData = "Aplicação já encerrada, mas sem data de encerramento. Verifique e corrija";
    const Caso casos[] = {
        {"ABERTA", Estado::Aberta, "", "", "", ""},
        {"NENHUMA", Estado::Aberta, "", "", "", ""},
        {"FECHADA", Estado::EncerradaEm, "", "",
         "Aplicação já encerrada para esta data, data de encerramento 31/12/2023. Verifique e corrija",
         "Aplicação já encerrada, data de encerramento 31/12/2023. Verifique e corrija"},
        {"SEMDATA", Estado::EncerradaSemData, semData, semData, semData, semData},
        // A stored text that is no date cannot hold the closing to a day.
        {"TORTA", Estado::EncerradaSemData, semData, semData, semData, semData},
    };
    for (const Caso& c : casos) {
        const std::optional<EncerramentoAplicacao> e = Mostrado(LeEncerramentoAplicacao(c.aplicacao));
        ASSERT_TRUE(e.has_value()) << c.aplicacao;
        EXPECT_EQ(e->estado, c.estado) << c.aplicacao;
        EXPECT_EQ(e->aberta(), c.estado == Estado::Aberta) << c.aplicacao;
        // FECHADA closes on 31/12/2023 and still takes entries on that day; of the three days
        // tried, 01/01/2024 is the one refused.
        EXPECT_EQ(e->recusaNoDia(dia.addDays(-1)), u(c.antes)) << c.aplicacao;
        EXPECT_EQ(e->recusaNoDia(dia), u(c.no)) << c.aplicacao;
        EXPECT_EQ(e->recusaNoDia(dia.addDays(1)), u(c.depois)) << c.aplicacao;
        // Use takes no date, so a closed application is refused here even where an entry dated
        // before the closing would pass.
        EXPECT_EQ(e->recusaDeUso(), u(c.uso)) << c.aplicacao;
    }
    EXPECT_EQ(Mostrado(LeEncerramentoAplicacao("FECHADA"))->data, dia);
    EXPECT_TRUE(msgs_.shown.isEmpty());
    // A broken row is a failure, its box shown: never a plausible "open".
    EXPECT_FALSE(Mostrado(LeEncerramentoAplicacao("QUEBRADA")).has_value());
    // The loop showed no box, so this one comes from QUEBRADA.
    EXPECT_EQ(msgs_.shown.size(), 1);
}

// The throwing form of the permission check is the one the batch checks use;
// the answering form turns its failure into Falha with the standard box.
TEST_F(VerificacoesTest, PermissionFailureThrowsOrAnswersFalha) {
    // A bool has no third state, so a failed query has to leave as an exception.
    EXPECT_TRUE(AplicacaoPermitida("ABERTA", "02", {"U1", UsoAplicacao::Contabilidade}));
    EXPECT_FALSE(AplicacaoPermitida("ABERTA", "02", {"U1", UsoAplicacao::Pagar}));
    banco().execute("DROP TABLE GRLAAPDT");
    EXPECT_ANY_THROW(AplicacaoPermitida("ABERTA", "02"));
    // Throwing shows nothing by itself; the box comes with the answering form below.
    EXPECT_TRUE(msgs_.shown.isEmpty());
    // The same missing table now gives Falha, and the one box names the company and the
    // application.
    EXPECT_EQ(Mostrado(ValidaAplicacao("ABERTA", "02")), Resposta::Falha);
    ASSERT_EQ(msgs_.shown.size(), 1);
    EXPECT_TRUE(msgs_.shown[0].text.contains(u("Erro na verificação da Empresa/Aplicação: 02/ABERTA")));
}
