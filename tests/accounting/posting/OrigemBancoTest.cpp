/*
 * Tests two postings built on bank movements: "MB", which posts the movements themselves, and
 * "MV", which posts the exchange variation of accounts in foreign currency. Tests insert movements
 * with mov, tie the two ends of a transfer with transferencia, and call executa with the final
 * day. They then compare the entries, their links to the movements and the posted marks. Both
 * origins read the same MovimentoBanco rows, but each has its own last date in estado.ultimaData,
 * which a test moves on by hand between runs.
 */
#include "accounting/posting/OrigemMovimentosFixture.h"

#include "accounting/posting/Pendentes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;

namespace {

// Two accounts in R$ (bank 001), one in USD (bank 002) and one without ledger
// account; category 10 with application OBRA1 has its accounts.
class OrigemBancoTest : public test::OrigemMovimentosFixture {
protected:
    void SetUp() override {
        OrigemMovimentosFixture::SetUp();
        // Contabiliza decides whether a type of document is posted at all; NAO is there to be left
        // out.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Contabiliza) VALUES ('01', 'DEP', 'DEPOSITO', 'S'), "
            "('01', 'SAQ', 'SAQUE', 'S'), ('01', 'TRF', 'TRANSFERENCIA', 'S'), ('01', 'CPMF', 'CPMF', 'S'), "
            "('01', 'TAR', 'TARIFA', 'S'), ('01', 'NAO', 'NAO CONTABILIZA', 'N')");
        sql("INSERT INTO Banco (CodigoEmp, Codigo, MOEDA) VALUES ('01', '001', 'R$'), ('01', '002', 'USD')");
        // Account 444 has no ledger account and is used only for the refusals.
        sql("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) VALUES "
            "('01', '001', '0001', '111', '1110100001'), ('01', '001', '0001', '222', '1110100002'), "
            "('01', '002', '0009', '333', '1110100003'), ('01', '001', '0001', '444', NULL)");
        // A deposit credits the category's ContaContabilC and a withdrawal debits its
        // ContaContabilD, with the bank's account on the other side.
        sql("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao, ContaContabilC, ContaContabilD) VALUES "
            "('01', '10', 'OBRA1', '4110100001', '3210100001')");
        cotacao("USD", "20240110", "5.00");
        cotacao("USD", "20240120", "5.10");
        cotacao("USD", "20240131", "5.20");
        cotacao("USD", "20240229", "5.00");
        estado.ultimaData["MB"] = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59));
        estado.ultimaData["MV"] = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59));
    }
    // Tests fill this by position, so the order of the fields is part of its use: a new field in
    // the middle would shift the values in every call. The defaults describe a manual movement
    // that is no transfer and no advance, with category 10 and no party.
    struct Mov {
        QString conta; // "banco/agencia/conta"
        QString documento, numero;
        QDate data;
        QString sinal;
        const char* valor;
        QString transferencia = "N", adiantamento = "N", manual = "S";
        QString historico = "MOVIMENTO";
        QString categoria = "10", tipo = " ", codigo = "00000";
    };
    void mov(const Mov& m) {
        // The account must have its three parts, since they are taken by index. Unit U1 and
        // application OBRA1 are the same for every movement.
        const QStringList c = m.conta.split('/');
        sql("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoDocumento, Numero, "
            "CodigoUnidade, TipoEmpresa, CodigoEmpresa, DATA, Sinal, Valor, Aplicacao, Categoria, Historico, "
            "Transferencia, Adiantamento, Manual, Contabilizado) VALUES ('01', ?, ?, ?, ?, ?, 'U1', ?, ?, ?, ?, ?, "
            "'OBRA1', ?, ?, ?, ?, ?, 'N')",
            {c[0], c[1], c[2], m.documento, m.numero, m.tipo, m.codigo, m.data, m.sinal, *Money::parse(m.valor),
             m.categoria, m.historico, m.transferencia, m.adiantamento, m.manual});
    }
    void transferencia(const QString& origem, const QString& destino, const QString& numero) {
        const QStringList o = origem.split('/'), d = destino.split('/');
        // Ties two movements by account, document and number. Both ends use document TRF and the
        // same number, so both movements must be inserted with these.
        sql("INSERT INTO MOVBTRANSF (CODIGOEMPORI, BancoORI, AgenciaORI, ContaORI, DocumentoORI, NumeroORI, "
            "CODIGOEMPDES, BancoDES, AgenciaDES, ContaDES, DocumentoDES, NumeroDES) VALUES "
            "('01', ?, ?, ?, 'TRF', ?, '01', ?, ?, ?, 'TRF', ?)",
            {o[0], o[1], o[2], numero, d[0], d[1], d[2], numero});
    }
    QString marcados() {
        // The account is not part of the text, so the two ends of a transfer appear as two equal
        // lines.
        return consulta("SELECT RTRIM(CodigoDocumento) || '/' || RTRIM(Numero) FROM MovimentoBanco "
                        "WHERE Contabilizado = 'S' ORDER BY 1");
    }
};

