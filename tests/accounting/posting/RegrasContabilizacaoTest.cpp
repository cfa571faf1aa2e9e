#include "accounting/common/ContaLancavel.h"
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/RegrasContabilizacao.h"
#include "platform/db/Database.h"
#include "common/Consultas.h"
#include "platform/db/DbError.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QDate Dia(2024, 3, 15);

class RegrasContabilizacaoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        contaPlano("001", "1110100001", "5", "N");
        contaPlano("001", "1110100002", "5", "N");
        contaPlano("001", "1110100000", "4", "N"); // synthetic
        contaPlano("001", "1110100009", "5", "S"); // inactive
        contaPlano("002", "2110100001", "5", "N"); // another plan
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '007', 'PAGTO')");
    }
    void contaPlano(const QString& plano, const QString& codigo, const QString& grau, const QString& inativa) {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
            "VALUES ('01', ?, ?, ?, ?, ?)",
            {plano, codigo, "CONTA " + codigo, grau, inativa});
    }
    ParamContas completo() {
        ParamContas p;
        p.plano = "001";
        p.contas.fill("1110100001");
        p.historicos.fill("007");
        return p;
    }
    // The category x application rows of the company as "cat/app:credit/debit".
    QString linhas(const QString& empresa = "01") {
        QStringList l;
        db::Recordset rs = banco().snapshot("SELECT * FROM CCategoriaAplicacao WHERE CodigoEmp = ? "
                                            "ORDER BY Categoria, Aplicacao",
                                            {empresa});
        for (; !rs.eof(); rs.moveNext())
            l << rs["Categoria"].toString().trimmed() + "/" + rs["Aplicacao"].toString().trimmed() + ":" +
                     rs["ContaContabilC"].toString().trimmed() + "/" + rs["ContaContabilD"].toString().trimmed();
        return l.join(" ");
    }
    void aplicacao(const QString& codigo, const QString& empresa = "01", const QString& centro = "C1") {
        sql("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) SELECT ?, ? FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM GRLAAPLC WHERE AAPLC_CODIGO = ?)",
            {codigo, "APL " + codigo, codigo});
        if (!empresa.isEmpty())
            sql("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO, "
                "AAPDT_PERMITE_CTB) VALUES (?, 'U1', ?, ?, 'S')",
                {empresa, codigo, centro});
    }
    void categoria(const QString& codigo, const QString& grupo, const QString& inativa = "0",
                   const QString& adiant = "N", const QString& transf = "N") {
        sql("INSERT INTO Categoria (Codigo, Nome, Descricao, Inativa, Grupo, PermAdiant, PermTransf) "
            "VALUES (?, 'CAT', 'CATEGORIA', ?, ?, ?, ?)",
            {codigo, inativa, grupo, adiant, transf});
    }
    void linha(const QString& cat, const QString& apl, const QString& credito = "1110100001",
               const QString& debito = "1110100002") {
        InsereCategoriaAplicacao("01", {cat, apl, "001", credito, debito, QString(80, ' ')}, Dia, "ANA");
    }
};

} // namespace

// Each event's account must be an active analytic account of the plan the row is
// checked in; the record check reports the first refusal in its fixed order
// (settlements before taxes), accounts before histories.
TEST_F(RegrasContabilizacaoTest, EventAccountsAreCheckedAgainstTheChart) {
    struct Caso {
        const char* conta;
        bool aceita;
    } casos[] = {
        {"1110100001", true}, {"1110100000", false}, // synthetic
        {"1110100009", false},                       // inactive
        {"2110100001", false},                       // another plan
        {"9999999999", false},
        {"11101'0001", false}, // unknown; an apostrophe is never passed on as SQL
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DescricaoContaAnalitica("01", "001", ContaDigitada(c.conta)).has_value(), c.aceita) << c.conta;

    ParamContas p = completo();
    EXPECT_FALSE(PrimeiroCodigoRecusado("01", p));
    // Rows 2 (INSS payables) and 22 (interest received) refused: interest comes first.
    p.contas[1] = ContaDigitada("1110100009");
    p.contas[21] = ContaDigitada("");
    auto r = PrimeiroCodigoRecusado("01", p);
    ASSERT_TRUE(r);
    EXPECT_EQ(QString(Eventos()[r->evento].sufixo), "JurosR");
    EXPECT_FALSE(r->historico);
    p.contas[21] = "1110100002";
    r = PrimeiroCodigoRecusado("01", p);
    ASSERT_TRUE(r);
    EXPECT_EQ(QString(Eventos()[r->evento].sufixo), "INSSP");
    // All accounts good: an empty history is looked up as "000" and refused.
    p.contas[1] = "1110100001";
    p.historicos[28] = HistoricoDigitado("");
    r = PrimeiroCodigoRecusado("01", p);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->historico);
    EXPECT_EQ(QString(Eventos()[r->evento].sufixo), "VMPassReal");
    // The same row checked in another plan fails on its first account.
    p = completo();
    p.plano = "002";
    r = PrimeiroCodigoRecusado("01", p);
    ASSERT_TRUE(r);
    EXPECT_EQ(QString(Eventos()[r->evento].sufixo), "DescontoP");
}

