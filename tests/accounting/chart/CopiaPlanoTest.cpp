#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/CopiaPlano.h"
#include "accounting/common/PlanoDeEmpresa.h"
#include "platform/db/Database.h"
#include "support/Linhas.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QDate Dia(2024, 5, 20);

class CopiaPlanoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'UM', 'UM'), ('02', 'DOIS', 'DOIS'), "
            "('03', 'TRES', 'TRES')");
        sql("INSERT INTO Permissao VALUES ('01', 'ANA', '5'), ('02', 'ANA', '5')");
        for (const char* e : {"01", "02", "03"})
            for (const char* p : {"001", "002"})
                sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES (?, ?, 'PLANO', 'R$')",
                    {e, p});
    }
    void contaEm(const QString& empresa, const QString& plano, const QString& codigo, const QString& grau,
                 const QString& reduzido, const QString& descricao = "CONTA") {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, PADMONETARIO, "
            "ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO, "
            "INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA) "
            "VALUES (?, ?, ?, ?, 'D', ?, 'H', 'N', ?, 'S', 'N', 'S', 'N', '3110100001', 'N', 'Ativo', 'ALT', "
            "'2023-04-05 00:00:00', 'BETO')",
            {empresa, plano, codigo, descricao, grau, reduzido});
    }
    // The origin: plan 001 of company 01 with accounts, rules naming a unit, a
    // centre and a history, and equivalences into plan 002.
    void origem() {
        contaEm("01", "001", "1", "1", "000001", "ATIVO");
        contaEm("01", "001", "11", "2", "000002", "CIRCULANTE");
        contaEm("01", "001", "1110100001", "5", "000003", "CAIXA");
        contaEm("01", "001", "1110100002", "5", "000004", "BANCO");
        contaEm("01", "001", "3110100001", "5", "000005", "RESULTADO");
        sql("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev, Cidade) VALUES ('01', 'MATRIZ', 'MATRIZ SA', "
            "'MTZ', 'SAO PAULO'), ('01', 'FILIAL', 'FILIAL', 'FIL', 'RIO')");
        sql("INSERT INTO CENTRODECUSTO VALUES ('01', 'MATRIZ', 'ADM', 'ADMINISTRACAO'), "
            "('01', 'MATRIZ', 'VENDAS', 'VENDAS')");
        sql("INSERT INTO HISTORICO VALUES ('01', '010', 'RATEIO MENSAL'), ('01', '020', 'OUTRO')");
        sql("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, "
            "CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO, DATAATUAL, CODIGOMATRICULA) VALUES "
            "('01', '001', '1110100001', ' ', '1110100002', 'MATRIZ', ' ', 'ADM', '010', 60.5, '2020-01-01', 'BETO'), "
            "('01', '001', '1110100001', ' ', '3110100001', ' ', ' ', ' ', '000', 39.5, '2020-01-01', 'BETO')");
        contaEm("01", "002", "9110100001", "5", "000001");
        sql("INSERT INTO CONTAEQUIVALENTE VALUES ('01', '001', '1110100001', '002', '9110100001', 'NOTA'), "
            "('01', '001', '1110100002', '002', '9110100009', 'SEM CONTA')");
    }
    CopiaDePlano copia(const QString& empresa, const QString& plano) {
        CopiaDePlano c;
        c.empresaOrigem = "01";
        c.planoOrigem = "001";
        c.empresaDestino = empresa;
        c.planoDestino = plano;
        c.usuario = "ANA";
        c.dia = Dia;
        return c;
    }
    QString linhas(const QString& sqlTexto, const db::Params& p = {}) { return test::Tabela(banco(), sqlTexto, p); }
    QString contas(const QString& empresa, const QString& plano) {
        return linhas("SELECT CODIGOCONTA, DESCRICAO, SINAL, GRAU, PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, "
                      "RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO, INATIVA, GRUPO, "
                      "CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA FROM PLANODETALHE WHERE CODIGOEMP = ? "
                      "AND CODIGOPLANO = ? ORDER BY CODIGOCONTA",
                      {empresa, plano});
    }
    // Everything of company 02 the copy may write.
    QString destino02() {
        return contas("02", "001") + "\n#\n" +
               linhas("SELECT * FROM CONTARATEIO WHERE CODIGOEMP = '02' ORDER BY CODIGOCONTAORI, CODIGOCONTARAT") +
               "\n#\n" + linhas("SELECT * FROM Unidade WHERE CodigoEmp = '02' ORDER BY Codigo") + "\n#\n" +
               linhas("SELECT * FROM CENTRODECUSTO WHERE CodigoEmp = '02' ORDER BY 2, 3") + "\n#\n" +
               linhas("SELECT * FROM HISTORICO WHERE CodigoEmp = '02' ORDER BY 2") + "\n#\n" +
               linhas("SELECT * FROM CONTAEQUIVALENTE WHERE CODIGOEMP = '02' ORDER BY 2, 3, 4, 5");
    }
};

} // namespace

