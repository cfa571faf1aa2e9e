#include "accounting/common/ContabilFixture.h"

#include "accounting/chart/DemonstrativoGravacao.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QString Dre = QString("DRE").leftJustified(10);
const ChaveDemonstrativo Origem{"01", "001", Dre};
const QDateTime Agora(QDate(2024, 3, 15), QTime(10, 30));

class DemonstrativoGravacaoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        for (const char* p : {"001", "002"})
            sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', ?, 'PLANO', 'R$')", {p});
        // Plan 001: synthetic 31 over three analytic accounts (one inactive) and
        // an analytic 3100 with a wildcard-free look-alike 3_10 kept apart.
        for (const auto& [plano, codigo, grau, inativa] :
             {std::tuple{"001", "31", "1", "N"}, {"001", "3110000001", "5", "N"}, {"001", "3110000002", "5", "N"}, {"001", "3120000001", "5", "S"}, {"001", "3200000001", "5", "N"}, {"001", "3_10000001", "5", "N"}, {"002", "3110000001", "5", "N"}})
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                "VALUES ('01', ?, ?, 'CONTA', ?, ?)",
                {QString(plano), QString(codigo), QString(grau), QString(inativa)});
    }
    static LinhaDemonstrativo linha(const char* seq, const char* titulo, const char* grupo = "",
                                    bool totalGrupo = false, bool totalGeral = false) {
        return {seq, titulo, "1", grupo, totalGrupo, totalGeral, "R", "C"};
    }
    // The lines of a statement as "seq:title" and its accounts as "seq/account".
    QString linhas(const ChaveDemonstrativo& d) {
        QStringList l;
        for (const LinhaDemonstrativo& x : LinhasDe(d)) l << x.sequencia + ":" + x.tituloDet;
        return l.join(' ');
    }
    QString contas(const ChaveDemonstrativo& d) {
        const db::Recordset rs = banco().snapshot(
            "SELECT Sequencia, CodigoConta FROM CCRegDemostraD WHERE CODIGOEMP = ? AND CodigoPlano = ? "
            "AND CODIGO = ? ORDER BY Sequencia, CodigoConta",
            {d.empresa, d.plano, d.codigo});
        QStringList l;
        for (int r = 0; r < rs.recordCount(); ++r) l << rs.at(r, 0).toString() + "/" + rs.at(r, 1).toString();
        return l.join(' ');
    }
};

} // namespace

TEST_F(DemonstrativoGravacaoTest, ASequenceIsADigitCountAboveZeroZeroFilledToFour) {
    const struct {
        const char* texto;
        const char* esperado; // nullptr: refused
    } casos[] = {{"7", "0007"}, {" 12 ", "0012"}, {"0100", "0100"}, {"9999", "9999"}, {"0", nullptr}, {"-3", nullptr}, {"", nullptr}, {"  ", nullptr}, {"1.5", nullptr}, {"12345", nullptr}};
    for (const auto& c : casos) {
        const auto s = SequenciaDemonstrativo(c.texto);
        if (c.esperado) {
            EXPECT_EQ(s.value_or("<recusada>"), c.esperado) << c.texto;
        } else EXPECT_FALSE(s) << c.texto;
    }
}

