/*
 * Tests the checks a typed batch line goes through before it is stored, both the whole sequence in
 * valida() and the single steps for line number, account, document and standard history. Tests
 * start from the fixture's accepted line, change what they are about, and look at the refusals
 * returned and at the line itself, which the checks rewrite in place with padded codes, full dates
 * and descriptions. Questions to the user go through a callback, so a test can answer them or fail
 * when one is asked. The same checks are then run with accounts given by reduced code.
 */
#include "accounting/batches/LoteFixture.h"

#include "accounting/batches/LinhaLote.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::LoteFixture;

using ValidaLancamentoTest = LoteFixture;

namespace {

// Given to valida() where no question should come up. Being asked marks the test as failed, and
// the answer is no, so the line is not let through either.
const VerificacaoLancamento::Pergunta semPergunta = [](const QString&) {
    ADD_FAILURE() << "question not expected";
    return false;
};

// One spoiled field: muda alters an accepted line, and campo and mensagem are the single refusal
// expected for it.
struct Caso {
    const char* nome;
    std::function<void(CamposLancamento&)> muda;
    CampoLancamento campo;
    const char* mensagem;
};

} // namespace

// Each field the checks refuse, in their order, with the system's message.
TEST_F(ValidaLancamentoTest, RefusesEachFieldWithItsMessage) {
    // A case must get past the checks that come before its own, so it also fills what they need:
    // "centre required" supplies a unit and an application, or it would stop at one of those. The
    // reference date may lie outside the open month, as 01/04/2024 gets as far as the application
    // check. A document of 12 characters is refused, not cut down to the registered NF.
    const std::vector<Caso> casos = {
        {"account blank", [](auto& c) { c.conta = ""; }, CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {"account of 9 digits", [](auto& c) { c.conta = "111010000"; }, CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {"account not numeric", [](auto& c) { c.conta = "11101A0001"; }, CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."},
        {"account inactive", [](auto& c) { c.conta = "1110100009"; }, CampoLancamento::Conta,
         "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija."},
        {"account unknown", [](auto& c) { c.conta = "9999999999"; }, CampoLancamento::Conta,
         "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija."},
        {"account synthetic", [](auto& c) { c.conta = "1110100000"; }, CampoLancamento::Conta,
         "Grau da Conta é inválido. Verifique e corrija."},
        {"counterpart unknown", [](auto& c) { c.contraPartida = "3110100001"; }, CampoLancamento::ContraPartida,
         "Conta Contábil para contrapartida não cadastrada ou esta inativa. Verifique e corrija."},
        {"counterpart synthetic", [](auto& c) { c.contraPartida = "1110100000"; }, CampoLancamento::ContraPartida,
         "Grau da Conta para contrapartida é inválido. Verifique e corrija."},
        {"entry date blank", [](auto& c) { c.dataLancamento = ""; }, CampoLancamento::DataLancamento,
         "Data inválida, não pode estar em branco"},
        {"entry date 31/02", [](auto& c) { c.dataLancamento = "31022024"; }, CampoLancamento::DataLancamento,
         "Data inválida, formato incorreto"},
        {"entry date before the open month", [](auto& c) { c.dataLancamento = "28022024"; },
         CampoLancamento::DataLancamento, "Data inválida, Período Fechado. Verifique e corrija."},
        {"entry date in another month", [](auto& c) { c.dataLancamento = "01042024"; },
         CampoLancamento::DataLancamento, "Data informada diverge no mês/ano do lote, verifique e corrija."},
        {"reference date blank", [](auto& c) { c.dataReferencia = "  "; }, CampoLancamento::DataReferencia,
         "Data inválida, não pode estar em branco"},
        {"reference date bad", [](auto& c) { c.dataReferencia = "15132024"; }, CampoLancamento::DataReferencia,
         "Data inválida, formato incorreto"},
        {"unit required", [](auto& c) { c.conta = "1110100002"; }, CampoLancamento::Unidade,
         "Conta Contábil exige Unidade. Verifique e corrija"},
        {"unit unknown", [](auto& c) { c.unidade = "FILIAL"; }, CampoLancamento::Unidade,
         "Unidade não cadastrada. Verifique e corrija."},
        {"application required",
         [](auto& c) { c.conta = "1110100002"; c.unidade = "MATRIZ"; }, CampoLancamento::Aplicacao,
         "Conta Contábil exige Aplicação. Verifique e corrija"},
        {"application not allowed in accounting",
         [](auto& c) { c.unidade = "MATRIZ"; c.aplicacao = "OBRA4"; }, CampoLancamento::Aplicacao,
         "Aplicação não cadastrada ou sem permissão. Verifique e corrija"},
        {"application closed without date",
         [](auto& c) { c.unidade = "MATRIZ"; c.aplicacao = "OBRA3"; }, CampoLancamento::Aplicacao,
         "Aplicação já encerrada, mas sem data de encerramento. Verifique e corrija"},
        {"application closed before the reference date",
         [](auto& c) { c.unidade = "MATRIZ"; c.aplicacao = "OBRA2"; c.dataReferencia = "01042024"; },
         CampoLancamento::Aplicacao,
         "Aplicação já encerrada para esta data, data de encerramento 31/03/2024. Verifique e corrija"},
        {"centre required",
         [](auto& c) { c.conta = "1110100002"; c.unidade = "MATRIZ"; c.aplicacao = "OBRA1"; },
         CampoLancamento::Centro, "Conta Contábil exige Centro Contábil. Verifique e corrija"},
        {"centre unknown", [](auto& c) { c.unidade = "MATRIZ"; c.centro = "VENDAS"; }, CampoLancamento::Centro,
         "Centro Contábil não cadastrado. Verifique e corrija."},
        {"document blank", [](auto& c) { c.documento = " "; }, CampoLancamento::Documento,
         "Documento inválido, não pode ser brancos"},
        {"document not registered", [](auto& c) { c.documento = "XX"; }, CampoLancamento::Documento,
         "Documento não cadastrado. Verifique e corrija."},
        {"document wider than its column", [](auto& c) { c.documento = "NF         X"; }, CampoLancamento::Documento,
         "Documento não cadastrado. Verifique e corrija."},
        {"value zero", [](auto& c) { c.valor = "0,00"; }, CampoLancamento::Valor, "Valor de lançamento inválido"},
        {"value empty", [](auto& c) { c.valor = ""; }, CampoLancamento::Valor, "Valor de lançamento inválido"},
        {"value negative", [](auto& c) { c.valor = "-10,00"; }, CampoLancamento::Valor,
         "Valor de lançamento inválido"},
        {"value not a number", [](auto& c) { c.valor = "12a"; }, CampoLancamento::Valor,
         "Valor de lançamento inválido"},
        {"value with fractions of a cent", [](auto& c) { c.valor = "10,005"; }, CampoLancamento::Valor,
         "Valor de lançamento inválido"},
        {"value wider than its column", [](auto& c) { c.valor = "10000000000000"; }, CampoLancamento::Valor,
         "Valor de lançamento inválido"},
        {"sign other", [](auto& c) { c.sinal = "x"; }, CampoLancamento::Sinal, "Sinal inválido, deve ser D ou C"},
        {"history blank", [](auto& c) { c.historico = "   "; }, CampoLancamento::Historico,
         "Lançamento deve ter Histórico"},
        {"history only control characters", [](auto& c) { c.historico = "\r\n\t"; }, CampoLancamento::Historico,
         "Lançamento deve ter Histórico"},
    };
    // This stored line gives the batch its month, March 2024, against which the case dated
    // 01/04/2024 is refused.
    linha("0000000001", 1, {2024, 3, 10}, "1110100001", "10", "D");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new line for each case, because valida() writes into the one it receives and changes
        // would carry over.
        CamposLancamento c = valida();
        k.muda(c);
        const QList<RecusaLancamento> r = VerificacaoLancamento(ctx()).valida(c, semPergunta);
        // Only the first field at fault is reported. The check has to stop the test here, since
        // r[0] is read next.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].campo, k.campo);
        EXPECT_EQ(r[0].mensagem, QString::fromUtf8(k.mensagem));
    }
}

TEST_F(ValidaLancamentoTest, AcceptedLineIsNormalised) {
    // The highest stored number is 6, so the typed 7 is free and linhaExiste stays false.
    linha("0000000001", 6, {2024, 3, 10}, "1110100001", "10", "D");
    CamposLancamento c = valida();
    c.linha = "7";
    c.sinal = "c";
    c.valor = "0,50";
    // The bar becomes a slash, while the apostrophes, the carriage return and the line feed each
    // become one blank. The text keeps its length, which is why three blanks stand between X and
    // OK.
    c.historico = "PAGO|A 'X'\r\nOK";
    c.contraPartida = "2110100001";
    c.unidade = "MATRIZ";
    c.centro = "ADM";
    c.aplicacao = "OBRA2";
    c.dataReferencia = "310324"; // the closing day of OBRA2 is still open
    EXPECT_TRUE(VerificacaoLancamento(ctx()).valida(c, semPergunta).isEmpty());
    EXPECT_EQ(c.linha, "00007");
    EXPECT_FALSE(c.linhaExiste);
    EXPECT_EQ(c.sinal, "C");
    EXPECT_EQ(c.valor, "0,50");
    // The line carries the amount twice: valor as text with a comma, and valorLido as the parsed
    // amount.
    EXPECT_EQ(c.valorLido, *Money::parse("0.5"));
    EXPECT_EQ(c.historico, "PAGO/A  X   OK");
    EXPECT_TRUE(c.contraPartidaPedida);
    EXPECT_EQ(c.descricaoContraPartida, "FORNECEDORES");
    EXPECT_EQ(c.dataReferencia, "31032024");
    // Document and number are filled with blanks to ten characters, so NF gains eight.
    EXPECT_EQ(c.documento, "NF        ");
    EXPECT_EQ(c.numero, "123       ");
    EXPECT_EQ(c.descricaoCentro, "ADMINISTRACAO");
    // The line to be stored has real dates instead of typed text, and its unit and application are
    // padded to 8 and 15 characters.
    const LinhaLote l = c.paraGravar();
    EXPECT_EQ(l.dataReferencia, QDate(2024, 3, 31));
    EXPECT_EQ(l.unidade, "MATRIZ  ");
    EXPECT_EQ(l.aplicacao, QString("OBRA2").leftJustified(15));
}

TEST_F(ValidaLancamentoTest, LineNumberIsPaddedOrProposed) {
    // Whatever is not a positive whole number (blank, 0, letters, 1.5) is replaced by the highest
    // stored number plus one, here 7 + 1 = 00008. A typed 7 or 12 is kept and padded, and 12 may
    // leave a gap.
    struct {
        const char* digitado;
        const char* esperado;
        bool existe;
    } casos[] = {{"", "00008", false}, {"0", "00008", false}, {"abc", "00008", false}, {"1.5", "00008", false}, {"7", "00007", true}, {"12", "00012", false}};
    linha("0000000001", 7, {2024, 3, 10}, "1110100001", "10", "D");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        CamposLancamento c;
        c.linha = k.digitado;
        // False means no refusal. A number already stored is not refused at this step, just
        // flagged in linhaExiste, because it may be a line being changed.
        EXPECT_FALSE(VerificacaoLancamento(ctx()).linha(c));
        EXPECT_EQ(c.linha, k.esperado);
        EXPECT_EQ(c.linhaExiste, k.existe);
    }
    CamposLancamento vazio;
    // With no lines stored in the batch, numbering starts at 00001.
    EXPECT_FALSE(VerificacaoLancamento({"01", "001", "0000000002"}).linha(vazio));
    EXPECT_EQ(vazio.linha, "00001");

    // The number has five digits, so after 99999 there is no next one to propose, and the step
    // refuses on the line field instead of wrapping round or widening.
    linha("0000000001", 99999, {2024, 3, 10}, "1110100001", "10", "D");
    CamposLancamento cheio;
    const Recusa r = VerificacaoLancamento(ctx()).linha(cheio);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, CampoLancamento::Linha);
}

