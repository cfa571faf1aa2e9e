/*
 * Checks how settled instalments, paid (CP) or received (CR), become accounting entries. A test
 * writes documents, instalments and application shares through the helpers, adjusts estado where
 * needed, and then calls roda, which selects the instalments and posts them in one go. The results
 * are read back from the entry table CTBALCON, the link tables CTBPARCELAP and CTBPARCELAR, and
 * the Contabilizado flag of the instalments. Tables and estado must be ready before roda, because
 * the selection is built from estado and both are read during that call. Refusals arrive as a
 * RecusaContabilizacao, whose whole text is compared.
 */
#include "accounting/posting/OrigemPagarReceberTeste.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::OrigemPagarReceberFixture;

namespace {

// The helpers fix the party, unit, series, instalment and bank account, so documents of one side
// differ by numero alone. Payables belong to F00001 in unit U1, receivables to C00002 in unit U2.
// A test that reuses a number must first clear or roll back the earlier rows.
class OrigemLiquidacoesTest : public OrigemPagarReceberFixture {
protected:
    void SetUp() override {
        OrigemPagarReceberFixture::SetUp();
        // The bank account that pays and receives, a wallet with an account of
        // its own, and the advance account of supplier F00001 under the
        // company's default advance agency.
        sql("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) VALUES "
            "('01', '001', '1234      ', '99', '1110200001'), "
            "('01', '341', '0001      ', 'F00001      ', '1130100001')");
        // Wallet 11 gets account 1110300001, which takes precedence over the 1110200001 of its
        // bank account. Tests use wallet 22, which has no row here, to reach the bank account's
        // own.
        sql("INSERT INTO CONTACCARTEIRA (CODIGOEMP, CODIGOBANCO, CODIGOAGENCIA, CODIGOCONTA, CARTEIRA, CONTACONTABIL) "
            "VALUES ('01', '001', '1234      ', '99', '11', '1110300001')");
        // The default gives bank 341 and agency 0001. The account used for an advance is the
        // party's type and code, F plus 00001, which is the second CONTA row above.
        sql("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia, CodigoConta) "
            "VALUES ('01', 'AD', '341', '0001', '')");
        // Supplier F00001 has its own realised-variation account but no
        // unrealised one: that falls back to the company's.
        sql("INSERT INTO CCTIPOEMPRESAVM (CODIGOEMP, TipoEmpresa, CodigoEmpresa, CCVMAtivReal, CCVMAtivAReal) "
            "VALUES ('01', 'F', '00001', '3310100001', '          ')");
        // The last posting reaches the final second of 29 February, so a settlement at 10:00 that
        // day counts as already covered and one on 15 March is still open.
        estado.ultimaData["CP"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        estado.ultimaData["CR"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        // CC keys hold accounts and HIST keys hold history codes. The rebate, CCAbatimentoP, has
        // no HIST partner on purpose: the first test uses it for the fallback to the document
        // type's history. CCVMAtivAReal is the company account that F00001 falls back to, while
        // CCVMAtivReal gives way to the supplier's own 3310100001.
        const char* contas[][2] = {
            {"CCDescontoP", "3210100001"}, {"HISTDescontoP", "030"}, {"CCAbatimentoP", "3210100002"}, {"CCJurosP", "4210100001"}, {"CCMultaP", "4210100002"}, {"CCAcrescimoP", "4210100003"}, {"CCIRRFP", "2150100001"}, {"HISTIRRFP", "020"}, {"CCINSSP", "2150100002"}, {"CCISSP", "2150100006"}, {"CCDescontoR", "4310100001"}, {"CCJurosR", "3410100001"}, {"CCIRRFR", "1150100001"}, {"CCVMAtivReal", "3390100001"}, {"CCVMAtivAReal", "2190100001"}, {"CCVMPassReal", "3490100001"}, {"CCVMPassAReal", "1190100001"}, {"HISTVMAtivReal", "040"}, {"HISTVMPassReal", "040"}};
        // Accounts as the loader keeps them (11 characters), histories as stored.
        for (const auto& c : contas)
            estado.contas[c[0]] = QString(c[0]).startsWith("CC") ? QString(c[1]).leftJustified(11, ' ') : c[1];
    }

    // A payables document NF/1/<numero> of F00001 with one instalment settled
    // by cheque CH/555 from bank account 001/1234/99.
    void parcelaPagar(const QString& numero, const QString& moeda, const QString& valor, const QString& recebimento,
                      const QString& categoria = "01", const QString& extras = "") {
        // The issue date of 5 January matches the first quote written by dolar, so a document in
        // dollars starts at 5.00. Codes are padded with blanks to their column width, as the other
        // tables hold them; the keys must agree for the rows to join.
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Historico, Manual) VALUES ('01', 'U1', 'F', '00001', 'NF        ', "
            "'1', ?, '2024-01-05 00:00:00', '2024-01-05 00:00:00', ?, 'PEDIDO 77', 'M')",
            {numero, moeda});
        // The bound values follow the question marks: number, amount, settlement date.
        // Contabilizado starts as N, which lets the tests tell a posted instalment, S, from one
        // left alone.
        sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Parcela, Valor, Vencimento, Recebimento, DoctoRecebimento, NumeroRecebimento, BancoRecebimento, "
            "AgenciaRecebimento, ContaRecebimento, Contabilizado) VALUES ('01', 'U1', 'F', '00001', 'NF        ', "
            "'1', ?, '01', ?, '2024-03-10 00:00:00', ?, 'CH        ', '555', '001', '1234      ', '99', 'N')",
            {numero, valor, recebimento});
        // extras is the text of a SET clause, such as "ValorDesconto = 10", so a test can fill
        // whichever extra amounts it needs. The update runs before the posting and touches this
        // number only.
        if (!extras.isEmpty()) sql("UPDATE ParcelaP SET " + extras + " WHERE Numero = ?", {numero});
        // One share carries the whole instalment, so by default nothing is apportioned. Category
        // 02 turns the payment into an advance, posted against the advance account instead of the
        // supplier's.
        sql("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', 'F', '00001', "
            "'NF        ', '1', ?, '01', 'OBRA1', ?, ?)",
            {numero, categoria, valor});
    }
    // A receivables document DP/1/<numero> of C00002 received by RC/888 into
    // bank account 001/1234/99, wallet <carteira>.
    void parcelaReceber(const QString& numero, const QString& moeda, const QString& valor,
                        const QString& recebimento, const QString& movimento, const QString& carteira,
                        const QString& extras = "") {
        // The party is stored on the document alone: the instalment and share inserts below have
        // no party columns. A test that changes the party of a receivable therefore needs to
        // update just DocumentoR.
        sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Moeda, Historico, Manual) VALUES ('01', 'U2', 'C', '00002', 'DP        ', '1', ?, "
            "'2024-01-05 00:00:00', ?, 'VENDA 9', 'M')",
            {numero, moeda});
        // Recebimento and Movimento are separate dates, and estado.colunaAtualCR and
        // colunaAnteriorCR decide which one counts. The settlement document is written as CH/888,
        // and the bank entries are posted under it.
        sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor, "
            "Vencimento, Recebimento, Movimento, DoctoRecebimento, NumeroRecebimento, BancoRecebimento, "
            "AgenciaRecebimento, ContaRecebimento, CodigoCarteira, Contabilizado) VALUES ('01', 'U2', 'DP        ', "
            "'1', ?, '01', ?, '2024-03-10 00:00:00', ?, ?, 'CH        ', '888', '001', '1234      ', '99', ?, 'N')",
            {numero, valor, recebimento, movimento, carteira});
        if (!extras.isEmpty()) sql("UPDATE ParcelaR SET " + extras + " WHERE Numero = ?", {numero});
        sql("INSERT INTO AplicacaoR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, "
            "CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U2', 'DP        ', '1', ?, '01', 'OBRA1', '01', ?)",
            {numero, valor});
    }
    // The dollar at issue (5.00), at the last revaluation and at settlement.
    void dolar(const char* revalorizacao, const char* liquidacao) {
        // The three dates must stay in step with the rest of the fixture: issue in the document
        // inserts, 31 January in revalorizado, and 15 March as the settlement date of the dollar
        // tests. Moving one alone would change the rate that an amount is converted at.
        cotacao("US$", "20240105", "5.0000");
        cotacao("US$", "20240131", revalorizacao);
        cotacao("US$", "20240315", liquidacao);
    }
    // Records that a document was revalued on 31 January. The row carries no amount, so the
    // variation already recognised follows from that day's quote: 100 dollars at 5.20 against 5.00
    // at issue gives 20.00. Without the row, the whole variation since issue is realised at
    // settlement.
    void revalorizado(const QString& tabela, const QString& numero) {
        const bool pagar = tabela == "CTBDOCUMENTOPVM";
        // The payables table has two party columns that the receivables table lacks, so the column
        // list and the values must gain them together. They are literals, which keeps the four
        // bound values the same for both: unit twice, document code, number.
        sql("INSERT INTO " + tabela + " (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, "
                                      "CODIGOUNIDADE, " +
                (pagar ? "TIPOEMPRESA, CODIGOEMPRESA, " : "") + "CODIGODOCUMENTO, SERIE, NUMERO, "
                                                                "CODIGOAPLICACAO, DATAGER) VALUES ('01', ?, '0000000000', '01', ?, " +
                (pagar ? "'F', '00001', " : "") +
                "?, '1', ?, 'OBRA1', '2024-01-31 00:00:00')",
            {pagar ? "U1" : "U2", pagar ? "U1" : "U2", pagar ? "NF        " : "DP        ",
             numero.leftJustified(8, ' ')});
    }

    // Origem has to be set before the selection is built, since SelecaoLiquidacoes takes its side
    // from estado. No transaction is opened here, and a refusal passes straight through to the
    // caller, so tests that expect one open their own around the call.
    ResultadoOrigem roda(const QString& origem, bool impostos) {
        estado.origem = origem;
        const SelecaoContabilizacao s = SelecaoLiquidacoes(estado);
        db::Recordset rs = banco().snapshot(s.sql, s.params);
        return ContabilizaLiquidacoes(estado, rs, impostos);
    }
};