TEST_F(OrigemBancoTest, DepositsAndWithdrawalsPostTheBankAgainstTheCategoryCreditFirst) {
    // The text has 20 + 40 + 10 = 70 characters, and position 55 falls inside the run of X. The
    // cut is thus made by length alone and leaves 55 and 15 characters.
    const QString longo = QString("DEPOSITO DO CLIENTE ") + QString(40, 'X') + " PEDIDO 77";
    mov({"001/0001/111", "DEP", "1", {2024, 1, 5}, "1", "1000.00", "N", "N", "S", longo});
    mov({"001/0001/111", "SAQ", "2", {2024, 1, 6}, "2", "300.00", "E", "N", "S", "SAQUE", "10", "F", "00001"});
    mov({"001/0001/111", "CPMF", "3", {2024, 1, 6}, "2", "1.20", "N", "N", "N"});
    // Not the bank posting's: a generated movement other than CPMF, sign 3, a
    // type not posted, a movement before the window.
    mov({"001/0001/111", "TAR", "4", {2024, 1, 7}, "2", "9.00", "N", "N", "N"});
    mov({"001/0001/111", "DEP", "5", {2024, 1, 7}, "3", "9.00"});
    mov({"001/0001/111", "NAO", "6", {2024, 1, 7}, "1", "9.00"});
    mov({"001/0001/111", "DEP", "7", {2023, 12, 31}, "1", "9.00"});

    // Three of the seven movements count, with two entries each. The CPMF is posted although it is
    // not manual, and it comes before the withdrawal of the same day although it was inserted
    // after it.
    const ResultadoOrigem r = executa("MB", {2024, 1, 31});
    EXPECT_EQ(r.lancamentos, 6);
    // Without party the company's own party; the transfer flag 'E' is no transfer.
    EXPECT_EQ(lancamentos("MB"), "1|4110100001|C|1000.00|20240105|U1|O00099\n"
                                 "2|1110100001|D|1000.00|20240105|U1|O00099\n"
                                 "3|1110100001|C|1.20|20240106|U1|O00099\n"
                                 "4|3210100001|D|1.20|20240106|U1|O00099\n"
                                 "5|1110100001|C|300.00|20240106|U1|F00001\n"
                                 "6|3210100001|D|300.00|20240106|U1|F00001");
    EXPECT_EQ(desequilibrios("MB"), "");
    // The history as the movement has it, in lines of 55.
    EXPECT_EQ(historico(1), longo.left(55) + "\n" + longo.mid(55));
    // Both sides of the deposit are tied to the same movement, so the category's entry can be
    // traced to it as well as the bank's.
    EXPECT_EQ(consulta("SELECT CAST(NRO_LANC_CONTABIL AS INTEGER), CODIGOBANCO || '/' || RTRIM(CODIGOAGENCIA) || "
                       "'/' || RTRIM(CODIGOCONTA), RTRIM(CODIGODOCUMENTO), RTRIM(NUMERO) FROM CTBMOVIMENTOBANCO "
                       "WHERE NRO_LANC_CONTABIL <= '0000000002' ORDER BY 1"),
              "1|001/0001/111|DEP|1\n2|001/0001/111|DEP|1");
    EXPECT_EQ(marcados(), "CPMF/3\nDEP/1\nSAQ/2");
}