// An insertion over a stored number: typed, it is refused; the number the
// window had found free (taken since by another station) gives way to the
// next free one. A change of a stored line passes.
TEST_F(ValidaLancamentoTest, InsertionOverAStoredNumber) {
    linha("0000000001", 7, {2024, 3, 10}, "1110100001", "10", "D");
    // livre is the number proposed earlier to the window. It tells a typed duplicate from a
    // proposal that was taken meanwhile: 7 matches 00007 and moves on to 00008, but does not match
    // 00006 and stays as typed.
    struct {
        bool inclusao;
        const char* livre;
        const char* mensagem; // nullptr: accepted
        const char* linha;
    } casos[] = {{true, "", "Linha já cadastrada neste lote, verifique e corrija.", "00007"},
                 {true, "00006", "Linha já cadastrada neste lote, verifique e corrija.", "00007"},
                 {true, "00007",
                  "Linha já cadastrada por outro usuário, verifique e corrija.\r\nPróxima linha disponível: 00008",
                  "00008"},
                 {false, "", nullptr, "00007"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.livre);
        CamposLancamento c = valida();
        c.linha = "7";
        const QList<RecusaLancamento> r = VerificacaoLancamento(ctx()).valida(c, semPergunta, k.inclusao, k.livre);
        // Checked before the accepted case leaves the loop, since the number is padded or replaced
        // in the line whether or not it is refused.
        EXPECT_EQ(c.linha, k.linha);
        if (!k.mensagem) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].campo, CampoLancamento::Linha);
        EXPECT_EQ(r[0].mensagem, QString::fromUtf8(k.mensagem));
    }
}