TEST_F(RegrasContabilizacaoTest, TypedCodesAreNormalizedNeverCut) {
    EXPECT_EQ(ContaDigitada("1101"), "1101      ");
    EXPECT_EQ(ContaDigitada("11'1"), "11 1      ");
    EXPECT_EQ(ContaDigitada("12345678901"), "12345678901");
    EXPECT_EQ(HistoricoDigitado("7"), "007");
    EXPECT_EQ(HistoricoDigitado(""), "000");
    EXPECT_EQ(HistoricoDigitado("1234"), "1234");
}

// One row per company: insert, alter (which moves the row to the plan it was
// checked in), delete; a second insert is a duplicate key.
TEST_F(RegrasContabilizacaoTest, EventRowCycle) {
    EXPECT_FALSE(LeParamContas("01"));
    ParamContas p = completo();
    p.contas[0] = "1110100002";
    p.historicos[25] = "007";
    InsereParamContas("01", p);
    auto lida = LeParamContas("01");
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->contas[0], "1110100002");
    EXPECT_EQ(lida->contas[28], "1110100001");
    EXPECT_EQ(um("SELECT CCIRRFP || HISTVMAtivAReal || PLANOCONTAS FROM PARAMCONTAS"), "1110100002007001");
    try {
        InsereParamContas("01", p);
        ADD_FAILURE() << "a second row of the company was written";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }
    p.plano = "002";
    p.contas.fill("2110100001");
    EXPECT_EQ(AlteraParamContas("01", p), 1);
    EXPECT_EQ(um("SELECT PLANOCONTAS || CCVMPassReal FROM PARAMCONTAS WHERE CODIGOEMP = '01'"), "0022110100001");
    EXPECT_EQ(ExcluiParamContas("01"), 1);
    EXPECT_FALSE(LeParamContas("01"));
}

// The stored column order is the insert's: settlements, taxes, receivables
// settlements, receivables taxes, exchange variation; accounts, then histories.
TEST_F(RegrasContabilizacaoTest, EventColumnsFollowTheInsertOrder) {
    db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCONTAS");
    ASSERT_EQ(rs.fieldCount(), 60);
    EXPECT_EQ(rs.fieldNames().at(2).toUpper(), "CCDESCONTOP");
    EXPECT_EQ(rs.fieldNames().at(7).toUpper(), "CCIRRFP");
    EXPECT_EQ(rs.fieldNames().at(16).toUpper(), "CCDESCONTOR");
    EXPECT_EQ(rs.fieldNames().at(21).toUpper(), "CCIRRFR");
    EXPECT_EQ(rs.fieldNames().at(27).toUpper(), "CCVMATIVAREAL");
    EXPECT_EQ(rs.fieldNames().at(31).toUpper(), "HISTDESCONTOP");
    EXPECT_EQ(rs.fieldNames().at(59).toUpper(), "HISTVMPASSREAL");
}