TEST_F(OrigemBancoTest, ATransferAndAnAdvanceGiveTheBankSideOnly) {
    mov({"001/0001/111", "TRF", "1", {2024, 1, 5}, "2", "1000.00", "S"});
    mov({"001/0001/222", "TRF", "1", {2024, 1, 5}, "1", "1000.00", "S"});
    transferencia("001/0001/111", "001/0001/222", "1");
    mov({"001/0001/222", "SAQ", "2", {2024, 1, 8}, "2", "70.00", "N", "S"});
    // A transfer balances through its two movements: the credit comes from the account it leaves
    // and the debit from the one it reaches. The advance has no second movement here, so its
    // credit of 70.00 stands alone, and the test does not ask for a balance.
    executa("MB", {2024, 1, 31});
    EXPECT_EQ(lancamentos("MB"), "1|1110100001|C|1000.00|20240105|U1|O00099\n"
                                 "2|1110100002|D|1000.00|20240105|U1|O00099\n"
                                 "3|1110100002|C|70.00|20240108|U1|O00099");
    EXPECT_EQ(marcados(), "SAQ/2\nTRF/1\nTRF/1");
}

TEST_F(OrigemBancoTest, ATransferBetweenCurrenciesTakesTheCompanyCurrencySide) {
    // USD 200.00 (1,000.00 at the day's 5.00) bought R$ 1,030.00.
    mov({"002/0009/333", "TRF", "1", {2024, 1, 10}, "2", "200.00", "S"});
    mov({"001/0001/111", "TRF", "1", {2024, 1, 10}, "1", "1030.00", "S"});
    transferencia("002/0009/333", "001/0001/111", "1");
    // Without its other movement a transfer is converted at its date.
    mov({"002/0009/333", "TRF", "2", {2024, 1, 20}, "2", "100.00", "S"});
    // Both ends take 1030.00, the amount of the R$ side, where converting the USD side would give
    // 1000.00 and leave a difference of 30.00. The second transfer has no partner to take an
    // amount from, so it becomes 100.00 x 5.10 = 510.00.
    executa("MB", {2024, 1, 31});
    EXPECT_EQ(lancamentos("MB"), "1|1110100001|D|1030.00|20240110|U1|O00099\n"
                                 "2|1110100003|C|1030.00|20240110|U1|O00099\n"
                                 "3|1110100003|C|510.00|20240120|U1|O00099");
}

TEST_F(OrigemBancoTest, ASideWithoutAccountRefusesTheRunAndMarksNothing) {
    // The first two cases lack the bank's ledger account, once in a deposit and once in a
    // transfer. The third lacks the accounts of category 30, which has no row in
    // CCategoriaAplicacao.
    struct Caso {
        Mov movimento;
        const char* mensagem;
    } casos[] = {
        {{"001/0001/444", "DEP", "1", {2024, 1, 5}, "1", "10.00"}, "001/0001/444"},
        {{"001/0001/444", "TRF", "1", {2024, 1, 5}, "1", "10.00", "S"}, "001/0001/444"},
        {{"001/0001/111", "DEP", "1", {2024, 1, 5}, "1", "10.00", "N", "N", "S", "SEM CATEGORIA", "30"},
         "categoria 30"},
    };
    for (const Caso& c : casos) {
        sql("DELETE FROM MovimentoBanco");
        // A good deposit dated one day before the bad movement. It must be neither posted nor
        // marked, which shows that the refusal covers the whole run.
        mov({"001/0001/111", "DEP", "0", {2024, 1, 4}, "1", "5.00"});
        mov(c.movimento);
        try {
            executa("MB", {2024, 1, 31});
            ADD_FAILURE() << "expected a refusal: " << c.mensagem;
        } catch (const RecusaContabilizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(c.mensagem)) << e.mensagem().toStdString();
        }
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), "0") << c.mensagem;
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBMOVIMENTOBANCO"), "0") << c.mensagem;
        EXPECT_EQ(marcados(), "") << c.mensagem;
    }
}

TEST_F(OrigemBancoTest, ANegativeAmountIsRefused) {
    // The sign field already gives the direction, so a negative amount is refused and not turned
    // into a withdrawal.
    mov({"001/0001/111", "DEP", "1", {2024, 1, 5}, "1", "-10.00"});
    EXPECT_THROW(executa("MB", {2024, 1, 31}), RecusaContabilizacao);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), "0");
}

// ---- Exchange variation of bank accounts ------------------------------------------