// Covers one instalment with all its extras beside an advance, so that the order of the entries,
// their signs and their conversion are checked together. Every dollar amount of the settlement is
// converted at 5.50, for example 88 x 5.50 = 484.00 for the bank.
TEST_F(OrigemLiquidacoesTest, APaymentWithEveryExtraAmountAndAnAdvance) {
    // 100 dollars, revalued on 31 January at 5.20, paid on 15 March at 5.50, with
    // discount 2, rebate 1, interest 3, fine 4, addition 5, IRRF 10 and ISS 5
    // withheld at payment and INSS 6 withheld at registration.
    dolar("5.2000", "5.5000");
    // ValorOutroD is the rebate, which lowers the payment, and ValorOutroC the addition, which
    // raises it. The three taxes add up to 21 dollars and come off both the bank and the supplier
    // amounts.
    parcelaPagar("900", "US$", "100", "2024-03-15 00:00:00", "01",
                 "ValorDesconto = 2, ValorOutroD = 1, ValorJuros = 3, ValorMulta = 4, ValorOutroC = 5, "
                 "ValorIRRF = 10, ValorISS = 5, ValorINSS = 6");
    revalorizado("CTBDOCUMENTOPVM", "900");
    // An advance in reais: against the supplier's advance bank account.
    parcelaPagar("901", "R$", "50", "2024-03-15 00:00:00", "02");
    // B marks a tax withheld at payment and R one withheld at registration. INSS still reduces
    // what is paid, but stays out of the tax entries: these debit the supplier with (10 + 5) x
    // 5.50 = 82.50, not 21 x 5.50.
    estado.impostos = {{"PerCPAIRRF", "B"}, {"PerCPAISS", "B"}, {"PerCPAINSS", "R"}};

    const ResultadoOrigem r = roda("CP", true);

    // Fourteen entries belong to document 900 and two to the advance 901.
    EXPECT_EQ(r.lancamentos, 16);
    // Fields are entry number, account, side, amount, document, its number, date, party, unit and
    // application. Bank entries carry the cheque, the others the payable. The settlement set
    // balances: 434.50 + 16.50 + 22.00 + 27.50 debited equals 484.00 + 11.00 + 5.50 credited,
    // 500.50 on each side. The variation pairs and the tax set balance on their own.
    EXPECT_EQ(lancamentos(),
              // Bank: 100 - 21 taxes - 2 + 3 + 4 - 1 + 5 = 88 dollars, under the cheque.
              "0000000001|1110200001|C|484.00|CH|555|20240315|F00001|U1|OBRA1\n"
              // Supplier: 100 - 21 = 79 dollars.
              "0000000002|2110100001|D|434.50|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000003|3210100001|C|11.00|NF|900|20240315|F00001|U1|OBRA1\n" // discount
              "0000000004|3210100002|C|5.50|NF|900|20240315|F00001|U1|OBRA1\n"  // rebate
              "0000000005|4210100001|D|16.50|NF|900|20240315|F00001|U1|OBRA1\n" // interest
              "0000000006|4210100002|D|22.00|NF|900|20240315|F00001|U1|OBRA1\n" // fine
              "0000000007|4210100003|D|27.50|NF|900|20240315|F00001|U1|OBRA1\n" // addition
              // Realised: 550.00 now against 520.00 at the revaluation.
              "0000000008|2110100001|C|30.00|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000009|3310100001|D|30.00|NF|900|20240315|F00001|U1|OBRA1\n"
              // The 20.00 the revaluation left unrealised becomes realised.
              "0000000010|2190100001|C|20.00|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000011|3310100001|D|20.00|NF|900|20240315|F00001|U1|OBRA1\n"
              // IRRF and ISS withheld at payment; INSS was posted at registration.
              "0000000012|2110100001|D|82.50|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000013|2150100001|C|55.00|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000014|2150100006|C|27.50|NF|900|20240315|F00001|U1|OBRA1\n"
              "0000000015|1110200001|C|50.00|CH|555|20240315|F00001|U1|OBRA1\n"
              "0000000016|1130100001|D|50.00|NF|901|20240315|F00001|U1|OBRA1");
    EXPECT_EQ(saldos("CTBPARCELAP"), "900 0.00\n901 0.00");
    // Each of the sixteen entries has a link row back to its instalment, so the count matches the
    // entries above.
    EXPECT_EQ(linhasDe("CTBPARCELAP"), 16);
    EXPECT_EQ(consulta("SELECT CODIGOUNIDADE, TIPOEMPRESA || CODIGOEMPRESA, RTRIM(CODIGODOCUMENTO), SERIE, NUMERO, "
                       "PARCELA, CODIGOAPLICACAO FROM CTBPARCELAP WHERE NRO_LANC_CONTABIL = '0000000016'"),
              test::ComoDevolvidoLinhas(banco(), "U1|F00001|NF|1|901     |01|OBRA1"));

    // Histories: the history's name, payment document and number, then the document.
    EXPECT_EQ(historico("0000000001"), "01[PAGAMENTO CH/555 NF/1/900]");
    // The discount takes its history from HISTDescontoP, code 030, and the variation takes code
    // 040, set for both realised variation accounts.
    EXPECT_EQ(historico("0000000003"), "01[DESCONTO OBTIDO CH/555 NF/1/900]");
    EXPECT_EQ(historico("0000000008"), "01[VARIACAO CAMBIAL CH/555 NF/1/900]");
    EXPECT_EQ(historico("0000000012"), "01[PAGAMENTO CH/555 NF/1/900]");
    // A code without a history of its own takes the document type's.
    EXPECT_EQ(historico("0000000004"), "01[COMPRA DE MATERIAL CH/555 NF/1/900]");

    // The inner query sorts by number before the values are joined, so the expected text does not
    // depend on the order in which rows were written.
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "Numero || Contabilizado") + " FROM (SELECT Numero, Contabilizado FROM ParcelaP ORDER BY 1)"), "900S,901S");
}