// 'R' registration, 'B' settlement both ways; anything else read is the settlement.
TEST_F(RegrasContabilizacaoTest, TaxTimingRoundTrip) {
    EXPECT_FALSE(LeParamCtbImp("01"));
    MomentosImpostos m{};
    m.fill(true);
    m[2] = false;  // CSLL payables at payment
    m[14] = false; // ISS receivables at receipt
    InsereParamCtbImp("01", m, Dia, "ANA");
    EXPECT_EQ(LeParamCtbImp("01"), m);
    EXPECT_EQ(um("SELECT PerCPACSLL || PerCRBISS || PerCPAIRRF || DataAtual || CodigoMatricula FROM PARAMCTBIMP"),
              "BBR2024-03-15 00:00:00ANA");
    m.fill(false);
    m[0] = true;
    EXPECT_EQ(AlteraParamCtbImp("01", m, Dia.addDays(1), "BETO"), 1);
    EXPECT_EQ(LeParamCtbImp("01"), m);
    EXPECT_EQ(um("SELECT CodigoMatricula FROM PARAMCTBIMP"), "BETO");
    sql("UPDATE PARAMCTBIMP SET PerCPAIRRF = 'X'");
    EXPECT_FALSE((*LeParamCtbImp("01"))[0]);
    EXPECT_EQ(ExcluiParamCtbImp("01"), 1);
    EXPECT_EQ(ExcluiParamCtbImp("01"), 0);
    EXPECT_FALSE(LeParamCtbImp("01"));
}

TEST_F(RegrasContabilizacaoTest, CategoryApplicationRegisterCycle) {
    linha("01", PreencheChave("OBRA1", 15));
    linha("01", PreencheChave("OBRA2", 15));
    linha("02", PreencheChave("OBRA1", 15));
    auto c = LeCategoriaAplicacao("01", "01", PreencheChave("OBRA1", 15));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->contaCredito, "1110100001");
    c->contaCredito = "1110100002";
    c->observacao = PreencheChave("NOTA", 80);
    EXPECT_EQ(AlteraCategoriaAplicacao("01", *c, Dia, "BETO"), 1);
    EXPECT_EQ(linhas(), "01/OBRA1:1110100002/1110100002 01/OBRA2:1110100001/1110100002 02/OBRA1:1110100001/1110100002");
    EXPECT_EQ(um("SELECT trim(Descricao) || CodigoMatricula FROM CCategoriaAplicacao WHERE Aplicacao = 'OBRA1' "
                 "AND Categoria = '01'"),
              "NOTABETO");
    EXPECT_EQ(ExcluiCategoriaAplicacao("01", "01", PreencheChave("OBRA2", 15)), 1);
    EXPECT_EQ(ExcluiCategoria("01", "01"), 1);
    EXPECT_EQ(linhas(), "02/OBRA1:1110100001/1110100002");
}

// Mode 1: the record's accounts go to every application of the range that the
// company may use (and whose centre is in range when asked) and that has no
// row of the category yet; rows present stay as they are.
TEST_F(RegrasContabilizacaoTest, CopyToARangeOfApplications) {
    aplicacao("A1");
    aplicacao("A2", "01", "C2");
    aplicacao("A3");
    aplicacao("A4", "02"); // another company's only
    aplicacao("B1");
    linha("01", "A1", "1110100002", "1110100002"); // already present: kept
    CopiaPorAplicacao c{"01", "01", "001", "1110100001", "1110100009", {QString(15, ' '), PreencheChave("AZ", 15)}, std::nullopt, Dia, "ANA"};
    ResultadoCopiaFaixa r = CopiaFaixaAplicacoes(c);
    EXPECT_EQ(r.gravados, 2);
    EXPECT_EQ(linhas(), "01/A1:1110100002/1110100002 01/A2:1110100001/1110100009 01/A3:1110100001/1110100009");
    // Again: nothing left to copy.
    EXPECT_EQ(CopiaFaixaAplicacoes(c).selecionados, 0);

    // With the centre range, only the applications whose centre lies in it.
    c.categoria = "02";
    c.centros = Faixa{PreencheChave("C2", 10), PreencheChave("C9", 10)};
    c.aplicacoes = {QString(15, ' '), QString(15, 'Z')};
    EXPECT_EQ(CopiaFaixaAplicacoes(c).gravados, 1);
    EXPECT_EQ(um("SELECT trim(Aplicacao) || ' ' || DataAtual || CodigoMatricula || length(Descricao) FROM CCategoriaAplicacao "
                 "WHERE Categoria = '02'"),
              "A2 2024-03-15 00:00:00ANA80");
}

