/*
 * Checks the copying of a batch under a new code and date: what the copy takes from its origin,
 * what it sets anew, and that a refusal or failure leaves nothing of it behind. The plan and date
 * checks and the grid of a batch with its totals are tested too. The tests start from batch
 * 0000000040, which the set-up adds to the fixture's own rows. A copy is compared with its origin
 * through helpers that join a batch's rows into one string.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/CopiaLote.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

namespace {

// Batch 0000000040, effectuated: three March lines, four history lines.
class CopiaLoteTest : public LoteFixture {
protected:
    // The base runs first, since these rows go into the database it prepares. The origin is
    // effectuated and entered by BETO, so a copy that carried those over would show.
    void SetUp() override {
        LoteFixture::SetUp();
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, PROCESSADO, "
            "MATRCAD, EFETIVADO) VALUES ('01', '001', '0000000040', 'MARCO', 3, 300.5, 'S', 'BETO', "
            "'2024-04-01 10:00:00')");
        // Debits 250.5 and 50 balance the credit 300.5. The three MANUAL marks differ, so a copy
        // that kept them could not give one common S.
        origem("00001", "1110100001", "MATRIZ", "ADM", "OBRA1", "250.5", "D", "I");
        origem("00002", "1110100002", "", "", "", "50", "D", "G");
        origem("00003", "2110100001", "", "", "", "300.5", "C", "A");
        // The first text is filled with dots to 50 characters and the second begins with a blank,
        // so lost width or a trimmed blank would show in the comparison.
        sql("INSERT INTO LOTEHISTORICO VALUES ('01', '001', '0000000040', '00001', '001', ?), "
            "('01', '001', '0000000040', '00001', '002', ' DE 2024'), "
            "('01', '001', '0000000040', '00002', '001', 'ENCARGOS'), "
            "('01', '001', '0000000040', '00003', '001', 'A PAGAR')",
            {QString("SALARIOS DE MARCO").leftJustified(50, '.')});
    }
    void origem(const char* linha, const char* conta, const char* unidade, const char* centro, const char* aplic,
                const char* valor, const char* sinal, const char* manual) {
        // The two dates differ from each other, 31 and 30 March, while the copy must put its one
        // date in both.
        sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, "
            "NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL, "
            "MANUAL, DATACAD, MATRCAD) VALUES ('01', '001', '0000000040', ?, ?, 'FP', '032024', ?, ?, ?, "
            "'2024-03-31 00:00:00', '2024-03-30 00:00:00', ?, ?, ?, '2024-03-31 09:00:00', 'BETO')",
            {linha, conta, unidade, centro, aplic, *Money::parse(valor), sinal, manual});
    }
    static PedidoCopia pedido(const QString& novo = "0000000041") {
        return {{"01", "001", "0000000040"}, codigo::Lote(novo), "ABRIL", QDate(2024, 4, 5)};
    }
    // Joins only what a copy keeps; dates, MANUAL and the users are left out because the copy
    // writes its own, and with them no copy would equal its origin.
    QString linhasDe(const QString& lote) {
        return um("SELECT " + test::JuntaOrdenadaSql(banco(), "L", "LINHALOTE") +
                      " FROM (SELECT LINHALOTE, LINHALOTE || ':' || TRIM(CODIGOCONTA) || ':' || "
                      "TRIM(CODIGODOCUMENTO) || TRIM(NUMERODOCUMENTO) || ':' || TRIM(CODIGOUNIDADE) || "
                      "TRIM(CODIGOCENTRO) || TRIM(APLICACAO) || ':' || VALOR || SINAL AS L FROM LOTEDETALHE "
                      "WHERE CODIGOLOTE = ? ORDER BY LINHALOTE) D",
                  {lote});
    }
    // The text is not trimmed, so the blanks in it take part in the comparison.
    QString historicosDe(const QString& lote) {
        return um("SELECT " + test::JuntaOrdenadaSql(banco(), "H", "LINHALOTE, LINHAHISTORICO", "|") +
                      " FROM (SELECT LINHALOTE, LINHAHISTORICO, LINHALOTE || LINHAHISTORICO || HISTORICO AS H "
                      "FROM LOTEHISTORICO WHERE CODIGOLOTE = ? ORDER BY LINHALOTE, LINHAHISTORICO) D",
                  {lote});
    }
    QString contagem(const QString& tabela, const QString& lote) {
        return um("SELECT COUNT(*) FROM " + tabela + " WHERE CODIGOLOTE = ?", {lote});
    }
};

} // namespace

TEST_F(CopiaLoteTest, EffectuatedBatchBecomesAnOpenCopyWithTheNewDate) {
    // Differs from BETO, who entered the origin, so the copy's MATRCAD tells who copied.
    sessao().UsuarioMatricula = "CARLA";
    ASSERT_EQ(CopiaLote(pedido()), ResultadoCopia::Copiado);
    EXPECT_EQ(linhasDe("0000000041"), linhasDe("0000000040"));
    EXPECT_EQ(historicosDe("0000000041"), historicosDe("0000000040"));
    // DISTINCT folds the three lines into one string only if they agree in all these columns. The
    // '-' marks a DATAALT that is NULL, which would otherwise make the whole string NULL; the
    // brackets make the 15 blanks of MATRALT visible.
    EXPECT_EQ(um("SELECT " + test::JuntaSql(banco(), "L") +
                 " FROM (SELECT DISTINCT CAST(DATALANCAMENTO AS VARCHAR(19)) || CAST(DATAREFERENCIA AS VARCHAR(19)) "
                 "|| MANUAL || TRIM(MATRCAD) || COALESCE(CAST(DATAALT AS VARCHAR(19)), '-') || '[' || MATRALT || ']' "
                 "AS L FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000041') D"),
              test::ComoDevolvido(banco(), "2024-04-05 00:00:002024-04-05 00:00:00SCARLA-[               ]", ']'));
    // The copy is open: PROCESSADO is N and EFETIVADO is NULL, shown as '-'. Count and value come
    // out as the origin's, 3 and 300.50.
    EXPECT_EQ(um("SELECT DESCRICAO || '|' || QTDELINHAS || '|' || " + test::DuasCasasSql(banco(), "VALOR") +
                 " || '|' || PROCESSADO || '|' || TRIM(MATRCAD) "
                 "|| '|' || COALESCE(CAST(EFETIVADO AS VARCHAR(19)), '-') || '|' || LOTERATEIO || LOTEENCANUAL FROM LOTECONTABIL "
                 "WHERE CODIGOLOTE = '0000000041'"),
              test::ComoDevolvido(banco(), QString("ABRIL").leftJustified(50) + "|3|300.50|N|CARLA|-|NN"));
    EXPECT_EQ(um("SELECT PROCESSADO FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000040'"), "S");
}

TEST_F(CopiaLoteTest, RefusalsWriteNothing) {
    // A code taken meanwhile: the next free one is offered.
    lote("0000000041", "N");
    QString proximo;
    EXPECT_EQ(CopiaLote(pedido(), &proximo), ResultadoCopia::CodigoEmUso);
    EXPECT_EQ(proximo, "0000000042");
    EXPECT_EQ(contagem("LOTEDETALHE", "0000000041"), "0");
    // An origin without lines, or gone.
    PedidoCopia vazio = pedido("0000000050");
    // 0000000001 exists but has no lines and 0000000099 does not exist: the two get different
    // results.
    vazio.origem.lote = "0000000001";
    EXPECT_EQ(CopiaLote(vazio), ResultadoCopia::OrigemSemLinhas);
    vazio.origem.lote = "0000000099";
    EXPECT_EQ(CopiaLote(vazio), ResultadoCopia::OrigemInexistente);
    EXPECT_EQ(contagem("LOTECONTABIL", "0000000050"), "0");
    // A closing under way, or the new date's month closed since the window checked it.
    for (const auto& [preparo, esperado] :
         {std::pair{"INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'FECHAMENTO', 'BETO')",
                    RecusaPeriodo::FechamentoEmCurso},
          std::pair{"UPDATE PARAMCONTABIL SET MESATUAL = '2024-05-01 00:00:00'", RecusaPeriodo::PeriodoFechado}}) {
        SCOPED_TRACE(preparo);
        sql(preparo);
        // Starts at Nenhuma so that the comparison below proves CopiaLote filled it.
        RecusaPeriodo recusa = RecusaPeriodo::Nenhuma;
        EXPECT_EQ(CopiaLote(pedido("0000000050"), nullptr, &recusa), ResultadoCopia::PeriodoRecusado);
        EXPECT_EQ(recusa, esperado);
        EXPECT_EQ(contagem("LOTECONTABIL", "0000000050"), "0");
        // The lock has to go before the second case, or it could refuse the copy ahead of the
        // closed month. There 5 April lies before the open month, moved to May.
        sql("DELETE FROM DOCBLOQUEIO");
    }
}

// The trigger fails only the history insert of the new batch. Header and lines must then be absent
// too: the three writes stand or fall together.
TEST_F(CopiaLoteTest, FailedHistoryCopyLeavesNoPartOfTheNewBatch) {
    gatilho("CREATE TRIGGER RECUSA_HISTORICO BEFORE INSERT ON LOTEHISTORICO WHEN NEW.CODIGOLOTE = '0000000041' "
            "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    EXPECT_ANY_THROW(CopiaLote(pedido()));
    EXPECT_EQ(contagem("LOTECONTABIL", "0000000041"), "0");
    EXPECT_EQ(contagem("LOTEDETALHE", "0000000041"), "0");
}

TEST_F(CopiaLoteTest, PlanAndDateChecks) {
    // Any plan of the company, no equivalence needed.
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '002', 'GERENCIAL', 'US$')");
    QString m;
    ASSERT_TRUE(VerificaPlanoCopia("01", "002", m));
    EXPECT_FALSE(VerificaPlanoCopia("01", "009", m));
    EXPECT_EQ(m, QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija."));
    EXPECT_FALSE(VerificaPlanoCopia("01", "  ", m));
    EXPECT_EQ(m, QString::fromUtf8("Código inválido, não pode estar em branco."));

    // Open period from 01/03/2024; imports closed up to 29/02/2024.
    const struct {
        // Entered as digits, day first, with two or four for the year: 010324 becomes 01032024.
        // 31042024 fails as a date, while 29022024 is a real day of a leap year and fails for
        // being closed.
        const char* data;
        const char* mensagem;
        const char* normalizada;
    } casos[] = {
        {"", "Data inválida, não pode estar em branco", nullptr},
        {"31042024", "Data inválida, formato incorreto", nullptr},
        {"29022024", "Data inválida, Período Fechado. Verifique e corrija.", nullptr},
        {"15022024", "Data inválida, Período Fechado. Verifique e corrija.", nullptr},
        {"010324", "", "01032024"},
        {"05042024", "", "05042024"},
    };
    for (const auto& c : casos) {
        // A copy for each case, since the check writes the normalized date back into it.
        QString d = c.data;
        EXPECT_EQ(VerificaDataCopia({"01", "001", "0000000041"}, d).valor, QString::fromUtf8(c.mensagem)) << c.data;
        if (c.normalizada) {
            EXPECT_EQ(d, c.normalizada);
        }
    }
    // A closing date for imports later than the open month's first day closes that day too.
    sql("UPDATE PARAMCONTABIL SET MESfechamentoImp = '2024-03-01 00:00:00'");
    // The open month's first day, accepted as 010324 above, is now refused.
    QString d = "01032024";
    EXPECT_EQ(VerificaDataCopia({"01", "001", "0000000041"}, d).valor,
              QString::fromUtf8("Data inválida, Período Fechado. Verifique e corrija."));
}

TEST_F(CopiaLoteTest, GridOfABatchWithItsTotals) {
    // The mask groups the ten digits 1110100001 as 1.1.1.01.00001.
    sessao().EmpresaMascaraConta = "9.9.9.99.99999";
    const GradeCopia g = CarregaGradeCopia({"01", "001", "0000000040"});
    ASSERT_EQ(g.linhas.size(), 3);
    EXPECT_EQ(g.linhas[0], (QStringList{"00001", "1.1.1.01.00001 ", "FP", "032024", "31/03/2024", "250,50", "0,00"}));
    // A credit line shows 0,00 in the debit column and its amount in the next.
    EXPECT_EQ(g.linhas[2][5], "0,00");
    EXPECT_EQ(g.linhas[2][6], "300,50");
    EXPECT_EQ(g.quantidade, 3);
    EXPECT_EQ(g.debito, *Money::parse("300.5"));
    EXPECT_EQ(g.credito, *Money::parse("300.5"));
    EXPECT_EQ(g.valorLote, *Money::parse("300.5"));
    EXPECT_TRUE(g.existe);
    EXPECT_FALSE(CarregaGradeCopia({"01", "001", "0000000099"}).existe);
}

TEST_F(CopiaLoteTest, CopiedLinesAreWrittenAsEveryNewLineIs) {
    // A line put in by hand, its codes NULL: the copy writes it through the one
    // line write, so its codes become the columns' blanks like any line written
    // here; a sign that is neither debit nor credit stops the copy whole.
    sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, VALOR, "
        "SINAL, MANUAL) VALUES ('01', '001', '0000000040', '00004', '1110100001', '2024-03-31 00:00:00', 0, 'D', 'S')");
    ASSERT_EQ(CopiaLote(pedido()), ResultadoCopia::Copiado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000041' AND LINHALOTE = '00004' AND "
                 "CODIGODOCUMENTO IS NOT NULL AND NUMERODOCUMENTO IS NOT NULL AND CODIGOUNIDADE IS NOT NULL AND "
                 "CODIGOCENTRO IS NOT NULL AND APLICACAO IS NOT NULL AND MANUAL = 'S' AND MATRALT IS NOT NULL"),
              "1");
    // The origin still declares 3 lines, so this 4 follows the lines copied, not the declared
    // count.
    EXPECT_EQ(um("SELECT QTDELINHAS FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000041'"), "4");

    sql("UPDATE LOTEDETALHE SET SINAL = 'X' WHERE CODIGOLOTE = '0000000040' AND LINHALOTE = '00004'");
    // The bad sign is on the last line, so the three good ones before it must not remain either.
    // The code is 0000000042 because the first copy took 0000000041.
    EXPECT_ANY_THROW(CopiaLote(pedido("0000000042")));
    EXPECT_EQ(contagem("LOTECONTABIL", "0000000042"), "0");
    EXPECT_EQ(contagem("LOTEDETALHE", "0000000042"), "0");
}