// Four instalments start as N and one qualifies. The others fail for different reasons: settled
// before the window, a settlement document type that is not posted, and settled after the window.
// None of these is an error, so the run goes through and leaves them as N.
TEST_F(OrigemLiquidacoesTest, OnlyTheInstalmentsPostedAreFlagged) {
    parcelaPagar("900", "R$", "100", "2024-03-15 00:00:00");
    parcelaPagar("901", "R$", "100", "2024-02-29 10:00:00"); // the day of the last posting
    parcelaPagar("903", "R$", "100", "2024-03-15 00:00:00");
    sql("UPDATE ParcelaP SET DoctoRecebimento = 'XX        ' WHERE Numero = '903'"); // not posted
    parcelaPagar("904", "R$", "100", "2024-04-01 00:00:00");                         // after the final date

    // A plain payment: the two entries, nothing more.
    EXPECT_EQ(roda("CP", false).lancamentos, 2);
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "Numero || Contabilizado") + " FROM (SELECT Numero, Contabilizado FROM ParcelaP ORDER BY 1)"), "900S,901N,903N,904N");
}

// Extras are split in proportion to the shares. OBRA1 has 70 of 100, so it takes 7.00 of the
// discount and 63.00 of the bank amount; OBRA2 takes 3.00 and 27.00. The two shares must add up to
// the instalment for the totals to come back to 100, 10 and 90.
TEST_F(OrigemLiquidacoesTest, AnInstalmentSharedByTwoApplicationsGivesASetOfEntriesEach) {
    // 100 paid with 10 of discount, 70 of it for OBRA1 and 30 for OBRA2.
    parcelaPagar("900", "R$", "100", "2024-03-15 00:00:00", "01", "ValorDesconto = 10");
    sql("UPDATE AplicacaoP SET Valor = 70");
    sql("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
        "Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', 'F', '00001', "
        "'NF        ', '1', '900', '01', 'OBRA2', '01', 30)");

    // Bank, supplier and discount for each of two applications: 3 x 2 entries, with the whole set
    // of OBRA1 numbered before that of OBRA2.
    EXPECT_EQ(roda("CP", false).lancamentos, 6);

    EXPECT_EQ(consulta("SELECT RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + ", "
                                                                                                                          "RTRIM(APLICACAO) FROM CTBALCON ORDER BY NRO_LANC_CONTABIL"),
              test::ComoDevolvidoLinhas(banco(), "1110200001|C|63.00|OBRA1\n2110100001|D|70.00|OBRA1\n3210100001|C|7.00|OBRA1\n"
                                                 "1110200001|C|27.00|OBRA2\n2110100001|D|30.00|OBRA2\n3210100001|C|3.00|OBRA2"));
    EXPECT_EQ(consulta("SELECT CODIGOAPLICACAO, COUNT(*) FROM CTBPARCELAP GROUP BY 1 ORDER BY 1"),
              test::ComoDevolvidoLinhas(banco(), "OBRA1|3\nOBRA2|3"));
    // The instalment is a single row however many shares it has, so it carries one flag for both
    // sets.
    EXPECT_EQ(um("SELECT Contabilizado FROM ParcelaP"), "S");
}