// Mode 2: the category's rows within both application ranges go to the active
// categories of the category range that the attribute boxes choose; a row the
// new category already has stays unchanged.
TEST_F(RegrasContabilizacaoTest, CopyToARangeOfCategories) {
    categoria("01", "D");
    categoria("02", "D", "0", "S");
    categoria("03", "R");
    categoria("04", "D", "1"); // inactive
    categoria("05", "D");
    categoria("09", "D"); // outside the category range
    for (const char* a : {"A1", "A2", "A3", "B1"}) aplicacao(a);
    linha("01", "A1");
    linha("01", "A2");
    linha("01", "A3");
    linha("01", "B1");
    linha("05", "A2", "1110100002", "1110100001"); // present: kept

    CopiaPorCategoria c;
    c.empresa = "01";
    c.categoria = "01";
    c.categorias = {"00", "05"};
    c.aplicacoes = {QString(15, ' '), PreencheChave("AZ", 15)};
    c.aplicacoesOrigem = {PreencheChave("A2", 15), QString(15, 'Z')};
    c.despesa = true;
    c.data = Dia;
    c.usuario = "ANA";
    ResultadoCopiaFaixa r = CopiaFaixaCategorias(c);
    EXPECT_EQ(r.selecionados, 3); // 01, 02, 05
    EXPECT_EQ(r.gravados, 3);     // 02/A2, 02/A3, 05/A3
    EXPECT_EQ(linhas(),
              "01/A1:1110100001/1110100002 01/A2:1110100001/1110100002 01/A3:1110100001/1110100002 "
              "01/B1:1110100001/1110100002 02/A2:1110100001/1110100002 02/A3:1110100001/1110100002 "
              "05/A2:1110100002/1110100001 05/A3:1110100001/1110100002");

    // Both kinds ticked: every group; with the advance box only those permitting it.
    c.receita = true;
    c.adiantamento = true;
    c.aplicacoesOrigem = {QString(15, ' '), QString(15, 'Z')};
    r = CopiaFaixaCategorias(c);
    EXPECT_EQ(r.selecionados, 1); // 02
    EXPECT_EQ(r.gravados, 1);     // 02/A1
    c.adiantamento = false;
    r = CopiaFaixaCategorias(c);
    EXPECT_EQ(r.selecionados, 4); // 01 02 03 05
    EXPECT_EQ(r.gravados, 4);     // 03/A1..A3, 05/A1

    // No category qualifies: nothing written.
    c.categorias = {"06", "08"};
    r = CopiaFaixaCategorias(c);
    EXPECT_EQ(r.selecionados, 0);
    EXPECT_EQ(r.gravados, 0);
}

namespace {

// 01 copies to 02..05 for BIA; 04 is not hers. Each target's chart and
// applications decide which category rows it may take.
class CopiaRegrasEmpresasTest : public RegrasContabilizacaoTest {
protected:
    void SetUp() override {
        RegrasContabilizacaoTest::SetUp();
        sql("INSERT INTO GRLAMATR (AMATR_MATRICULA) VALUES ('BIA')");
        for (const char* e : {"01", "02", "03", "04", "05"}) {
            sql("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) SELECT ?, 'E', 'E' FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM Empresa WHERE Codigo = ?)",
                {e, e});
            if (QString(e) != "04") sql("INSERT INTO Permissao (CodigoEmp, Matricula) VALUES (?, 'BIA')", {e});
        }
        aplicacao("A");
        aplicacao("B");
        linha("10", "A");
        linha("10", "B");
        linha("20", "A", "1110100001", "1110100009");
    }
    void plano(const QString& empresa, const QString& plano, const QStringList& contas) {
        for (const QString& c : contas)
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, INATIVA) VALUES (?, ?, ?, '5', 'N')",
                {empresa, plano, c});
    }
    QList<CopiaFeita> copia(const QString& tabela, const QString& inicial = "00", const QString& final = "99") {
        QList<CopiaFeita> feitas;
        CopiaRegrasEmpresas(tabela, "01", inicial, final, "BIA", QDate(2024, 5, 2), feitas);
        return feitas;
    }
    const QStringList todas{"1110100001", "1110100002", "1110100009"};
};

} // namespace