// An effectuated batch is reported and the account and counterpart checks still
// speak; nothing after them runs.
TEST_F(ValidaLancamentoTest, EffectuatedBatchRefusedButAccountChecksStillSpeak) {
    // The fixture has a single batch, so no condition is needed to reach it.
    sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S'");
    CamposLancamento c = valida();
    // A synthetic counterpart and a zero amount are both wrong, but just the first is reported,
    // because the amount is checked after the point where an effectuated batch stops.
    c.contraPartida = "1110100000";
    c.valor = "0";
    const QList<RecusaLancamento> r = VerificacaoLancamento(ctx()).valida(c, semPergunta);
    // The batch refusal comes first and does not stop the account checks, so the user sees both
    // messages in this order.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].mensagem, QString::fromUtf8("Lote Efetivado, verifique e corrija."));
    EXPECT_EQ(r[1].campo, CampoLancamento::ContraPartida);
}

TEST_F(ValidaLancamentoTest, MissingClassificationAsksAndNoRefuses) {
    // The account requires all three parts of the classification, and each is registered by
    // itself. What is missing is the combination of them for this account, which leads to a
    // question rather than a refusal.
    auto campos = [this] {
        CamposLancamento c = valida();
        c.conta = "1110100002";
        c.unidade = "MATRIZ";
        c.centro = "ADM";
        c.aplicacao = "OBRA1";
        return c;
    };
    QStringList perguntas;
    // The answer no comes first, then yes, on a new line each time. The questions add up in
    // perguntas to show that one is asked per run.
    for (const bool sim : {false, true}) {
        CamposLancamento c = campos();
        const QList<RecusaLancamento> r = VerificacaoLancamento(ctx()).valida(c, [&](const QString& t) {
            perguntas << t;
            return sim;
        });
        if (sim) {
            EXPECT_TRUE(r.isEmpty());
        } else {
            ASSERT_EQ(r.size(), 1);
            EXPECT_EQ(r[0].campo, CampoLancamento::Unidade);
            // The user has just answered the question, so the refusal names a field but carries no
            // text to show.
            EXPECT_TRUE(r[0].mensagem.isEmpty());
        }
    }
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[0], QString::fromUtf8("Combinação Unidade, Centro Contábil e Aplicação\n\rnão existem para a "
                                              "conta '1110100002'.\n\rPermitir lançamento ? "));

    // With the classification registered the question is not asked.
    sql("INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE, CODIGOCENTRO, "
        "APLICACAO) VALUES ('01', '001', '1110100002', '00001', 'MATRIZ', 'ADM', 'OBRA1')");
    // Same fields as before, now with a CONTACONTABIL row for the combination. semPergunta fails
    // the test if the question still comes up.
    CamposLancamento c = campos();
    EXPECT_TRUE(VerificacaoLancamento(ctx()).valida(c, semPergunta).isEmpty());
}

