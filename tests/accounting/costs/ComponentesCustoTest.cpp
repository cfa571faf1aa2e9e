/*
 * Tests the links between cost components and ledger accounts: which components may be linked, the
 * copy of an account range, changes to a single link, and the balances read per component. The
 * set-up gives company 01 four components, three of them with a rate row, and the tests add the
 * plan accounts, links, balance rows and entry lines they need. Results are compared as text,
 * stored links through linhas and balances through Descreve, so one comparison checks content,
 * order and absence of extra rows.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/costs/ComponentesCusto.h"
#include "platform/db/Database.h"
#include "support/Linhas.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

// A day in mid-month on purpose: the balances take the whole month, so a line of 31 March still
// counts for this date. It is also the date stamped on links, seen as 20240315 in the copy test.
const QDate Dia(2024, 3, 15);

class ComponentesCustoTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // The codes carry a trailing blank up to three characters, and the calls in the tests pass
        // them in the same form.
        for (const char* c : {"MO ", "EN ", "DP ", "XX "})
            sql("INSERT INTO VIEWCOMPCUSTO (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('01', ?, ?)",
                {c, QString("COMPONENTE ") + c});
        // XX has no rate.
        for (const char* c : {"MO ", "EN ", "DP "})
            sql("INSERT INTO CSTATCTR (ATCTR_EMPRESA, ATCTR_COMPONENTE, ATCTR_SUBCENTRO, ATCTR_DATA_INICIO) "
                "VALUES ('01', ?, 'S1', 20240101)",
                {c});
    }
    // The defaults make an account that the range copy accepts: grade 5 is analytic and N is
    // active. A test changes one of them to get an account that must be skipped.
    void contaPlano(const QString& codigo, const QString& grau = "5", const QString& inativa = "N") {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
            "VALUES ('01', '001', ?, ?, ?, ?)",
            {codigo, "CONTA " + codigo.left(10).trimmed(), grau, inativa});
    }
    // Links with an observation of 80 blanks, the same length the range copy stores.
    void vincula(const QString& comp, const QString& conta) {
        InsereVinculoComponente(banco(), "01", {comp, "001", conta, QString(80, ' ')}, Dia, "ANA");
    }
    QString linhas(const QString& s) {
        return test::Linhas(banco(), s, {}, test::Brancos::SemFinais).join(" ");
    }
};

// Writes each component as code:total[account=balance,...]. The total comes from the component
// itself and is not summed here, so a total that differs from its listed accounts stays visible.
QString Descreve(const std::vector<SaldoComponente>& r) {
    QStringList partes;
    for (const SaldoComponente& s : r) {
        QStringList contas;
        for (const ContaComponente& c : s.contas) contas << c.conta.trimmed() + "=" + c.saldo.toPlain();
        partes << s.codigo.trimmed() + ":" + s.saldo.toPlain() + "[" + contas.join(",") + "]";
    }
    return partes.join(" ");
}

} // namespace

// Only a component with a rate row may be linked.
TEST_F(ComponentesCustoTest, ComponentNeedsARate) {
    EXPECT_EQ(DescricaoComponenteComTaxa(banco(), "01", "MO "), "COMPONENTE MO");
    EXPECT_FALSE(DescricaoComponenteComTaxa(banco(), "01", "XX "));
    // The rate belongs to a company: MO has one in 01 and none in 02.
    EXPECT_FALSE(DescricaoComponenteComTaxa(banco(), "02", "MO "));
    QStringList codigos;
    // The query for the selection list must agree with the single lookup above: XX is missing, and
    // the codes come sorted although they were inserted as MO, EN, DP.
    for (db::Recordset rs = banco().snapshot(SqlComponentesComTaxa, {"01"}); !rs.eof(); rs.moveNext())
        codigos << rs["Codigo"].toString().trimmed();
    EXPECT_EQ(codigos.join(" "), "DP EN MO");
}

// The copy links the active analytic accounts of the range that are not yet
// linked, once: run again it adds nothing.
TEST_F(ComponentesCustoTest, RangeCopyAddsOnlyMissingActiveAnalyticAccounts) {
    contaPlano("1101000001");           // already linked
    contaPlano("1101000002");           // copied
    contaPlano("1101000003", "5", "S"); // inactive
    contaPlano("1101000004", "4");      // synthetic
    contaPlano("1101000005");           // copied
    contaPlano("1201000001");           // outside the range
    // Its own observation, date and user make it visible if the copy were to overwrite an existing
    // link instead of skipping it.
    InsereVinculoComponente(banco(), "01", {"MO ", "001", "1101000001", "MINHA"}, {2024, 1, 2}, "OUTRO");

    // The result is the number of links added: 1101000002 and 1101000005. The second call finds
    // both already linked and returns 0.
    EXPECT_EQ(CopiaContasComponente(banco(), "01", "MO ", "001", "1101000001", "1199999999", Dia, "ANA"), 2);
    EXPECT_EQ(CopiaContasComponente(banco(), "01", "MO ", "001", "1101000001", "1199999999", Dia, "ANA"), 0);
    EXPECT_EQ(linhas("SELECT CODIGOEMP, COMPCUSTO, CODIGOPLANO, CODIGOCONTA, RTRIM(OBSERVACAO), "
                     "TO_CHAR(DATAATUAL, 'YYYYMMDD'), CODIGOMATRICULA FROM CCOMPCUSTO ORDER BY CODIGOCONTA"),
              test::ComoDevolvidoLinhas(banco(), "01|MO|001|1101000001|MINHA|20240102|OUTRO "
                                                 "01|MO|001|1101000002||20240315|ANA "
                                                 "01|MO|001|1101000005||20240315|ANA"));
    // The copy fills the observation with 80 blanks, which the trimmed listing above cannot show.
    EXPECT_EQ(um("SELECT LENGTH(OBSERVACAO) FROM CCOMPCUSTO WHERE CODIGOCONTA = '1101000002'"), "80");
    // An empty initial account and the default final one take the whole plan.
    EXPECT_EQ(CopiaContasComponente(banco(), "01", "EN ", "001", "", "ZZZZZZZZZZ", Dia, "ANA"), 4);
}

// Both calls return the number of rows touched. The deletion that returns 0 right after the failed
// alteration also proves that the alteration did not insert the missing link.
TEST_F(ComponentesCustoTest, AlterationAndDeletionOfAMissingKeyWriteNothing) {
    contaPlano("1101000001");
    vincula("MO ", "1101000001");
    VinculoComponente outro{"MO ", "001", "1101000002", "NOVA"};
    EXPECT_EQ(AlteraVinculoComponente(banco(), "01", outro, Dia, "BIA"), 0);
    EXPECT_EQ(ExcluiVinculoComponente(banco(), "01", "MO ", "001", "1101000002"), 0);
    outro.conta = "1101000001";
    EXPECT_EQ(AlteraVinculoComponente(banco(), "01", outro, Dia, "BIA"), 1);
    EXPECT_EQ(LeVinculoComponente(banco(), "01", "MO ", "001", "1101000001")->observacao.trimmed(), "NOVA");
    EXPECT_EQ(ExcluiVinculoComponente(banco(), "01", "MO ", "001", "1101000001"), 1);
    EXPECT_FALSE(LeVinculoComponente(banco(), "01", "MO ", "001", "1101000001"));
}

// One fixture for every option and both kinds: A1 has a March balance row and
// a March line, A2 only a line of the year before, A3 a line after March; A1
// is linked to two components; DP has a rate and no link; XX no rate.
TEST_F(ComponentesCustoTest, BalancesPerOptionAndKind) {
    for (const char* c : {"1101000001", "1101000002", "1101000003"}) contaPlano(c);
    vincula("MO ", "1101000001");
    vincula("MO ", "1101000002");
    vincula("MO ", "1101000003");
    vincula("EN ", "1101000001");
    sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
        "VALUES ('01', '001', '1101000001', ?, ?, ?, ?)",
        {QDate(2024, 3, 1), *Money::parse("100.00"), *Money::parse("50.00"), *Money::parse("20.00")});
    // A row of February for A2: the March balance does not carry it forward, so A2 shows 0.00 in
    // the "efetivo" case.
    sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
        "VALUES ('01', '001', '1101000002', ?, 0, 7, 0)",
        {QDate(2024, 2, 1)});
    lote("0000000001", "N");
    // In the calculated kind A1 gives 30.00 - 0.50 = 29.50. A2's line of December 2023 counts in
    // the balance, 40.00, but is no movement of March. A3's line falls after the month and counts
    // in neither.
    linha("0000000001", 1, {2024, 3, 31}, "1101000001", "30.00", "D");
    linha("0000000001", 2, {2024, 3, 10}, "1101000001", "0.50", "C");
    linha("0000000001", 3, {2023, 12, 10}, "1101000002", "40.00", "D");
    linha("0000000001", 4, {2024, 4, 1}, "1101000003", "999.00", "D");

    struct Caso {
        OpcaoComponentes opcao;
        bool calculado;
        const char* esperado;
    };
    // With ComMovimento and SemMovimento the accounts listed show 0.00. With ComMovimento the
    // component total still covers all its links in the range: MO calculated gives 29.50 + 40.00 =
    // 69.50 though A1 alone is listed. SemMovimento shows 0.00 for the component too, even where
    // A2 has a calculated balance of 40.00.
    const Caso casos[] = {
        {OpcaoComponentes::SemConta, false, "DP:0.00[]"},
        {OpcaoComponentes::SemConta, true, "DP:0.00[]"},
        {OpcaoComponentes::ComConta, false,
         "EN:0.00[1101000001=0.00] MO:0.00[1101000001=0.00,1101000002=0.00,1101000003=0.00]"},
        {OpcaoComponentes::Saldos, false,
         "EN:130.00[1101000001=130.00] MO:130.00[1101000001=130.00,1101000002=0.00,1101000003=0.00]"},
        {OpcaoComponentes::Saldos, true,
         "EN:29.50[1101000001=29.50] MO:69.50[1101000001=29.50,1101000002=40.00,1101000003=0.00]"},
        {OpcaoComponentes::ComMovimento, false, "EN:130.00[1101000001=0.00] MO:130.00[1101000001=0.00]"},
        {OpcaoComponentes::ComMovimento, true, "EN:29.50[1101000001=0.00] MO:69.50[1101000001=0.00]"},
        {OpcaoComponentes::SemMovimento, false, "MO:0.00[1101000002=0.00,1101000003=0.00]"},
        {OpcaoComponentes::SemMovimento, true, "MO:0.00[1101000002=0.00,1101000003=0.00]"},
    };
    for (const Caso& k : casos) {
        CriteriosComponentes c{"01", "001", Dia, "", "ZZZ", "", "ZZZZZZZZZZ", k.opcao, k.calculado, true};
        // SemConta lists components without links, so there are no accounts to detail.
        if (k.opcao == OpcaoComponentes::SemConta) c.detalhado = false;
        EXPECT_EQ(Descreve(LeSaldosComponentes(banco(), c)), k.esperado)
            << "opcao " << int(k.opcao) << (k.calculado ? " calculado" : " efetivo");
    }

    // Without the detail the components stand alone; a narrower account range
    // leaves MO's other links out and EN without any.
    CriteriosComponentes c{"01", "001", Dia, "", "ZZZ", "1101000002", "1101000002", OpcaoComponentes::Saldos,
                           true, false};
    EXPECT_EQ(Descreve(LeSaldosComponentes(banco(), c)), "MO:40.00[]");
    // EN's one link, 1101000001, lies outside the range, so EN now counts as having no account and
    // joins DP. MO is linked to 1101000002 and stays out.
    c.opcao = OpcaoComponentes::SemConta;
    EXPECT_EQ(Descreve(LeSaldosComponentes(banco(), c)), "DP:0.00[] EN:0.00[]");
    c.componenteInicial = "EN ";
    c.componenteFinal = "EN ";
    EXPECT_EQ(Descreve(LeSaldosComponentes(banco(), c)), "EN:0.00[]");
    // Nothing in another month.
    c = {"01", "001", {2023, 11, 1}, "", "ZZZ", "", "ZZZZZZZZZZ", OpcaoComponentes::Saldos, false, true};
    // In March an account without a balance row was listed with zero beside A1. Here no linked
    // account has a row in the month, and the components themselves are left out.
    EXPECT_EQ(Descreve(LeSaldosComponentes(banco(), c)), "");
}