// The receivables side mirrors the payables: the customer is credited first and the bank debited
// next. For 77 the bank gets 200 - 10 + 4 - 3 = 191 and the customer 200 - 3 = 197. The remaining
// 3 is credited to the customer in entry 5, against the tax account in entry 6.
TEST_F(OrigemLiquidacoesTest, AReceiptIntoAWalletWithItsMovementDate) {
    // 200 received on 20 March, moved on 21 March, into wallet 11 which has an
    // account of its own; discount 10, interest 4, IRRF 3 withheld at receipt.
    parcelaReceber("77", "R$", "200", "2024-03-20 00:00:00", "2024-03-21 00:00:00", "11",
                   "ValorDesconto = 10, ValorJuros = 4, ValorIRRF = 3");
    // Wallet 22 has no account: the bank account's.
    parcelaReceber("78", "R$", "50", "2024-03-20 00:00:00", "2024-03-21 00:00:00", "22");
    // Received in the window but moved after it.
    parcelaReceber("79", "R$", "50", "2024-03-30 00:00:00", "2024-04-02 00:00:00", "11");
    // Both columns point to the movement date, so it governs the window as well as the date of the
    // entries. That is why they read 20240321 and not the 20th, and why 79, received on 30 March
    // but moved on 2 April, is left out.
    estado.colunaAtualCR = estado.colunaAnteriorCR = "PARCELAR.MOVIMENTO";
    estado.impostos = {{"PerCRBIRRF", "B"}, {"PerCPARURAL", "B"}};

    // Six entries for 77 and two for 78, which has no extras.
    EXPECT_EQ(roda("CR", true).lancamentos, 8);

    EXPECT_EQ(lancamentos(),
              "0000000001|1120100002|C|197.00|DP|77|20240321|C00002|U2|OBRA1\n"
              "0000000002|1110300001|D|191.00|CH|888|20240321|C00002|U2|OBRA1\n"
              "0000000003|4310100001|D|10.00|DP|77|20240321|C00002|U2|OBRA1\n"
              "0000000004|3410100001|C|4.00|DP|77|20240321|C00002|U2|OBRA1\n"
              "0000000005|1120100002|C|3.00|DP|77|20240321|C00002|U2|OBRA1\n"
              "0000000006|1150100001|D|3.00|DP|77|20240321|C00002|U2|OBRA1\n"
              "0000000007|1120100002|C|50.00|DP|78|20240321|C00002|U2|OBRA1\n"
              "0000000008|1110200001|D|50.00|CH|888|20240321|C00002|U2|OBRA1");
    EXPECT_EQ(saldos("CTBPARCELAR"), "77 0.00\n78 0.00");
    // The receivables link row identifies the instalment without a party, unlike its payables
    // counterpart.
    EXPECT_EQ(consulta("SELECT CODIGOUNIDADE, RTRIM(CODIGODOCUMENTO), SERIE, NUMERO, PARCELA, CODIGOAPLICACAO "
                       "FROM CTBPARCELAR WHERE NRO_LANC_CONTABIL = '0000000008'"),
              test::ComoDevolvidoLinhas(banco(), "U2|DP|1|78      |01|OBRA1"));
    // Flagged by the column they were selected by.
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "Numero || Contabilizado") + " FROM (SELECT Numero, Contabilizado FROM ParcelaR ORDER BY 1)"), "77S,78S,79N");
}

