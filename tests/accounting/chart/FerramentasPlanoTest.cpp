#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/FerramentasPlano.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class FerramentasPlanoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        for (const char* p : {"001", "002", "003"})
            sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', ?, 'PLANO', 'R$')", {p});
    }
    void contaEm(const QString& plano, const QString& codigo, const QString& grau, const QString& empresa = "01") {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, SINAL, PADMONETARIO, "
            "ENCERRAMENTO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, GRUPO, INATIVA, CODIGOREDUZIDO) "
            "VALUES (?, ?, ?, 'CONTA', ?, 'D', 'H', 'N', 'N', 'N', 'N', 'N', 'Outro', 'N', ?)",
            {empresa, plano, codigo, grau, QString::number(++reduzido_).rightJustified(6, '0')});
    }
    int reduzido_ = 0;
    // The rows of plan 002 (and the equivalences into it) left in each table.
    QString restantes() {
        QStringList l;
        for (const char* t : {"CCSEGREGADA", "CCORCAMENTO", "CCRELATORIODET", "CONTACONTABIL", "CONTARATEIO",
                              "PLANODETALHE", "PLANO"})
            l << QString(t) + "=" +
                     um(QString("SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOPLANO = '002'").arg(t));
        l << "EQU=" + um("SELECT COUNT(*) FROM CONTAEQUIVALENTE WHERE CODIGOPLANOORI = '002' OR CODIGOPLANOEQU = '002'");
        return l.join(" ");
    }
    // Plan 002 with a row in every table that hangs on it, plan 001 with its own.
    void planoCompleto() {
        for (const char* p : {"001", "002"}) {
            contaEm(p, "1", "1");
            contaEm(p, "1110100001", "5");
            contaEm(p, "1110100002", "5");
        }
        sql("INSERT INTO CCSEGREGADA VALUES ('01', 'RB', '002', '1110100001', '2024-01-02', 'ADMIN')");
        sql("INSERT INTO CCORCAMENTO VALUES ('01', '002', '1110100001', '2024-01-01', 10, 0)");
        sql("INSERT INTO CCRELATORIODET VALUES ('01', 'REL', '002', '1110100001')");
        sql("INSERT INTO CONTACONTABIL VALUES ('01', '002', '1110100001', '00001', 'MATRIZ', ' ', ' ')");
        sql("INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, "
            "CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) "
            "VALUES ('01', '002', '1110100001', ' ', '1110100002', ' ', ' ', ' ', '000', 100)");
        // From the plan, into it, and an unrelated pair of plan 001 that stays.
        sql("INSERT INTO CONTAEQUIVALENTE VALUES ('01', '002', '1110100001', '001', '1110100001', ' '), "
            "('01', '001', '1110100001', '002', '1110100001', ' '), "
            "('01', '001', '1110100001', '003', '1110100001', ' ')");
    }
};

} // namespace

// The refusals: the current plan, a plan unknown, a plan with one balance row
// or one entry line; each deletes nothing, also when asked to delete directly.
TEST_F(FerramentasPlanoTest, DeletionRefusedForTheCurrentPlanAndForAPlanWithEntriesOrBalances) {
    planoCompleto();
    const QString antes = restantes();
    struct Caso {
        const char* nome;
        const char* preparo;
        QString plano, atual;
        ExclusaoPlano esperado;
    } casos[] = {
        {"current plan", nullptr, "002", "002", ExclusaoPlano::PlanoAtual},
        {"unknown plan", nullptr, "009", "001", ExclusaoPlano::SemPlanoOuUsado},
        {"blank code", nullptr, "   ", "001", ExclusaoPlano::SemPlanoOuUsado},
        {"one balance", "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) "
                        "VALUES ('01', '002', '1110100001', '2024-01-01')",
         "002", "001", ExclusaoPlano::SemPlanoOuUsado},
        {"one entry line", "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA) "
                           "VALUES ('01', '002', 'L1', '00001', '1110100001')",
         "002", "001", ExclusaoPlano::SemPlanoOuUsado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM SALDOCONTABIL");
        sql("DELETE FROM LOTEDETALHE");
        if (c.preparo) sql(c.preparo);
        EXPECT_EQ(VerificaExclusaoPlano("01", c.plano, c.atual).situacao, c.esperado);
        EXPECT_EQ(ExcluiPlano("01", c.plano, c.atual), c.esperado);
        EXPECT_EQ(restantes(), antes);
    }
}

// A plan without entries loses every dependent row and its header; the other
// plan keeps its accounts and its equivalence into a third plan.
TEST_F(FerramentasPlanoTest, DeletionTakesEveryDependentRowAndThePlan) {
    planoCompleto();
    const PlanoExcluivel v = VerificaExclusaoPlano("01", "002", "001");
    EXPECT_EQ(v.situacao, ExclusaoPlano::Permitida);
    EXPECT_EQ(v.descricao, "PLANO");
    EXPECT_EQ(v.moeda, "R$");
    EXPECT_EQ(ExcluiPlano("01", "002", "001"), ExclusaoPlano::Permitida);
    EXPECT_EQ(restantes(),
              "CCSEGREGADA=0 CCORCAMENTO=0 CCRELATORIODET=0 CONTACONTABIL=0 CONTARATEIO=0 PLANODETALHE=0 PLANO=0 EQU=0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOPLANO = '001'"), "3");
    EXPECT_EQ(um("SELECT CODIGOPLANOEQU FROM CONTAEQUIVALENTE"), "003");
}

