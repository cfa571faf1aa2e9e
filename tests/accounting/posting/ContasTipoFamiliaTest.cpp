/*
 * Drives the account rules kept per party, per party type and per item family against a test
 * database, and reads the tables back. Rows are first inserted with the Insere functions; the
 * Altera and Exclui functions then report how many rows they touched, while the copy and push
 * functions carry the accounts on to parties, companies or item records. PushFamiliasTest builds
 * on ContasTipoFamiliaTest and adds items and family templates, since its pushes need both.
 * Expected tables are written as one line of text, so the ORDER BY of a query is part of the
 * expectation.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/Linhas.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

const QDate Dia(2024, 3, 15);
const std::array<QString, 4> Contas{"1110100001", "1110100002", "2110100001", "2110100002"};

class ContasTipoFamiliaTest : public ContabilFixture {
protected:
    // The default account is ten nines and a blank, 11 characters, so a record that a push left
    // alone is easy to tell from one it wrote.
    void parte(const QString& tipo, const QString& codigo, const QString& conta = "9999999999 ") {
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA) VALUES (?, ?, ?, ?)",
            {tipo, codigo, "PARTE " + tipo + codigo, conta});
    }
    // Rows of a query, columns joined by "|" (trailing blanks dropped), rows by " ".
    QString linhas(const QString& s, const db::Params& p = {}) {
        // Because trailing blanks are dropped here, a test that cares about padding must append
        // '#' to the column in its SELECT.
        return test::Linhas(banco(), s, p, test::Brancos::SemFinais).join(" ");
    }
};

} // namespace

TEST_F(ContasTipoFamiliaTest, PartyCodeIsZeroPaddedAndNeverCut) {
    EXPECT_EQ(CodigoEmpresaDigitado("7"), "00007");
    EXPECT_EQ(CodigoEmpresaDigitado("0"), "00000");
    EXPECT_EQ(CodigoEmpresaDigitado("12345"), "12345");
    EXPECT_EQ(CodigoEmpresaDigitado("123456"), "123456"); // found nowhere, never another party
}

// The range copy gives the accounts only to the parties of the type in the
// range that have no row, in the plan given and with a blank observation.
TEST_F(ContasTipoFamiliaTest, RangeCopyFillsOnlyPartiesWithoutARow) {
    for (const char* c : {"00001", "00002", "00003", "00010"}) parte("C", c);
    parte("F", "00002");
    // This party is in the range but has its own row, with another plan, other accounts and
    // another user, so any overwriting would show.
    InsereVariacaoEmpresa("01", {"C", "00002", "002", {"A", "B", "C", "D"}, "MINHA"}, Dia, "OUTRO");
    // Company 02's row for the same party must not count as company 01's. It omits Descricao,
    // which therefore stays NULL.
    sql("INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, PlanoContas) "
        "VALUES ('02', 'C', '00003', '001')");

    const int n = CopiaVariacaoFaixaEmpresas("01", "C", "00002", "00003", "001", Contas, Dia, "ANA");

    EXPECT_EQ(n, 1);
    // The CASE keeps NULL apart from a blank observation: company 02's row shows NULO, the copied
    // row an empty field.
    EXPECT_EQ(linhas("SELECT CODIGOEMP, TipoEmpresa, CodigoEmpresa, PlanoContas, CCVMAtivAReal, CCVMPassAReal, "
                     "CCVMAtivReal, CCVMPassReal, CASE WHEN Descricao IS NULL THEN 'NULO' ELSE RTRIM(Descricao) END, "
                     "CODIGOMATRICULA FROM CCTIPOEMPRESAVM ORDER BY 1, 2, 3"),
              test::ComoDevolvidoLinhas(banco(), "01|C|00002|002|A|B|C|D|MINHA|OUTRO "
                                                 "01|C|00003|001|1110100001|1110100002|2110100001|2110100002||ANA "
                                                 "02|C|00003|001|||||NULO|"));
    // By now 00002 and 00003 have rows, so the full range adds 00001 and 00010. The F party shares
    // code 00002 but is of the wrong type.
    EXPECT_EQ(CopiaVariacaoFaixaEmpresas("01", "C", "00000", "99999", "001", Contas, Dia, "ANA"), 2);
    EXPECT_EQ(um("SELECT count(*) FROM CCTIPOEMPRESAVM WHERE CODIGOEMP = '01' AND TipoEmpresa = 'F'"), "0");
}

TEST_F(ContasTipoFamiliaTest, AlterationOfAMissingRowChangesNothingAndSaysSo) {
    parte("C", "00001");
    InsereVariacaoEmpresa("01", {"C", "00001", "001", Contas, "OBS"}, Dia, "ANA");
    VariacaoEmpresa outra{"C", "00002", "001", {"X", "X", "X", "X"}, ""};
    EXPECT_EQ(AlteraVariacaoEmpresa("01", outra, Dia, "ANA"), 0);
    outra.codigo = "00001";
    EXPECT_EQ(AlteraVariacaoEmpresa("01", outra, Dia, "ANA"), 1);
    EXPECT_EQ(LeVariacaoEmpresa("01", "C", "00001")->contas[2], "X");
    // The delete goes by company as well as type; were the company ignored, this call would remove
    // the row and the next would return 0.
    EXPECT_EQ(ExcluiTipoVariacaoEmpresa("02", "C"), 0);
    EXPECT_EQ(ExcluiTipoVariacaoEmpresa("01", "C"), 1);
}

// The party's row reaches another company only when that chart has the plan
// with all four accounts, and never twice.
TEST_F(ContasTipoFamiliaTest, CopyToOtherCompaniesNeedsThePlanAndTheFourAccounts) {
    sql("INSERT INTO GRLAMATR (AMATR_MATRICULA) VALUES ('ANA')");
    for (const char* e : {"01", "02", "03"}) {
        sql("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES (?, 'E', 'E')", {e});
        sql("INSERT INTO Permissao (CodigoEmp, Matricula) VALUES (?, 'ANA')", {e});
    }
    for (const QString& c : Contas) {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, INATIVA) VALUES ('02', '001', ?, "
            "'5', 'N')",
            {c});
        if (c != Contas[3]) // company 03 lacks one account
            sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, INATIVA) VALUES ('03', '001', "
                "?, '5', 'N')",
                {c});
    }
    InsereVariacaoEmpresa("01", {"C", "00001", "001", Contas, "OBS"}, Dia, "ANA");
    QList<CopiaFeita> feitas;
    CopiaRegrasEmpresas("CCTIPOEMPRESAVM", "01", "00", "99", "ANA", Dia, feitas);
    // A company in the range that receives nothing is still listed, with 0, while the source
    // company 01 is left out.
    EXPECT_EQ(feitas, (QList<CopiaFeita>{{"02", 1}, {"03", 0}}));
    feitas.clear();
    CopiaRegrasEmpresas("CCTIPOEMPRESAVM", "01", "00", "99", "ANA", Dia, feitas);
    EXPECT_EQ(feitas, (QList<CopiaFeita>{{"02", 0}, {"03", 0}}));
    EXPECT_EQ(linhas("SELECT CODIGOEMP, CodigoEmpresa, CCVMPassReal, Descricao FROM CCTIPOEMPRESAVM ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "01|00001|2110100002|OBS 02|00001|2110100002|OBS"));
}

// The push writes the type's account of the chosen plan, blank-padded to 11,
// into exactly the parties of that type in the range, inactive or not.
TEST_F(ContasTipoFamiliaTest, TypePushChangesExactlyThePartiesOfTheTypeInTheRange) {
    for (const char* c : {"00001", "00002", "00005"}) parte("C", c);
    parte("F", "00002");
    // Three templates with distinct accounts: a push that ignored the plan or the type could write
    // 2220200002 or 3330300003 instead.
    InsereContaTipoEmpresa("01", {"001", "C", "1110100001"}, Dia, "ANA");
    InsereContaTipoEmpresa("01", {"002", "C", "2220200002"}, Dia, "ANA");
    InsereContaTipoEmpresa("01", {"001", "F", "3330300003"}, Dia, "ANA");

    EXPECT_EQ(AtualizaContasEmpresas("01", "001", "C", "00001", "00002"), 2);
    EXPECT_EQ(linhas("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CONTA || '#' FROM SUPAEMPR ORDER BY 1, 2"),
              test::ComoDevolvidoLinhas(banco(), "C|00001|1110100001 # C|00002|1110100001 # C|00005|9999999999 # F|00002|9999999999 #"));
    EXPECT_EQ(AtualizaContasEmpresas("01", "001", "C", "00003", "00004"), 0);
    EXPECT_EQ(AtualizaContasEmpresas("01", "003", "C", "00000", "99999"), 0); // no account in that plan
    // 00005 is inside the range of the last push, so its unchanged account shows that a missing
    // template doesn't blank the parties.
    EXPECT_EQ(um("SELECT AEMPR_CONTA FROM SUPAEMPR WHERE AEMPR_CODIGO = '00005'"),
              test::ComoDevolvido(banco(), "9999999999 "));
}

TEST_F(ContasTipoFamiliaTest, TypeAccountRowsAreKeptPerPlan) {
    InsereContaTipoEmpresa("01", {"001", "C", "1110100001"}, Dia, "ANA");
    // Company, plan and type identify a row, so a second insert is refused with DbError even
    // though the account is different.
    EXPECT_THROW(InsereContaTipoEmpresa("01", {"001", "C", "1110100002"}, Dia, "ANA"), db::DbError);
    EXPECT_EQ(AlteraContaTipoEmpresa("01", {"002", "C", "1110100002"}, Dia, "ANA"), 0);
    EXPECT_EQ(AlteraContaTipoEmpresa("01", {"001", "C", "1110100002"}, Dia, "ANA"), 1);
    EXPECT_EQ(LeContaTipoEmpresa("01", "001", "C")->conta, "1110100002");
    EXPECT_FALSE(LeContaTipoEmpresa("01", "002", "C"));
    EXPECT_EQ(ExcluiContaTipoEmpresa("01", "001", "C"), 1);
}

namespace {

// Supplies items, their unit rows and templates for FAMA and FAMB in plan 001. FAMC has none, so
// its item P4 must stay untouched by a push over all families.
class PushFamiliasTest : public ContasTipoFamiliaTest {
protected:
    void SetUp() override {
        ContasTipoFamiliaTest::SetUp();
        sql("INSERT INTO VNDADFIT VALUES ('P1', 'FAMA'), ('P2', 'FAMA'), ('P3', 'FAMB'), ('P4', 'FAMC')");
        // P1 in two units, P2 in none of company 01, P3 in one; another company's P1 stays.
        sql("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM) VALUES ('01', 'U1', 'P1'), "
            "('01', 'U2', 'P1'), ('02', 'U1', 'P2'), ('01', 'U1', 'P3'), ('02', 'U1', 'P1'), ('01', 'U1', 'P4')");
        ContasFamilia fa{"001", "FAMA", {}};
        ContasFamilia fb{"001", "FAMB", {}};
        // The digit is the account's position in the list, so a dump tells which position feeds
        // which column. FAMA's are filled to ten characters, A6 becoming A600000000, while FAMB's
        // stay at two to test the padding.
        for (int i = 0; i < 10; ++i) {
            fa.contas << QString("A%1").arg(i).leftJustified(10, '0');
            fb.contas << QString("B%1").arg(i);
        }
        InsereContasFamilia(FamiliaVendas(), "01", fa, Dia, "ANA");
        InsereContasFamilia(FamiliaVendas(), "01", fb, Dia, "ANA");
    }
    AtualizacaoItens faixa(const QString& famIni = QString(10, ' '), const QString& famFim = QString(10, 'Z')) {
        return {"01", "001", famIni, famFim, QString(16, ' '), QString(16, 'Z'), "ANA"};
    }
};

// A fixed clock is passed to the push, so the log's date and time can be compared exactly:
// 20240315 and 1020300000.
QDateTime relogio() { return QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)); }

} // namespace

// Every unit row of each item of the families gets the accounts (11 wide) and
// one log row, stamped alike; items without a register row change nothing.
TEST_F(PushFamiliasTest, FamilyAccountsArePushedWithTheirLogRows) {
    ResultadoAtualizacaoItens r;
    AtualizaContasItens(FamiliaVendas(), faixa(), relogio, r);
    // An item is counted even when it has no unit row in the company, as P2 shows, whereas the
    // second figure counts unit rows.
    EXPECT_EQ(r.itens, 3);       // P1, P2, P3 (P4's family has no template)
    EXPECT_EQ(r.atualizados, 3); // P1 twice, P3 once
    // Positions 0, 6 and 9 of the list appear in these three columns. B0 is followed by nine
    // blanks before the '#', which gives the 11 characters.
    EXPECT_EQ(linhas("SELECT AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_CNT_CONTABIL || '#', "
                     "AVITM_CNT_DESP_ISS, AVITM_CNT_DESP_SUB FROM VNDAVITM ORDER BY 1, 3, 2"),
              test::ComoDevolvidoLinhas(banco(), "01|U1|P1|A000000000 #|A600000000|A900000000 01|U2|P1|A000000000 #|A600000000|A900000000 "
                                                 "01|U1|P3|B0         #|B6|B9 01|U1|P4||| 02|U1|P1||| 02|U1|P2|||"));
    EXPECT_EQ(linhas("SELECT * FROM LOGALOGI ORDER BY 7, 2"),
              test::ComoDevolvidoLinhas(banco(), "01|U1|ANA|20240315|1020300000|A|P1 01|U2|ANA|20240315|1020300000|A|P1 "
                                                 "01|U1|ANA|20240315|1020300000|A|P3"));
}

TEST_F(PushFamiliasTest, RangesBoundTheFamiliesAndTheItems) {
    ResultadoAtualizacaoItens r;
    AtualizaContasItens(FamiliaVendas(), faixa("FAMB      ", "FAMB      "), relogio, r);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(um("SELECT count(*) FROM LOGALOGI"), "1");
    AtualizacaoItens a = faixa();
    a.itemInicial = "P2";
    a.itemFinal = "P2";
    // A fresh result keeps the first push's count out of the check. P2 is found through its family
    // but has no row in company 01, so nothing is updated or logged.
    ResultadoAtualizacaoItens nada;
    AtualizaContasItens(FamiliaVendas(), a, relogio, nada);
    EXPECT_EQ(nada.itens, 1);
    EXPECT_EQ(nada.atualizados, 0);
    EXPECT_EQ(um("SELECT count(*) FROM LOGALOGI"), "1");
}

// Materials go to the cost item register through their material family.
TEST_F(PushFamiliasTest, MaterialFamiliesReachTheCostItems) {
    sql("INSERT INTO ENGAITCD VALUES ('M1', 'PARAFUSO', 'MAT1'), ('M2', 'PORCA', 'MAT2')");
    sql("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM) VALUES ('01', 'U1', 'M1'), "
        "('01', 'U1', 'M2')");
    // Four accounts here against ten for the sales families; R, E, P and D land in the
    // ADCIT_CONTA_REC, ESTQ, PROC and DESP columns in that order.
    InsereContasFamilia(FamiliaMateriais(), "01", {"001", "MAT1", {"R", "E", "P", "D"}}, Dia, "ANA");
    ResultadoAtualizacaoItens r;
    AtualizaContasItens(FamiliaMateriais(), faixa(), relogio, r);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(linhas("SELECT ADCIT_COD_ITEM, ADCIT_CONTA_REC, ADCIT_CONTA_ESTQ, ADCIT_CONTA_PROC, ADCIT_CONTA_DESP "
                     "FROM CSTADCIT ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "M1|R|E|P|D M2||||"));
    EXPECT_EQ(linhas("SELECT ALOGI_COD_ITEM FROM LOGALOGI"), test::ComoDevolvidoLinhas(banco(), "M1"));
}

// A failed item keeps the ones before it whole (update and log together) and
// leaves nothing of its own.
TEST_F(PushFamiliasTest, AFailedItemLeavesNoHalfDoneItem) {
    // The trigger refuses P3's log row. P1 and P2 are handled earlier, so the exception arrives
    // when two unit rows are already done.
    gatilho("CREATE TRIGGER falha BEFORE INSERT ON LOGALOGI WHEN NEW.ALOGI_COD_ITEM = 'P3' "
            "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    ResultadoAtualizacaoItens r;
    EXPECT_THROW(AtualizaContasItens(FamiliaVendas(), faixa(), relogio, r), std::exception);
    // The result is filled in as the push proceeds, so the caller can read from it what was done
    // before the exception.
    EXPECT_EQ(r.atualizados, 2);
    EXPECT_EQ(um("SELECT count(*) FROM LOGALOGI"), "2");
    EXPECT_EQ(um("SELECT AVITM_CNT_CONTABIL FROM VNDAVITM WHERE AVITM_COD_ITEM = 'P3'"), "");
}

TEST_F(PushFamiliasTest, FamilyRowsKeepTheirColumns) {
    auto c = LeContasFamilia(FamiliaVendas(), "01", "001", "FAMB");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->contas.value(6), "B6"); // ContaDespIss
    c->contas[6] = "XX";
    EXPECT_EQ(AlteraContasFamilia(FamiliaVendas(), "01", *c, Dia, "BIA"), 1);
    EXPECT_EQ(um("SELECT ContaDespIss || CODIGOMATRICULA FROM CCFamiliaV WHERE CODIGOFAM = 'FAMB'"), "XXBIA");
    c->familia = "FAMZ";
    EXPECT_EQ(AlteraContasFamilia(FamiliaVendas(), "01", *c, Dia, "BIA"), 0);
    EXPECT_EQ(ExcluiContasFamilia(FamiliaVendas(), "01", "001", "FAMA"), 1);
}