// Into another company with rules and equivalences: the accounts come over
// column by column; the rules with the unit, centre and history they name
// (stamped with the day and the user); only the equivalence whose target
// account exists in the destination company; a second run duplicates nothing.
TEST_F(CopiaPlanoTest, CopyIntoAnotherCompanyWithRulesAndEquivalences) {
    origem();
    contaEm("02", "002", "9110100001", "5", "000001");
    sql("INSERT INTO CENTRODECUSTO VALUES ('02', 'MATRIZ', 'ADM', 'JA EXISTIA')");
    CopiaDePlano c = copia("02", "001");
    c.rateio = c.equivalencia = true;
    CopiaPlano(c);

    EXPECT_EQ(contas("02", "001"), contas("01", "001"));
    EXPECT_EQ(linhas("SELECT CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, "
                     "CODIGOHISTORICO, PERCRATEIO, DATAATUAL, CODIGOMATRICULA FROM CONTARATEIO "
                     "WHERE CODIGOEMP = '02' AND CODIGOPLANO = '001' ORDER BY CODIGOCONTARAT"),
              test::ComoDevolvido(banco(), "1110100001| |1110100002|MATRIZ| |ADM|010|60.5|2024-05-20 00:00:00|ANA\n"
                                           "1110100001| |3110100001| | | |000|39.5|2024-05-20 00:00:00|ANA"));
    EXPECT_EQ(linhas("SELECT CodigoEmp, Codigo, Nome, NomeAbrev, Cidade FROM Unidade WHERE CodigoEmp = '02'"),
              "02|MATRIZ|MATRIZ SA|MTZ|SAO PAULO");
    EXPECT_EQ(linhas("SELECT CodigoUnidade, CodigoCentro, Descricao FROM CENTRODECUSTO WHERE CodigoEmp = '02'"),
              "MATRIZ|ADM|JA EXISTIA");
    EXPECT_EQ(linhas("SELECT Codigo, Nome FROM HISTORICO WHERE CodigoEmp = '02'"), "010|RATEIO MENSAL");
    EXPECT_EQ(linhas("SELECT CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, CODIGOCONTAEQU, OBSERVACAO "
                     "FROM CONTAEQUIVALENTE WHERE CODIGOEMP = '02'"),
              "001|1110100001|002|9110100001|NOTA");

    const QString antes = destino02();
    CopiaPlano(c);
    EXPECT_EQ(destino02(), antes);
}

// An existing destination: without "update" only the missing accounts come;
// with it every column of the origin, the reduced code chosen again. A reduced
// code another destination account holds becomes the plan's highest plus one.
TEST_F(CopiaPlanoTest, ExistingAccountsAndReducedCodes) {
    origem();
    contaEm("02", "001", "11", "3", "000122", "ANTIGA"); // exists: keeps or takes the origin's
    contaEm("02", "001", "2", "1", "000003", "OUTRA");   // holds the origin's code of CAIXA
    CopiaDePlano c = copia("02", "001");
    CopiaPlano(c);
    EXPECT_EQ(linhas("SELECT TRIM(CODIGOCONTA), CODIGOREDUZIDO, DESCRICAO, GRAU FROM PLANODETALHE "
                     "WHERE CODIGOEMP = '02' ORDER BY CODIGOCONTA"),
              "1|000001|ATIVO|1\n"
              "11|000122|ANTIGA|3\n"
              "1110100001|000123|CAIXA|5\n"
              "1110100002|000004|BANCO|5\n"
              "2|000003|OUTRA|1\n"
              "3110100001|000005|RESULTADO|5");

    c.atualiza = true;
    CopiaPlano(c);
    // "11" takes the origin's 000002, free in the destination; CAIXA already
    // holds its own code, which another account still holds: a new one.
    EXPECT_EQ(linhas("SELECT TRIM(CODIGOCONTA), CODIGOREDUZIDO, DESCRICAO, GRAU FROM PLANODETALHE "
                     "WHERE CODIGOEMP = '02' AND CODIGOCONTA IN ('11', '1110100001')"),
              "11|000002|CIRCULANTE|2\n"
              "1110100001|000124|CAIXA|5");
    EXPECT_EQ(linhas("SELECT DATAATUAL, CODIGOMATRICULA, CODIGOALTERNA, CONTARESULTADO FROM PLANODETALHE "
                     "WHERE CODIGOEMP = '02' AND CODIGOCONTA = '11'"),
              "2023-04-05 00:00:00|BETO|ALT|3110100001");
}