// Rows elsewhere that name the plan keep it: the database refuses the plan's
// delete and everything deleted before it comes back.
TEST_F(FerramentasPlanoTest, DeletionRefusedWhileOtherRowsNameThePlan) {
    planoCompleto();
    const QString antes = restantes();
    const char* const casos[] = {
        "INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, "
        "CodigoContaAgl) VALUES ('01', '002', 'ECD', '10', 'J150', '202412', '0001', '3')",
        "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE) VALUES ('01', '002', '0000000001')",
        "INSERT INTO CCTIPOEMP (CODIGOEMP, TipoEmpresa, CODIGOPLANO, CodigoConta) VALUES ('01', 'C', '002', '1110100001')",
        "INSERT INTO PARAMCONTAS (CODIGOEMP, PLANOCONTAS) VALUES ('01', '002')",
    };
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        sql(c);
        try {
            ExcluiPlano("01", "002", "001");
            ADD_FAILURE() << "deleted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::ErrReferential);
        }
        EXPECT_EQ(restantes(), antes);
        for (const char* t : {"TFRegEspecifico", "LOTECONTABIL", "CCTIPOEMP", "PARAMCONTAS"})
            sql(QString("DELETE FROM %1").arg(t));
    }
    EXPECT_EQ(ExcluiPlano("01", "002", "001"), ExclusaoPlano::Permitida);
}

// A statement refused halfway (here the accounts) rolls back the rows deleted
// before it in the same transaction.
TEST_F(FerramentasPlanoTest, DeletionRefusedHalfwayLeavesEverything) {
    planoCompleto();
    const QString antes = restantes();
    gatilho("CREATE TRIGGER RECUSA BEFORE DELETE ON PLANODETALHE BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint "
            "failed'); END");
    EXPECT_THROW(ExcluiPlano("01", "002", "001"), std::exception);
    EXPECT_EQ(restantes(), antes);
}

// The attributes go to the synthetic account and every account below it, of
// that plan and company only; the other columns stay.
TEST_F(FerramentasPlanoTest, AttributeCopyChangesTheSubtreeOnly) {
    for (const char* c : {"1", "11", "111", "1110100001", "12", "2", "2110100001"}) contaEm("001", c,
                                                                                            QString(c).size() == 10 ? "5" : "1");
    contaEm("002", "1110100001", "5");
    contaEm("001", "1110100001", "5", "02");
    const std::optional<ContaSintetica> s = LeContaSintetica("01", "001", "11        ");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->atributos.sinal, "D");
    EXPECT_EQ(s->atributos.padMonetario, "H");
    EXPECT_FALSE(LeContaSintetica("01", "001", "1110100001")); // analytic
    EXPECT_FALSE(LeContaSintetica("01", "001", "9         "));

    AtributosConta a;
    a.sinal = "C";
    a.padMonetario = "P";
    a.encerramento = a.resultado = a.incideIrrf = a.exigeAplicacao = a.exigeCCusto = "S";
    a.grupo = "Ativo     ";
    EXPECT_EQ(CopiaAtributos("01", "001", "11        ", a), 3);
    const db::Recordset rs = banco().snapshot(
        "SELECT CODIGOEMP || CODIGOPLANO || ':' || TRIM(CODIGOCONTA) || '=' || SINAL || PADMONETARIO || ENCERRAMENTO "
        "|| RESULTADO || INCIDEIRRF || EXIGEAPLICACAO || EXIGECCUSTO || '[' || GRUPO || ']' || DESCRICAO || INATIVA "
        "FROM PLANODETALHE ORDER BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA");
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) l << rs.at(r, 0).toString();
    EXPECT_EQ(l.join("\n").toStdString(), test::ComoDevolvido(banco(), "01001:1=DHNNNNN[Outro]CONTAN\n"
                                                                       "01001:11=CPSSSSS[Ativo     ]CONTAN\n"
                                                                       "01001:111=CPSSSSS[Ativo     ]CONTAN\n"
                                                                       "01001:1110100001=CPSSSSS[Ativo     ]CONTAN\n"
                                                                       "01001:12=DHNNNNN[Outro]CONTAN\n"
                                                                       "01001:2=DHNNNNN[Outro]CONTAN\n"
                                                                       "01001:2110100001=DHNNNNN[Outro]CONTAN\n"
                                                                       "01002:1110100001=DHNNNNN[Outro]CONTAN\n"
                                                                       "02001:1110100001=DHNNNNN[Outro]CONTAN",
                                                              ']')
                                              .toStdString());
}
