/*
 * Checks the header of an accounting batch and its grid against a test database: the next free
 * code, the insert and the change with their refusals, the declared figures, the plans allowed,
 * and the rows and totals. Each test starts from what the fixture seeds, which includes an open
 * batch 0000000001 without lines. A second connection plays the other station where two users meet
 * on one batch. Several columns are often joined into one string, so that a single comparison
 * covers them all.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/GradeLote.h"
#include "common/Sessao.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

using CabecalhoLoteTest = LoteFixture;

// Only codes made of ten digits count, and only those of the company asked for. With 0000000007
// and "00000 0009" the second is passed over and the answer is 0000000008, not 0000000010.
TEST_F(CabecalhoLoteTest, NextCodeIsTheGreatestAllDigitCodePlusOne) {
    struct {
        const char* nome;
        QStringList codigos;
        const char* esperado; // nullptr: refused
    } casos[] = {
        {"no batch", {}, "0000000001"},
        {"a code with a blank is skipped", {"0000000007", "00000 0009"}, "0000000008"},
        {"a greater code with letters is skipped", {"0000000009", "00000000AB"}, "0000000010"},
        {"short codes are skipped", {"0000000003", "99"}, "0000000004"},
        {"only zeros", {"0000000000"}, "0000000001"},
        {"last before the end", {"9999999998"}, "9999999999"},
        {"the end is refused, never wrapped", {"9999999999", "0000000001"}, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Removes the fixture's batch and the previous case's, which would otherwise take part in
        // the search for the greatest code.
        sql("DELETE FROM LOTECONTABIL");
        for (const QString& c : k.codigos) lote(c, "N");
        // Were it counted, the first case would answer 0000000501.
        lote("0000000500", "N", "02"); // another company's code counts for nothing
        const std::optional<QString> p = ProximoCodigoLote("01", "001");
        if (k.esperado) {
            EXPECT_EQ(p.value_or("<refused>"), k.esperado);
        } else EXPECT_FALSE(p);
    }
}

// Another station took the proposed code first: the insert meets the key and
// answers the next free code instead of ending the program.
TEST_F(CabecalhoLoteTest, SecondStationTakingTheSameCodeGetsTheNextOne) {
    const QString proposto = *ProximoCodigoLote("01", "001");
    EXPECT_EQ(proposto, "0000000002");
    auto outra = tdb.openAnother();
    outra->execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO) "
                   "VALUES ('01', '001', ?, 'DA OUTRA', 'N')",
                   {proposto});

    CabecalhoLote c{"001", codigo::Lote(proposto), "MEU LOTE", 3, *Money::parse("10.5")};
    QString proximo;
    // The losing insert reports the code as taken and fills proximo: 0000000002 is now the
    // greatest, so 0000000003 is offered.
    EXPECT_EQ(IncluiLote("01", c, &proximo), ResultadoCabecalho::CodigoEmUso);
    EXPECT_EQ(proximo, "0000000003");
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) FROM LOTECONTABIL WHERE CODIGOLOTE = ?", {proposto}), "DA OUTRA");
    EXPECT_EQ(MensagemCodigoEmUso(proximo),
              QString::fromUtf8("Lote já cadastrado por outro usuário, verifique e corrija.\r\n"
                                "Próximo código disponível: 0000000003"));

    c.lote = codigo::Lote(proximo);
    EXPECT_EQ(IncluiLote("01", c, &proximo), ResultadoCabecalho::Gravado);
    // A NULL in any joined column would make the whole string NULL, so the match also proves that
    // MATRMOV and MATREFE hold 15 blanks. 10.5 comes back as 10.50 and the description padded to
    // 50.
    EXPECT_EQ(um("SELECT DESCRICAO || '|' || QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") +
                 " || '|' || PROCESSADO || '|' || MATRCAD || '|' || MATRMOV || '|' || MATREFE || '|' || LOTERATEIO || "
                 "LOTEENCANUAL FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000003'"),
              test::ComoDevolvido(banco(), QString("MEU LOTE").leftJustified(50) + "|3|10.50|N|" +
                                               QString("ANA").leftJustified(15) + "|" + QString(15, ' ') + "|" +
                                               QString(15, ' ') + "|NN"));
}

// A change reaches only a batch still open: one effectuated meanwhile by
// another station is left as it was.
TEST_F(CabecalhoLoteTest, ChangeOnlyWhileTheBatchIsOpen) {
    const CabecalhoLote c{"001", "0000000001", "NOVA", 5, *Money::parse("200")};
    EXPECT_EQ(AlteraLote("01", c), ResultadoCabecalho::Gravado);
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) || QTDELINHAS || " + test::DuasCasasSql(banco(), "VALOR") +
                 " || TRIM(MATRMOV) FROM LOTECONTABIL"),
              "NOVA5200.00ANA");

    auto outra = tdb.openAnother();
    // Without a WHERE this effectuates every batch, and does so from the other connection, unknown
    // to the code under test.
    outra->execute("UPDATE LOTECONTABIL SET PROCESSADO = 'S'");
    EXPECT_EQ(AlteraLote("01", {"001", "0000000001", "DEPOIS", 9, Money()}), ResultadoCabecalho::LoteEfetivado);
    // Still the first change's text and count: the refused one wrote neither DEPOIS nor 9.
    EXPECT_EQ(um("SELECT TRIM(DESCRICAO) || QTDELINHAS FROM LOTECONTABIL"), "NOVA5");
    EXPECT_EQ(AlteraLote("01", {"001", "0000000099", "X", 1, Money()}), ResultadoCabecalho::LoteInexistente);
}

// A blank count or value reads as zero. The count goes up to 99999 and has two messages, so the
// table fixes which text each bad input gets: "-1" the one about digits, "-1234" the general one.
TEST_F(CabecalhoLoteTest, DeclaredLineCountAndValue) {
    const QString naoNumerico = QString::fromUtf8("Número de linhas inválido, informação deverá ser númerica.");
    const QString invalido = QString::fromUtf8("Número de linhas inválido, verifique e corrija.");
    struct {
        const char* texto;
        int linhas; // -1: refused
        QString mensagem;
    } linhas[] = {{"7", 7, {}}, {"0", 0, {}}, {"", 0, {}}, {"99999", 99999, {}}, {"-1", -1, naoNumerico}, {"-1234", -1, invalido}, {"100000", -1, invalido}, {"123456789012345678901", -1, invalido}, {"1a", -1, naoNumerico}};
    for (const auto& k : linhas) {
        SCOPED_TRACE(k.texto);
        QString m;
        const std::optional<int> n = LeLinhasDeclaradas(k.texto, m);
        EXPECT_EQ(n.value_or(-1), k.linhas);
        EXPECT_EQ(m, k.mensagem);
    }

    // Brazilian notation: 1.234,56 is 1234.56. A minus sign, letters or a third decimal, as in
    // 1,001, are refused, and a refusal must carry a message.
    struct {
        const char* texto;
        const char* valor; // nullptr: refused
    } valores[] = {{"", "0"}, {"150,00", "150"}, {"1.234,56", "1234.56"}, {"-1", nullptr}, {"abc", nullptr}, {"1,001", nullptr}, {"0", "0"}};
    for (const auto& k : valores) {
        SCOPED_TRACE(k.texto);
        QString m;
        const std::optional<Money> v = LeValorDeclarado(k.texto, m);
        if (k.valor) {
            // -9 matches no expected value; a zero here would let a refusal pass for an accepted
            // zero.
            EXPECT_EQ(v.value_or(Money::fromInteger(-9)), *Money::parse(k.valor));
        } else EXPECT_TRUE(!v && !m.isEmpty());
    }
}

// Being registered is not enough: 002 passes because an account of plan 001 has an equivalent in
// it, while 003, registered without one, gets the same refusal as the unknown 9.
TEST_F(CabecalhoLoteTest, PlanIsTheCurrentOneOrAnEquivalenceTarget) {
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '002', 'IFRS', 'US$'), "
        "('01', '003', 'OUTRO', 'R$')");
    sql("INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, CODIGOCONTAEQU) "
        "VALUES ('01', '001', '1110100001', '002', '1110100001')");
    const QString naoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado ou Inativo. Verifique e corrija.");
    struct {
        const char* plano;
        const char* descricao;
        QString mensagem;
    } casos[] = {{"001", "PLANO GERAL", {}},
                 {"002", "IFRS", {}},
                 {"003", nullptr, naoCadastrado},
                 {"9", nullptr, naoCadastrado},
                 {" ", nullptr, QString::fromUtf8("Código inválido, não pode estar em branco.")}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.plano);
        QString m;
        const std::optional<PlanoLote> p = VerificaPlanoLote("01", "001", k.plano, m);
        EXPECT_EQ(m, k.mensagem);
        if (k.descricao) {
            EXPECT_EQ(p ? p->descricao : QString(), k.descricao);
        } else EXPECT_FALSE(p);
    }
}

TEST_F(CabecalhoLoteTest, GridRowsAndTotalsAgainstTheDeclaredFigures) {
    GradeLote vazia = CarregaGradeLote(ctx());
    EXPECT_TRUE(vazia.linhas.isEmpty());
    // Differences are what was typed less what was declared: 0 lines against 2 give -2, and no
    // debit against 100 gives -100,00. Falling short raises the three flags.
    TotaisLote t = CalculaTotaisLote(vazia, 2, *Money::parse("100"));
    EXPECT_EQ(t.diferencaLinhas, "-2");
    EXPECT_EQ(t.diferencaDebito, "-100,00");
    EXPECT_TRUE(t.linhasAbaixo && t.debitoAbaixo && t.creditoAbaixo);

    // Debits 1234567.89 and 0.11 add up to the credit of 1234568.00. The line signed X counts as a
    // line but enters neither total.
    linha("0000000001", 1, {2024, 3, 15}, "1110100001", "1234567.89", "D");
    linha("0000000001", 2, {2024, 3, 16}, "2110100001", "0.11", "D");
    linha("0000000001", 3, {2024, 3, 16}, "2110100001", "1234568.00", "C");
    linha("0000000001", 4, {2024, 3, 16}, "2110100001", "5.00", "X");
    // A date stored in another form of its text is shown and keyed the same.
    banco().execute("UPDATE LOTEDETALHE SET DATALANCAMENTO = '2024-03-16T00:00:00' WHERE LINHALOTE = '00002'");
    const GradeLote g = CarregaGradeLote(ctx());
    ASSERT_EQ(g.linhas.size(), 4);
    EXPECT_EQ(g.linhas[0].size(), ColunasGradeLote);
    EXPECT_EQ(g.linhas[0][0], "00001");
    EXPECT_EQ(g.linhas[0][7], "15/03/2024");
    EXPECT_EQ(g.linhas[0][9], "1.234.567,89");
    // Columns 11 and 13 carry the date year first and the amount without thousands separators,
    // beside the display forms in 7 and 9.
    EXPECT_EQ(g.linhas[0][11], "20240315");
    EXPECT_EQ(g.linhas[0][13], "1234567,89");
    EXPECT_EQ(g.linhas[1][7], "16/03/2024");
    EXPECT_EQ(g.linhas[1][11], "20240316");
    EXPECT_EQ(g.debito, *Money::parse("1234568.00"));
    EXPECT_EQ(g.credito, *Money::parse("1234568.00"));

    t = CalculaTotaisLote(g, 3, *Money::parse("1234568"));
    EXPECT_EQ(t.linhasDigitadas, "4");
    // 4 lines against 3 declared: an excess shows as a difference but raises no flag, which is for
    // falling short only.
    EXPECT_EQ(t.diferencaLinhas, "1");
    EXPECT_EQ(t.debito, "1.234.568,00");
    EXPECT_EQ(t.diferencaDebito, "0,00");
    EXPECT_EQ(t.diferencaCredito, "0,00");
    EXPECT_FALSE(t.linhasAbaixo || t.debitoAbaixo || t.creditoAbaixo);
}

// The grid's amount and its sort key as the shared formats write them, for
// amounts read from their double and from their text, both signs and every
// width of thousands.
TEST_F(CabecalhoLoteTest, GridAmountsWrittenAsTheSharedFormats) {
    const char* valores[] = {"0", "0.01", "-0.01", "0.1", "999.99", "1000",
                             "-1000", "123456.7", "-1234567.5", "99999999999.99", "1234567890123.45", "-0.5"};
    int n = 0;
    for (const char* v : valores) {
        ++n;
        // Line numbers start at 1, so odd ones are debits and even ones credits; row i of the grid
        // holds value i.
        linha("0000000001", n, {2024, 3, 15}, "1110100001", v, n % 2 ? "D" : "C");
    }
    const GradeLote g = CarregaGradeLote(ctx());
    ASSERT_EQ(g.linhas.size(), n);
    for (int i = 0; i < n; ++i) {
        const Money esperado = *Money::parse(valores[i]);
        EXPECT_EQ(g.linhas[i][9], FormataValorLote(esperado)) << valores[i];
        EXPECT_EQ(g.linhas[i][13], esperado.toBr(2, false)) << valores[i];
    }
    // Index 8 is -1234567.5. The literal texts pin the format itself, which comparing with the
    // formatters alone would not.
    EXPECT_EQ(g.linhas[8][9], "-1.234.567,50");
    EXPECT_EQ(g.linhas[8][13], "-1234567,50");
}