TEST_F(ValidaLancamentoTest, CounterpartOfAnotherLengthIsDroppedSilently) {
    // Nine digits, eleven digits and ten zeros all count as no counterpart and are cleared. That
    // differs from the main account, where a wrong length is refused, and from a counterpart of
    // ten digits that is not registered, which is refused too.
    for (const char* cp : {"", "211010000", "21101000011", "0000000000"}) {
        SCOPED_TRACE(cp);
        CamposLancamento c = valida();
        c.contraPartida = cp;
        EXPECT_TRUE(VerificacaoLancamento(ctx()).valida(c, semPergunta).isEmpty());
        EXPECT_FALSE(c.contraPartidaPedida);
        EXPECT_TRUE(c.contraPartida.isEmpty());
    }
}

TEST_F(ValidaLancamentoTest, AccountFillsBlankSignAndDocumentBringsItsHistory) {
    CamposLancamento c = valida();
    // The sign is blank, so the account's own sign, C, is taken. A typed sign is kept: the
    // normalisation test enters c on an account whose sign is D and still gets C.
    c.sinal = "";
    c.conta = "2110100001";
    EXPECT_FALSE(VerificacaoLancamento(ctx()).conta(c));
    EXPECT_EQ(c.sinal, "C");
    EXPECT_EQ(c.descricaoConta, "FORNECEDORES");

    // The fixture registers NF with history 001, and that code comes back in the result for the
    // caller to look up. The line itself receives the document's description.
    const ResultadoDocumento d = VerificacaoLancamento(ctx()).documento(c, true);
    EXPECT_FALSE(d.recusa);
    EXPECT_TRUE(d.avisos.isEmpty());
    EXPECT_EQ(d.codigoHistorico, "001");
    EXPECT_EQ(c.descricaoDocumento, "NOTA FISCAL");
    c.documento = "XX";
    EXPECT_EQ(VerificacaoLancamento(ctx()).documento(c, true).recusa->mensagem,
              QString::fromUtf8("Documento não cadastrado. Verifique e corrija."));

    Recusa r;
    // The typed 1 finds code 001, so it is padded to three digits, and the blanks stored at the
    // end of the text are removed.
    EXPECT_EQ(VerificacaoLancamento(ctx()).historicoPadrao("1", r).value_or("?"), "PAGAMENTO DE FORNECEDOR");
    // An unknown code gives no text and puts the reason in r, which the call before had left
    // without one to report.
    EXPECT_FALSE(VerificacaoLancamento(ctx()).historicoPadrao("7", r));
    EXPECT_EQ(r->mensagem, QString::fromUtf8("Código de Histórico não cadastrado"));
}