TEST_F(OrigemBancoTest, AForeignAccountIsRevaluedFromItsLastVariation) {
    sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '022', 'VARIACAO CAMBIAL BANCOS')");
    // The same account takes both results: it is credited with a gain and debited with a loss,
    // with the bank's account on the other side.
    sql("INSERT INTO PARAMCONTAS (CODIGOEMP, PLANOCONTAS, CCVMPassReal, HISTVMPassReal) VALUES "
        "('01', '001', '4310100001', '022')");
    // USD 100.00 in at 5.00 (500.00), USD 30.00 out at 5.10 (153.00); R$ movements play no part.
    mov({"002/0009/333", "DEP", "1", {2024, 1, 10}, "1", "100.00"});
    mov({"002/0009/333", "SAQ", "2", {2024, 1, 20}, "2", "30.00"});
    mov({"001/0001/111", "DEP", "3", {2024, 1, 20}, "1", "777.00"});

    // 31/01 at 5.20: USD 70.00 are worth 364.00 against 347.00 posted, a gain of 17.00.
    ResultadoOrigem r = executa("MV", {2024, 1, 31});
    EXPECT_EQ(r.lancamentos, 2);
    EXPECT_FALSE(estado.semVariacao);
    EXPECT_EQ(lancamentos("MV"), "1|4310100001|C|17.00|20240131|U1|O00099\n"
                                 "2|1110100003|D|17.00|20240131|U1|O00099");
    EXPECT_EQ(historico(1), "VARIACAO CAMBIAL BANCOS  002/0009/333");
    // Both entries are tied to the bank's ledger account and the date of the variation, not to
    // single movements. The February run starts from that date's revalued balance, 364.00.
    EXPECT_EQ(consulta("SELECT CAST(NRO_LANC_CONTABIL AS INTEGER), RTRIM(CTBCODIGOUNIDADE), RTRIM(CONTACONTABIL), "
                       "TO_CHAR(DATAGER, 'YYYY-MM-DD') FROM CTBMOVIMENTOBANCOVM ORDER BY 1"),
              "1|U1|1110100003|2024-01-31\n2|U1|1110100003|2024-01-31");

    // 29/02 at 5.00, USD 10.00 in on 10/02 (52.00 at 5.20): USD 80.00 are worth
    // 400.00 against 364.00 + 52.00, a loss of 16.00.
    mov({"002/0009/333", "DEP", "4", {2024, 2, 10}, "1", "10.00"});
    // Moves the start of the window past January. Otherwise January's movements would fall into
    // the second run's window again.
    estado.ultimaData["MV"] = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    r = executa("MV", {2024, 2, 29});
    // Entries of both runs are in the table, so the first two lines, those of January, are
    // skipped.
    EXPECT_EQ(lancamentos("MV").section('\n', 2), "3|1110100003|C|16.00|20240229|U1|O00099\n"
                                                  "4|4310100001|D|16.00|20240229|U1|O00099");
    EXPECT_EQ(desequilibrios("MV"), "");

    // March moves nothing in the window: nothing to post.
    estado.ultimaData["MV"] = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    r = executa("MV", {2024, 3, 31});
    EXPECT_TRUE(r.vazia);

    // A movement in April with the quotation unchanged since February: no variation.
    mov({"002/0009/333", "DEP", "5", {2024, 4, 2}, "1", "1.00"});
    r = executa("MV", {2024, 4, 30});
    // vazia means that the window holds no movement. Here there is one, but USD 81.00 at 5.00 are
    // worth 405.00 against 400.00 + 5.00 already posted, so no entry is made and semVariacao tells
    // this case apart.
    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(r.lancamentos, 0);
    EXPECT_TRUE(estado.semVariacao);
}

TEST_F(OrigemBancoTest, AVariationWithoutItsPostingAccountIsRefused) {
    // USD 100.00 went from 500.00 to 520.00 at the end of January, so there is a gain of 20.00 to
    // post. PARAMCONTAS has no row in this test, so no account can take it.
    mov({"002/0009/333", "DEP", "1", {2024, 1, 10}, "1", "100.00"});
    try {
        executa("MV", {2024, 1, 31});
        FAIL() << "expected a refusal";
    } catch (const RecusaContabilizacao& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Contas Contábeis para Variação Cambial não foram parametrizadas, verifique."));
    }
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CTBALCON"), "0");
}

} // namespace