// Two pairs can follow the bank and party entries. The first is 100 x (settlement rate -
// revaluation rate), realised against the party. The second is 100 x (revaluation rate - 5.00),
// moved from unrealised to realised. The sign of each difference swaps that pair's sides
// independently: at 4.90 then 5.50 they are +60.00 and -10.00, so only the second turns round.
TEST_F(OrigemLiquidacoesTest, ExchangeVariationByDirectionAndSide) {
    // Accounts: party (P), realised (R) and unrealised (U) variation of each side.
    const QString P = "2110100001", R = "3310100001", U = "2190100001"; // payables
    // Lower case stands for the receivables side. Here the variation accounts are the company's,
    // whereas R above is the supplier's own account.
    const QString p = "1120100002", r = "3490100001", u = "1190100001"; // receivables
    // In the last case the 5.20 quote exists but no revaluation row does, so the quote is ignored
    // and 100 x (5.50 - 5.00) = 50.00 is realised in one pair.
    struct Caso {
        const char* origem;
        const char* revalorizacao;
        const char* liquidacao;
        bool revalorizado;
        QString esperado; // variation entries: account, side, amount
    } casos[] = {
        // Dearer dollar: the debt grows (payables) or the credit (receivables).
        {"CP", "5.2000", "5.5000", true, P + "|C|30.00\n" + R + "|D|30.00\n" + U + "|C|20.00\n" + R + "|D|20.00"},
        {"CR", "5.2000", "5.5000", true, r + "|C|30.00\n" + p + "|D|30.00\n" + r + "|C|20.00\n" + u + "|D|20.00"},
        {"CP", "5.2000", "4.8000", true, R + "|C|40.00\n" + P + "|D|40.00\n" + U + "|C|20.00\n" + R + "|D|20.00"},
        {"CR", "5.2000", "4.8000", true, p + "|C|40.00\n" + r + "|D|40.00\n" + r + "|C|20.00\n" + u + "|D|20.00"},
        // Revalued below the issue value.
        {"CP", "4.9000", "5.5000", true, P + "|C|60.00\n" + R + "|D|60.00\n" + R + "|C|10.00\n" + U + "|D|10.00"},
        {"CR", "4.9000", "5.5000", true, r + "|C|60.00\n" + p + "|D|60.00\n" + u + "|C|10.00\n" + r + "|D|10.00"},
        // Settled at the rate of the last revaluation: nothing to realise.
        {"CP", "5.2000", "5.2000", true, ""},
        // Never revalued: all the variation since issue, no reclassification.
        {"CR", "5.2000", "5.5000", false, r + "|C|50.00\n" + p + "|D|50.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.origem, c.revalorizacao, c.liquidacao).toStdString());
        // The cases share one database without a transaction of their own, and each writes
        // document 900 and the same quote dates again. Rows left over from the previous case would
        // mix into its results.
        for (const char* t : {"CTBALCON", "CTBALCHI", "CTBPARCELAP", "CTBPARCELAR", "CTBDOCUMENTOPVM",
                              "CTBDOCUMENTORVM", "GRLACOTA", "DocumentoP", "ParcelaP", "AplicacaoP", "DocumentoR",
                              "ParcelaR", "AplicacaoR"})
            sql(QString("DELETE FROM ") + t);
        // Numbering must restart with each case, because the query below recognises the variation
        // entries by their number.
        estado.proximoNumero = 1;
        dolar(c.revalorizacao, c.liquidacao);
        const bool pagar = QString(c.origem) == "CP";
        // The receivable moves on the day it is received, 15 March, so either date leads to the
        // settlement quote. Wallet 22 keeps the bank account's own account in use.
        if (pagar) parcelaPagar("900", "US$", "100", "2024-03-15 00:00:00");
        else parcelaReceber("900", "US$", "100", "2024-03-15 00:00:00", "2024-03-15 00:00:00", "22");
        if (c.revalorizado) revalorizado(pagar ? "CTBDOCUMENTOPVM" : "CTBDOCUMENTORVM", "900");

        roda(c.origem, false);

        // Entries 1 and 2 are the bank and the party, so the variation starts at 3. Comparing the
        // numbers as text works because they are padded with zeros to ten digits.
        EXPECT_EQ(consulta("SELECT RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " + test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + " "
                                                                                                                              "FROM CTBALCON WHERE NRO_LANC_CONTABIL > '0000000002' ORDER BY NRO_LANC_CONTABIL"),
                  test::ComoDevolvidoLinhas(banco(), c.esperado));
        EXPECT_EQ(saldos(pagar ? "CTBPARCELAP" : "CTBPARCELAR"), "900 0.00");
    }
}

// The valid 900 stands beside the faulty 901 to show that one bad instalment holds back the whole
// run, not just its own entries.
TEST_F(OrigemLiquidacoesTest, ANegativeExtraAmountIsRefusedAndNothingIsWritten) {
    parcelaPagar("900", "R$", "100", "2024-03-15 00:00:00");
    parcelaPagar("901", "R$", "100", "2024-03-15 00:00:00", "01", "ValorDesconto = -2");
    {
        // The instalments are written before this transaction and the posting happens inside it.
        // It is left without a commit, so whatever the run had written is undone while the
        // instalments stay for the flag check below.
        db::Transaction t(banco());
        try {
            roda("CP", true);
            ADD_FAILURE() << "posted a negative discount";
        } catch (const RecusaContabilizacao& e) {
            // The refusal shows the amount with a decimal comma and names the document and
            // instalment, so the text has to be compared as UTF-8.
            EXPECT_EQ(e.mensagem(), QString::fromUtf8("Desconto negativo (-2,00) no documento NF/1/901 parcela 01, "
                                                      "contabilização não efetuada."));
        }
    }
    // Counts cannot be negative, so a sum of zero proves all three tables empty.
    EXPECT_EQ(linhasDe("CTBALCON") + linhasDe("CTBALCHI") + linhasDe("CTBPARCELAP"), 0);
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "Contabilizado") + " FROM ParcelaP"), "N,N");
}