// By reduced code: the six digits find the account, the line takes its full
// code; the messages name the reduced code's rules.
TEST_F(ValidaLancamentoTest, ReducedCodesFindTheFullAccount) {
    const VerificacaoLancamento red(ctx(), CodigoConta::Reduzido);
    // The reduced codes come from the fixture: 000019 is the inactive account, 000010 the
    // synthetic one and 100001 is CAIXA. The last two cases use CAIXA so that the account passes
    // and the counterpart is reached. Six zeros count as blank for the account.
    const struct {
        const char* conta;
        const char* contraPartida;
        CampoLancamento campo;
        const char* mensagem;
    } casos[] = {
        {"1234", "", CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 6 posições."},
        {"1000a1", "", CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 6 posições."},
        {"000000", "", CampoLancamento::Conta,
         "Código inválido, não pode estar em branco, deve ser numérico e ter 6 posições."},
        {"000019", "", CampoLancamento::Conta, "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija."},
        {"999999", "", CampoLancamento::Conta, "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija."},
        {"000010", "", CampoLancamento::Conta, "Grau da Conta é inválido. Verifique e corrija."},
        {"100001", "000019", CampoLancamento::ContraPartida,
         "Conta para contrapartida não cadastrada ou esta inativa. Verifique e corrija."},
        {"100001", "000010", CampoLancamento::ContraPartida,
         "Grau da Conta para contrapartida é inválido. Verifique e corrija."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.conta) + "/" + k.contraPartida);
        CamposLancamento c = valida();
        // The accepted line brings a full account code. It is cleared so that the result can come
        // from nothing but the reduced code.
        c.conta.clear();
        c.contaReduzida = k.conta;
        c.contraPartidaReduzida = k.contraPartida;
        const QList<RecusaLancamento> r = red.valida(c, semPergunta);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].campo, k.campo);
        EXPECT_EQ(r[0].mensagem, QString::fromUtf8(k.mensagem));
        // A refused line must not keep a counterpart description, or the window could show a name
        // beside a code that was not accepted.
        EXPECT_TRUE(c.descricaoContraPartida.isEmpty());
    }

    // Accepted: the full codes, and a history of blanks passes here.
    CamposLancamento c = valida();
    c.conta.clear();
    // Without a typed sign, the C expected below has to come from the account found by its reduced
    // code.
    c.sinal.clear();
    c.contaReduzida = "200001";
    c.contraPartidaReduzida = "100001";
    // By full code the same three blanks are refused with "Lançamento deve ter Histórico". This is
    // a difference between the two modes that has to be kept.
    c.historico = "   ";
    EXPECT_TRUE(red.valida(c, semPergunta).isEmpty());
    EXPECT_EQ(c.conta, "2110100001");
    EXPECT_EQ(c.sinal, "C");
    EXPECT_TRUE(c.contraPartidaPedida);
    EXPECT_EQ(c.contraPartida, "1110100001");
    EXPECT_EQ(c.descricaoContraPartida, "CAIXA");
    // What is stored is the full code, never the six digits typed.
    EXPECT_EQ(c.paraGravar().conta, "2110100001");

    // A counterpart of another length is dropped without a message.
    for (const char* cp : {"12345", "1000011", "      "}) {
        CamposLancamento d = valida();
        d.contaReduzida = "100001";
        d.contraPartidaReduzida = cp;
        // A full counterpart left from earlier must be cleared along with the reduced one.
        // Otherwise the line would be stored with a counterpart the user no longer sees.
        d.contraPartida = "1110100002";
        EXPECT_TRUE(red.valida(d, semPergunta).isEmpty()) << cp;
        EXPECT_FALSE(d.contraPartidaPedida);
        EXPECT_TRUE(d.contraPartidaReduzida.isEmpty());
        EXPECT_TRUE(d.contraPartida.isEmpty());
    }
}