// A destination whose rules for an apportioned account are replaced, rules of
// other accounts kept; a destination plan without reduced codes starts at 000001.
TEST_F(CopiaPlanoTest, RulesReplacedPerApportionedAccountAndFirstReducedCode) {
    origem();
    sql("UPDATE PLANODETALHE SET CODIGOREDUZIDO = ' ' WHERE CODIGOCONTA = '1'");
    sql("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, "
        "CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) VALUES "
        "('01', '002', '1110100001', ' ', '9999999999', ' ', ' ', ' ', '000', 100), "
        "('01', '002', '1110100002', ' ', '9999999999', ' ', ' ', ' ', '000', 100)");
    CopiaDePlano c = copia("01", "002");
    c.rateio = true;
    CopiaPlano(c);
    EXPECT_EQ(linhas("SELECT TRIM(CODIGOCONTAORI), TRIM(CODIGOCONTARAT) FROM CONTARATEIO "
                     "WHERE CODIGOPLANO = '002' ORDER BY 1, 2"),
              "1110100001|1110100002\n1110100001|3110100001\n1110100002|9999999999");
    // Plan 002 had 000001 (account 9110100001): the blank origin code of "1" takes 000002.
    EXPECT_EQ(um("SELECT CODIGOREDUZIDO FROM PLANODETALHE WHERE CODIGOPLANO = '002' AND CODIGOCONTA = '1'"),
              "000002");
    EXPECT_EQ(um("SELECT COUNT(*) FROM Unidade"), "2"); // same company: nothing added
}

// Refusals before anything is written: a company without permission (even an
// existing one), the origin itself, a missing plan, reduced codes exhausted.
TEST_F(CopiaPlanoTest, RefusalsWriteNothing) {
    origem();
    struct Caso {
        const char* nome;
        QString empresa, plano;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"no permission", "03", "001", nullptr,
         "Empresa de destino não cadastrada ou sem usuário sem permissão de acesso."},
        {"unknown company", "09", "001", nullptr,
         "Empresa de destino não cadastrada ou sem usuário sem permissão de acesso."},
        {"same plan", "01", "001", nullptr, "Plano de Contas origem e destino são os mesmos, verifique e corrija."},
        {"missing plan", "02", "007", nullptr, "Plano de Contas não cadastrado"},
        {"reduced codes exhausted", "02", "001", "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, "
                                                 "CODIGOREDUZIDO) VALUES ('02', '001', '8', '999999'), "
                                                 "('02', '001', '9', '000003')",
         "Códigos reduzidos esgotados no Plano de Contas destino, a copia não foi efetuada."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        if (k.preparo) sql(k.preparo);
        const QString antes = destino02() + contas("01", "001");
        CopiaDePlano c = copia(k.empresa, k.plano);
        c.rateio = c.equivalencia = true;
        try {
            CopiaPlano(c);
            ADD_FAILURE() << "not refused";
        } catch (const RecusaCopiaPlano& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(k.mensagem));
        }
        EXPECT_EQ(destino02() + contas("01", "001"), antes);
    }
}

// A failure in the last step (the equivalences) takes back the accounts, rules,
// units, centres and histories written before it.
TEST_F(CopiaPlanoTest, InterruptedCopyLeavesNothing) {
    origem();
    contaEm("02", "002", "9110100001", "5", "000001");
    const QString antes = destino02();
    gatilho("CREATE TRIGGER FALHA BEFORE INSERT ON CONTAEQUIVALENTE BEGIN SELECT RAISE(ABORT, 'falha'); END");
    CopiaDePlano c = copia("02", "001");
    c.rateio = c.equivalencia = true;
    EXPECT_THROW(CopiaPlano(c), std::exception);
    EXPECT_EQ(destino02(), antes);
}

// The destination company's plan register: a plan with a balance or an entry
// line stays; one without goes.
TEST_F(CopiaPlanoTest, DestinationRegisterDeletesOnlyAnUnusedPlan) {
    const PlanoDeEmpresa p("02");
    p.insere("005", "NOVO", "R$");
    QString d, m;
    ASSERT_TRUE(p.le("005", &d, &m));
    EXPECT_EQ(d + "|" + m, "NOVO|R$");
    p.altera("005", "OUTRO", "US$");
    EXPECT_EQ(um("SELECT DESCRICAO || MOEDA FROM PLANO WHERE CODIGOEMP = '02' AND CODIGOPLANO = '005'"), "OUTROUS$");
    sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) VALUES ('02', '005', '1', '2024-01-01')");
    EXPECT_FALSE(p.exclui("005"));
    sql("DELETE FROM SALDOCONTABIL");
    sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE) VALUES ('02', '005', 'L', '00001')");
    EXPECT_FALSE(p.exclui("005"));
    sql("DELETE FROM LOTEDETALHE");
    EXPECT_TRUE(p.exclui("005"));
    EXPECT_FALSE(p.le("005"));
    EXPECT_TRUE(PlanoDeEmpresa("01").le("001")); // another company's plan of the same code stays
}