// A run that cannot give every entry its account is refused, naming the party
// or the account that lacks one; nothing is written or flagged.
TEST_F(OrigemLiquidacoesTest, AMissingAccountRefusesTheRunNamingIt) {
    // Each case spoils one account and expects the message that names it. A blank and a NULL
    // account are both treated as not registered, for parties (the first two cases) as for bank
    // accounts (the fourth and fifth).
    struct Caso {
        const char* origem;
        const char* numero;
        const char* preparo; // after the instalment is written
        const char* mensagem;
    } casos[] = {
        {"CP", "900", "UPDATE SUPAEMPR SET AEMPR_CONTA = ' ' WHERE AEMPR_CODIGO = '00001'",
         "Conta contábil do participante F 00001 não cadastrada, documento NF/1/900 parcela 01 não contabilizado."},
        {"CR", "77", "UPDATE SUPAEMPR SET AEMPR_CONTA = NULL WHERE AEMPR_CODIGO = '00002'",
         "Conta contábil do participante C 00002 não cadastrada, documento DP/1/77 parcela 01 não contabilizado."},
        {"CP", "901", "DELETE FROM ContaPadrao",
         "Conta bancária padrão de adiantamentos da empresa não cadastrada, adiantamento do participante F 00001 "
         "no documento NF/1/901 parcela 01 não contabilizado."},
        {"CP", "901", "UPDATE CONTA SET ContaContabil = ' ' WHERE CodigoBanco = '341'",
         "Conta contábil da conta de adiantamento 341/0001/F00001 do participante F 00001 não cadastrada, "
         "documento NF/1/901 parcela 01 não contabilizado."},
        {"CP", "900", "UPDATE CONTA SET ContaContabil = NULL WHERE CodigoBanco = '001'",
         "Conta contábil da conta bancária do pagamento CH/555 não cadastrada, documento NF/1/900 parcela 01 não "
         "contabilizado."},
        {"CP", "900", "UPDATE ParcelaP SET ValorJuros = 3",
         "Conta Contábil para Juros (CCJurosP) não foi parametrizada, documento NF/1/900 parcela 01 não "
         "contabilizado."},
    };
    // The key stays present with eleven blanks, the width used for accounts in SetUp, so a blank
    // value has to count as not set. It is blank for all the cases but matters in the last alone,
    // the only one that has interest.
    estado.contas["CCJurosP"] = QString(11, ' ');
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each case is undone with its transaction.
        const bool pagar = QString(c.origem) == "CP";
        // Opened before the instalment is written, so the rollback at the end of each pass removes
        // that row and the effect of preparo. The cases depend on it: the third deletes
        // ContaPadrao, which the fourth needs again to get as far as the advance account.
        db::Transaction t(banco());
        // Number 901 stands for the advance, category 02; the other payables are plain payments in
        // category 01.
        if (pagar) parcelaPagar(c.numero, "R$", "100", "2024-03-15 00:00:00", QString(c.numero) == "901" ? "02" : "01");
        else parcelaReceber(c.numero, "R$", "100", "2024-03-15 00:00:00", "2024-03-15 00:00:00", "22");
        // Runs after the insert because the last case updates the instalment itself.
        sql(c.preparo);
        try {
            roda(c.origem, false);
            ADD_FAILURE() << "posted without an account";
        } catch (const RecusaContabilizacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Every settled instalment of the window either posts or is listed with the
// reason the selection would leave it out; the list refuses the whole run.
TEST_F(OrigemLiquidacoesTest, InstalmentsTheSelectionCannotTakeAreListedAndRefuseTheRun) {
    sql("INSERT INTO Categoria (Codigo, Nome, ContaContabil, PermAdiant) "
        "VALUES ('08', 'SEM TIPO', '4110100008', NULL)");
    parcelaPagar("900", "R$", "100", "2024-03-15 00:00:00");
    parcelaPagar("902", "R$", "100", "2024-03-12 00:00:00");
    sql("UPDATE ParcelaP SET ContaRecebimento = '77' WHERE Numero = '902'"); // no such bank account
    parcelaPagar("903", "R$", "100", "2024-03-15 00:00:00");
    // The party code is part of the key that ties the three payables tables together. Changing it
    // in all of them keeps the rows joined, so the unknown party is the one fault reported.
    for (const char* t : {"DocumentoP", "ParcelaP", "AplicacaoP"})
        sql(QString("UPDATE %1 SET CodigoEmpresa = '00009' WHERE Numero = '903'").arg(t)); // no such party
    parcelaPagar("904", "R$", "100", "2024-03-15 00:00:00");
    sql("DELETE FROM AplicacaoP WHERE Numero = '904'");            // no share
    parcelaPagar("905", "R$", "100", "2024-03-15 00:00:00", "07"); // no such category
    parcelaPagar("906", "R$", "100", "2024-03-15 00:00:00", "08"); // neither S nor N
    parcelaPagar("907", "R$", "100", "2024-03-15 00:00:00");
    sql("DELETE FROM DocumentoP WHERE Numero = '907'"); // no document
    parcelaPagar("908", "R$", "100", "2024-03-15 00:00:00");
    sql("UPDATE ParcelaP SET DoctoRecebimento = 'XX        ' WHERE Numero = '908'"); // not posted: no refusal
    {
        db::Transaction t(banco());
        try {
            roda("CP", false);
            ADD_FAILURE() << "posted leaving instalments behind";
        } catch (const RecusaContabilizacao& e) {
            // The list follows the document numbers and gives one reason for each instalment; 900
            // and 908 do not appear in it.
            EXPECT_EQ(e.mensagem(), QString::fromUtf8("Parcelas que não podem ser contabilizadas, nenhum lançamento "
                                                      "gravado:\n"
                                                      "NF/1/902 parcela 01: conta bancária 001/1234/77 não "
                                                      "cadastrada\n"
                                                      "NF/1/903 parcela 01: participante F 00009 não cadastrado\n"
                                                      "NF/1/904 parcela 01: sem aplicação cadastrada\n"
                                                      "NF/1/905 parcela 01: categoria 07 da aplicação OBRA1 não "
                                                      "cadastrada\n"
                                                      "NF/1/906 parcela 01: categoria 08 da aplicação OBRA1 sem "
                                                      "indicação de adiantamento (S ou N)\n"
                                                      "NF/1/907 parcela 01: documento não cadastrado"));
        }
    }
    EXPECT_EQ(linhasDe("CTBALCON") + linhasDe("CTBPARCELAP"), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM ParcelaP WHERE Contabilizado = 'S'"), "0");

    // Receivables: the party comes from the document, the bank account from the
    // wallet or the account; past ten, the rest is counted.
    for (int n = 70; n < 82; ++n)
        parcelaReceber(QString::number(n), "R$", "50", "2024-03-15 00:00:00", "2024-03-15 00:00:00", "22");
    sql("UPDATE ParcelaR SET ContaRecebimento = '55' WHERE Numero = '70'");
    sql("UPDATE DocumentoR SET CodigoEmpresa = '00003' WHERE Numero = '71'");
    // The comparison is between texts, which works here because all the numbers have two digits.
    sql("DELETE FROM AplicacaoR WHERE Numero >= '72'");
    {
        db::Transaction t(banco());
        try {
            roda("CR", false);
            ADD_FAILURE() << "posted leaving instalments behind";
        } catch (const RecusaContabilizacao& e) {
            const QStringList linhas = e.mensagem().split('\n');
            // A heading, ten instalments and the closing count make twelve lines. 70 to 79 are
            // listed, and 80 and 81 are the two counted at the end. The check stops the test on
            // another size, since the indexes below reach up to 11.
            ASSERT_EQ(linhas.size(), 12);
            EXPECT_EQ(linhas[1], QString::fromUtf8("DP/1/70 parcela 01: conta bancária 001/1234/55 não cadastrada"));
            EXPECT_EQ(linhas[2], QString::fromUtf8("DP/1/71 parcela 01: participante C 00003 não cadastrado"));
            EXPECT_EQ(linhas[3], QString::fromUtf8("DP/1/72 parcela 01: sem aplicação cadastrada"));
            EXPECT_EQ(linhas[11], QString::fromUtf8("... e mais 2 parcela(s) recusada(s)."));
        }
    }
}

// With no instalments at all the run is not refused: it reports itself as vazia and leaves the
// entry table empty.
TEST_F(OrigemLiquidacoesTest, AnEmptySelectionWritesNothing) {
    EXPECT_TRUE(roda("CR", true).vazia);
    EXPECT_EQ(linhasDe("CTBALCON"), 0);
}

} // namespace