TEST_F(CopiaRegrasEmpresasTest, OnlyMissingRowsReachPermittedCompaniesWhoseChartHoldsThem) {
    plano("02", "001", {"1110100001", "1110100002"}); // no 1110100009
    aplicacao("A", "02");
    aplicacao("B", "02");
    sql("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, PlanoContas, ContaContabilC, "
        "ContaContabilD) VALUES ('02', '10', 'A', '001', '1110100002', '1110100002')");
    plano("03", "002", todas); // same accounts, another plan
    aplicacao("A", "03");
    plano("04", "001", todas);
    aplicacao("A", "04");
    plano("05", "001", todas);
    aplicacao("A", "05"); // B is not used there
    MomentosImpostos registro, baixa;
    registro.fill(true);
    baixa.fill(false);
    InsereParamCtbImp("01", registro, Dia, "ANA");
    InsereParamCtbImp("02", baixa, Dia, "ANA");

    EXPECT_EQ(copia("CCATEGORIAAPLICACAO"), (QList<CopiaFeita>{{"02", 1}, {"03", 0}, {"05", 2}}));
    EXPECT_EQ(linhas("02"), "10/A:1110100002/1110100002 10/B:1110100001/1110100002");
    EXPECT_EQ(linhas("03"), "");
    EXPECT_EQ(linhas("04"), "");
    EXPECT_EQ(linhas("05"), "10/A:1110100001/1110100002 20/A:1110100001/1110100009");
    db::Recordset rs = banco().snapshot(
        "SELECT PlanoContas, DataAtual, CodigoMatricula FROM CCategoriaAplicacao WHERE CodigoEmp = '05'");
    EXPECT_EQ(rs["PlanoContas"].toString(), "001");
    EXPECT_EQ(rs["DataAtual"].toDate(), QDate(2024, 5, 2));
    EXPECT_EQ(rs["CodigoMatricula"].toString().trimmed(), "BIA");

    EXPECT_EQ(copia("PARAMCTBIMP"), (QList<CopiaFeita>{{"02", 0}, {"03", 1}, {"05", 1}}));
    EXPECT_EQ(LeParamCtbImp("02"), baixa);
    EXPECT_EQ(LeParamCtbImp("03"), registro);
    EXPECT_FALSE(LeParamCtbImp("04"));

    // Repeating adds nothing; the range bounds the targets; another table copies nothing.
    EXPECT_EQ(copia("CCATEGORIAAPLICACAO"), (QList<CopiaFeita>{{"02", 0}, {"03", 0}, {"05", 0}}));
    EXPECT_EQ(copia("PARAMCTBIMP", "03", "04"), (QList<CopiaFeita>{{"03", 0}}));
    EXPECT_TRUE(copia("CCTIPOEMP").isEmpty());
    EXPECT_TRUE(copia("PARAMCTBIMP", "01", "01").isEmpty());
}

// A target that fails keeps none of its rows; the one before it keeps its copy
// and is reported; the ones after it are not reached.
TEST_F(CopiaRegrasEmpresasTest, AFailedCompanyIsLeftWhole) {
    for (const char* e : {"02", "03", "05"}) {
        plano(e, "001", todas);
        aplicacao("A", e);
        aplicacao("B", e);
    }
    gatilho("CREATE TRIGGER falha BEFORE INSERT ON CCategoriaAplicacao WHEN NEW.CodigoEmp = '03' "
            "AND NEW.Categoria = '20' BEGIN SELECT RAISE(ABORT, 'falha'); END");
    QList<CopiaFeita> feitas;
    EXPECT_ANY_THROW(CopiaRegrasEmpresas("CCATEGORIAAPLICACAO", "01", "00", "99", "BIA", Dia, feitas));
    EXPECT_EQ(feitas, (QList<CopiaFeita>{{"02", 3}}));
    EXPECT_EQ(linhas("02"), linhas("01"));
    EXPECT_EQ(linhas("03"), "");
    EXPECT_EQ(linhas("05"), "");
}