// "&Altera" renames every line of the statement and changes only its own line;
// a failure of the line's update keeps the old titles too.
TEST_F(DemonstrativoGravacaoTest, AnAlterationRenamesEveryLineInOneTransaction) {
    IncluiLinha(Origem, "RESULTADO", linha("0001", "RECEITAS"));
    IncluiLinha(Origem, "OUTRO TITULO", linha("0002", "DESPESAS"));
    EXPECT_EQ(um("SELECT COUNT(DISTINCT Titulo) FROM CCRegDemostra"), "2");
    AlteraLinha(Origem, "DRE 2024", linha("0002", "CUSTOS", "G1", true));
    EXPECT_EQ(linhas(Origem), "0001:RECEITAS 0002:CUSTOS");
    EXPECT_EQ(CabecaDe(Origem)->titulo, "DRE 2024");
    EXPECT_EQ(CabecaDe(Origem)->sequencia, "0001");
    EXPECT_EQ(um("SELECT COUNT(*) FROM CCRegDemostra WHERE RTRIM(Titulo) = 'DRE 2024'"), "2");
    EXPECT_TRUE(LeLinha(Origem, "0002")->totalGrupo);
    EXPECT_EQ(LeLinha(Origem, "0002")->grupo, "G1");

    gatilho("CREATE TRIGGER falha BEFORE UPDATE ON CCRegDemostra WHEN RTRIM(NEW.TituloDet) = 'X' "
            "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(AlteraLinha(Origem, "PERDIDO", linha("0001", "X")));
    EXPECT_EQ(CabecaDe(Origem)->titulo, "DRE 2024");
}

// A line's delete takes its accounts in the same transaction.
TEST_F(DemonstrativoGravacaoTest, DeletingALineTakesItsAccounts) {
    IncluiLinha(Origem, "T", linha("0001", "A"));
    IncluiLinha(Origem, "T", linha("0002", "B"));
    IncluiContaLinha(Origem, "0001", "3110000001", Agora, "ANA");
    IncluiContaLinha(Origem, "0002", "3110000001", Agora, "ANA");
    EXPECT_EQ(ContasDaLinha(Origem, "0001"), 1);
    gatilho("CREATE TRIGGER falha BEFORE DELETE ON CCRegDemostra BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(ExcluiLinha(Origem, "0001"));
    EXPECT_EQ(contas(Origem), "0001/3110000001 0002/3110000001");
    banco().executeScript("DROP TRIGGER falha");
    ExcluiLinha(Origem, "0001");
    EXPECT_EQ(linhas(Origem), "0002:B");
    EXPECT_EQ(contas(Origem), "0002/3110000001");
}

// A synthetic code adds its analytic accounts (inactive ones too) that no line
// of the statement holds; its wildcard characters stand for themselves; its
// delete removes every account under it from this line only.
TEST_F(DemonstrativoGravacaoTest, ASyntheticCodeAddsOnlyAccountsNotYetInTheStatement) {
    IncluiLinha(Origem, "T", linha("0001", "A"));
    IncluiLinha(Origem, "T", linha("0002", "B"));
    IncluiContaLinha(Origem, "0001", "3110000002", Agora, "ANA");
    EXPECT_EQ(IncluiContasSinteticas(Origem, "0002", "31        ", Agora, "BIA"), 2);
    EXPECT_EQ(contas(Origem), "0001/3110000002 0002/3110000001 0002/3120000001");
    EXPECT_EQ(IncluiContasSinteticas(Origem, "0002", "31", Agora, "BIA"), 0);
    EXPECT_EQ(IncluiContasSinteticas(Origem, "0001", "3_1", Agora, "BIA"), 1);
    EXPECT_EQ(contas(Origem), "0001/3110000002 0001/3_10000001 0002/3110000001 0002/3120000001");
    EXPECT_TRUE(LinhaTemConta(Origem, "0002", "311", true));
    EXPECT_FALSE(LinhaTemConta(Origem, "0002", "32", true));
    const QList<ContaDaLinha> daLinha = ContasAtribuidas(Origem, "0002");
    ASSERT_EQ(daLinha.size(), 2);
    EXPECT_EQ(daLinha[0].usuario, "BIA");
    EXPECT_EQ(daLinha[0].data.toString("yyyyMMddHHmm"), "202403151030");

    EXPECT_EQ(ExcluiContasLinha(Origem, "0001", "31", true), 1);
    EXPECT_EQ(contas(Origem), "0001/3_10000001 0002/3110000001 0002/3120000001");
}

// The copy with and without replacement: lines and their accounts go to the
// target, accounts the target plan lacks are left out, the stamp is the copy's;
// replacement removes the target's lines the source lacks; a copy onto the
// source with replacement is refused; a failure leaves the target whole.
TEST_F(DemonstrativoGravacaoTest, TheCopyReplacesWholeOrNotAtAll) {
    IncluiLinha(Origem, "DRE", linha("0001", "RECEITA"));
    IncluiLinha(Origem, "DRE", linha("0002", "TOTAL", "", false, true));
    IncluiContaLinha(Origem, "0001", "3110000001", Agora, "ANA");
    IncluiContaLinha(Origem, "0001", "3200000001", Agora, "ANA");
    const ChaveDemonstrativo destino{"01", "002", QString("NOVA").leftJustified(10)};
    IncluiLinha(destino, "VELHA", linha("0009", "SOBRA"));

    const QDateTime depois(QDate(2024, 4, 1), QTime(8, 0));
    CopiaDemonstrativo(Origem, "002", destino.codigo, false, true, depois, "BIA");
    EXPECT_EQ(linhas(destino), "0001:RECEITA 0002:TOTAL 0009:SOBRA");
    EXPECT_EQ(contas(destino), "0001/3110000001");
    EXPECT_EQ(ContasAtribuidas(destino, "0001").value(0).usuario, "BIA");
    EXPECT_EQ(ContasAtribuidas(destino, "0001").value(0).data.toString("yyyyMMddHHmm"), "202404010800");

    CopiaDemonstrativo(Origem, "002", destino.codigo, true, false, depois, "BIA");
    EXPECT_EQ(linhas(destino), "0001:RECEITA 0002:TOTAL");
    EXPECT_EQ(contas(destino), "");

    EXPECT_THROW(CopiaDemonstrativo(Origem, "001", "DRE", true, true, depois, "BIA"), CopiaSobreSi);
    EXPECT_EQ(linhas(Origem), "0001:RECEITA 0002:TOTAL");

    CopiaDemonstrativo(Origem, "002", destino.codigo, true, true, depois, "BIA");
    gatilho("CREATE TRIGGER falha BEFORE INSERT ON CCRegDemostraD BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(CopiaDemonstrativo(Origem, "002", destino.codigo, true, true, depois, "BIA"));
    EXPECT_EQ(linhas(destino), "0001:RECEITA 0002:TOTAL");
    EXPECT_EQ(contas(destino), "0001/3110000001");
}
