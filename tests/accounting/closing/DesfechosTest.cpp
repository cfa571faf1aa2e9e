/*
 * Runs the accounting routines with a message service that fails the test on any box, and checks
 * that each answer carries its own outcome and texts. Most tests are tables of cases: a step
 * prepares the database, the routine is called, and its outcome and notices are compared. Some
 * tables clear the rows between cases, others build on what the previous case left, so their order
 * matters. The later tests make tables unavailable or reject log writes, to see that a failed read
 * or write comes back as a notice through the routines above it.
 */
#include "accounting/common/ContabilFixture.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/ValidaLancamento.h"
#include "accounting/batches/VerificaLote.h"
#include "accounting/closing/DiarioRegistrado.h"
#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/closing/LoteEncerramento.h"
#include "accounting/common/ModCTB.h"
#include "accounting/common/ModCaleContabil.h"
#include "accounting/import/ImportacaoHistorico.h"
#include "accounting/posting/ApoioOrigensMovimentos.h"
#include "accounting/posting/ResumoContabilizacao.h"
#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/DatasFechamento.h"
#include "common/Moedas.h"
#include "common/MostraErro.h"
#include "common/Textos.h"
#include "common/VerificaDocumentos.h"
#include "common/Verificacoes.h"
#include "mail/FilaEmail.h"

#include <functional>

// The accounting core run as a bench or a server job runs it: no message
// service a routine could talk to. Every answer says what happened and what
// the window would show.

using namespace zeko;
using namespace zeko::accounting;

namespace {

// Any box is a fault here.
class SemCaixas : public ui::MessageService {
public:
    // The failure is recorded without stopping the test, and Cancel lets the routine that showed
    // the box return.
    ui::MsgResult show(const ui::MessageRequest& r) override {
        ADD_FAILURE() << "box shown: " << r.text.toStdString();
        return ui::MsgResult::Cancel;
    }
};

const QDate Mai(2025, 5, 1), Dia(2025, 5, 12);

class DesfechosTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // Installed after the base set-up, so that this service is the one in force when the test
        // body starts.
        ui::setMessageService(&semCaixas_);
    }
    void TearDown() override {
        // The service is a member of this fixture, so the global pointer to it is cleared before
        // the object goes away.
        ui::setMessageService(nullptr);
        ContabilFixture::TearDown();
    }
    // A batch of one debit and one credit on the day (the credit `credito` when given).
    void lancado(const QString& codigo, const char* valor = "10", const char* credito = nullptr,
                 const QDate& dia = Dia) {
        lote(codigo, "N");
        linha(codigo, 1, dia, "1110000001", valor, "D");
        // Without its own amount the credit equals the debit and the batch balances; lancado("L",
        // "10", "9") leaves a difference of 1.
        linha(codigo, 2, dia, "2110000001", credito ? credito : valor, "C");
    }
    void bloqueadoPorBia() {
        sql("INSERT INTO DOCBLOQUEIO VALUES ('01', 'SALDOCONTABIL', 'EFETIVACAO', 'BIA')");
    }
    SemCaixas semCaixas_;
};

// Effectuation and undo name the user who holds the lock; the period closing below is expected to
// answer with the bare MsgProcessoEmUso.
const QString Ocupado = MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: BIA");

TEST_F(DesfechosTest, BatchCheck) {
    // A debit of 10 against a credit of 9 gives two texts, first the day with its difference of
    // 1,00 and then the totals of the batch.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        bool aprovado;
        QStringList textos;
    } casos[] = {
        {"balanced", [&] { lancado("L"); }, true, {}},
        {"no lines", [&] { lote("L", "N"); }, false, {verifica_lote::MsgSemLinhas}},
        {"out of balance: the day, then the totals",
         [&] { lancado("L", "10", "9"); },
         false,
         {QString::fromUtf8("Saldos Períodicos com diferença \n\r12/05/2025 = 1,00\n\r Verifique."),
          QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : 9 , e Débitos : 10.")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        c.prepara();
        const ResultadoVerificaLote r = VerificaLote({"01", "001", "L"}, ModoVerificaLote::Cadastro);
        EXPECT_EQ(r.aprovado, c.aprovado);
        EXPECT_EQ(r.avisos.textos(), c.textos);
        // A refused batch is an ordinary answer; falhou is kept for errors such as those of the
        // database.
        EXPECT_FALSE(r.avisos.falhou());
    }
}

TEST_F(DesfechosTest, EffectuationOfOneBatchAndOfARun) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        DesfechoLote desfecho;
        QStringList textos;
    };
    // A batch that is gone shares the outcome JaEfetivado with one already posted, and only the
    // text tells them apart.
    const std::vector<Caso> casos{
        {"open and balanced", [&] { lancado("L"); }, DesfechoLote::Efetivado, {}},
        {"effectuated already", [&] { lancado("L"); sql("UPDATE LOTECONTABIL SET PROCESSADO = 'S'"); }, DesfechoLote::JaEfetivado, {MsgLoteJaEfetivado}},
        {"deleted by another station", [&] { lancado("L"); sql("DELETE FROM LOTEDETALHE"); sql("DELETE FROM LOTECONTABIL"); }, DesfechoLote::JaEfetivado, {MsgLoteNaoCadastrado}},
        {"lines in two months",
         [&] {
             lancado("L");
             // May balances at 10 and June at 1, so the refusal comes from the second month and
             // not from a difference.
             linha("L", 3, Dia.addMonths(1), "1110000001", "1", "D");
             linha("L", 4, Dia.addMonths(1), "2110000001", "1", "C");
         },
         DesfechoLote::Recusado,
         {verifica_lote::MsgForaDoMes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Balances are cleared too, since an earlier case has posted to them.
        for (const char* t : {"LOTEDETALHE", "LOTECONTABIL", "SALDOCONTABIL"}) sql(QString("DELETE FROM %1").arg(t));
        c.prepara();
        const EfetivacaoDoLote r = EfetivaLote({"01", "001", "L"});
        EXPECT_EQ(r.desfecho, c.desfecho);
        EXPECT_EQ(r.avisos.textos(), c.textos);
    }

    // A failure comes back as the standard box's text, the batch left open.
    for (const char* t : {"LOTEDETALHE", "LOTECONTABIL", "SALDOCONTABIL"}) sql(QString("DELETE FROM %1").arg(t));
    lancado("L");
    // The balance table was just emptied, so posting has to insert rows, and the first insert
    // raises this error.
    gatilho("CREATE TRIGGER FALHA_SALDO BEFORE INSERT ON SALDOCONTABIL BEGIN SELECT RAISE(ABORT, 'falha provocada'); "
            "END");
    const EfetivacaoDoLote falha = EfetivaLote({"01", "001", "L"});
    EXPECT_EQ(falha.desfecho, DesfechoLote::Falhou);
    EXPECT_TRUE(falha.avisos.falhou());
    // A fatal check, because the lines below read the first text.
    ASSERT_EQ(falha.avisos.textos().size(), 1);
    EXPECT_TRUE(falha.avisos.textos()[0].startsWith("Error #")) << falha.avisos.textos()[0].toStdString();
    EXPECT_TRUE(falha.avisos.textos()[0].contains("falha provocada"));
    // The header still says N, so the failed posting did not leave the batch marked as done.
    EXPECT_EQ(um("SELECT PROCESSADO FROM LOTECONTABIL"), "N");
    // The run below posts batch A and would otherwise hit the same error.
    gatilho("DROP TRIGGER FALHA_SALDO");

    // A run: the busy lock, then the check's refusal that stops it.
    bloqueadoPorBia();
    ResultadoEfetivacao run = EfetivaLotes({"01", "001", "L"}, false);
    EXPECT_TRUE(run.ocupado);
    EXPECT_EQ(run.avisos.textos(), QStringList{Ocupado});
    // The lock of BIA has to go, or the next run would be refused as busy as well.
    sql("DELETE FROM DOCBLOQUEIO");
    // Batch L is still open after the failure; removing it leaves only A and B for the run to
    // meet.
    sql("DELETE FROM LOTEDETALHE");
    sql("DELETE FROM LOTECONTABIL");
    lancado("A");
    lancado("B", "10", "9");
    // With true the run goes on past the batch it was given: A is posted, then B, 10 against 9,
    // stops it.
    run = EfetivaLotes({"01", "001", "A"}, true);
    EXPECT_EQ(run.efetivados, QStringList{"A"});
    EXPECT_EQ(run.loteInterrompido, "B");
    // Two texts, as many as the batch check alone gives for the same difference.
    EXPECT_EQ(run.avisos.textos().size(), 2);
    EXPECT_FALSE(run.avisos.falhou());
    // The lock is released although the run stopped half-way.
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
}

TEST_F(DesfechosTest, UndoOfAnEffectuationAndItsQuestion) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        // Left empty when there is nobody to ask, which the undo takes as a no.
        ConfirmaDesfaz confirma;
        DesfechoDesfaz desfecho;
        QStringList textos;
    };
    const QString pergunta = PerguntaLotesEncerrados(Mai.addMonths(1));
    QStringList perguntas;
    const auto responde = [&](bool sim) {
        // The answer is copied because the parameter ends when responde returns, while this
        // callback is called later; the list of questions outlives it and can be held by
        // reference.
        return [&perguntas, sim](const QString& p) {
            perguntas << p;
            return sim;
        };
    };
    const auto movimentoEmJunho = [&] {
        // The batch has no line on this account, yet the row raises the question: movement
        // anywhere in the plan's next month counts.
        sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '9110000001', ?, 0, 1, 0)", {Mai.addMonths(1)});
    };
    const std::vector<Caso> casos{
        {"undone", [] {}, {}, DesfechoDesfaz::Desfeito, {MsgExcluirEquivalentes}},
        {"not effectuated", [&] { sql("UPDATE LOTECONTABIL SET PROCESSADO = 'N'"); }, {}, DesfechoDesfaz::Recusado, {MsgLoteNaoEfetivado}},
        {"deleted by another station", [&] { sql("DELETE FROM LOTEDETALHE"); sql("DELETE FROM LOTECONTABIL"); }, {}, DesfechoDesfaz::Recusado, {MsgLoteNaoCadastrado}},
        {"busy", [&] { bloqueadoPorBia(); }, {}, DesfechoDesfaz::Ocupado, {Ocupado}},
        {"June has movement, nobody to ask: no", movimentoEmJunho, {}, DesfechoDesfaz::Recusado, {MsgPeriodoJaFechado}},
        {"June has movement, the caller says no", movimentoEmJunho, responde(false), DesfechoDesfaz::Recusado, {MsgPeriodoJaFechado}},
        {"June has movement, the caller says yes", movimentoEmJunho, responde(true), DesfechoDesfaz::Desfeito, {MsgExcluirEquivalentes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lock left by the busy case must go as well, or the effectuation that sets up the
        // next case would be refused.
        for (const char* t : {"LOTEDETALHE", "LOTECONTABIL", "SALDOCONTABIL", "DOCBLOQUEIO"})
            sql(QString("DELETE FROM %1").arg(t));
        lancado("L");
        // Each case starts from a posted batch; if posting fails there is nothing to undo and the
        // test stops here.
        ASSERT_EQ(EfetivaLotes({"01", "001", "L"}, false).efetivados, QStringList{"L"});
        c.prepara();
        perguntas.clear();
        const ResultadoDesfazEfetivacao r = DesfazEfetivacao({"01", "001", "L"}, c.confirma);
        EXPECT_EQ(r.desfecho, c.desfecho);
        EXPECT_EQ(r.avisos.textos(), c.textos);
        // A given callback is asked exactly once, and without one no question is recorded.
        EXPECT_EQ(perguntas, c.confirma ? QStringList{pergunta} : QStringList{});
    }
}

TEST_F(DesfechosTest, PeriodClosingAndReopening) {
    sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO')");
    sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL) VALUES ('01', ?)", {Mai});
    struct Caso {
        const char* nome;
        std::function<ResultadoFechamento()> roda;
        DesfechoFechamento desfecho;
        QStringList textos;
    };
    // The order counts: the month is closed by the third case, and the last two work on the closed
    // month. Calling DesfazFechamento without a callback goes ahead, unlike the undo of a batch,
    // where nobody to ask means no.
    const std::vector<Caso> casos{
        {"an open batch in the month", [&] { lancado("L"); return FechaPeriodo("01", Mai); }, DesfechoFechamento::LotesAbertos, {}},
        {"busy", [&] { bloqueadoPorBia(); return FechaPeriodo("01", Mai); }, DesfechoFechamento::Ocupado, {MsgProcessoEmUso}},
        {"closed", [&] { return FechaPeriodo("01", Mai); }, DesfechoFechamento::Concluido, {}},
        {"reopening declined", [&] { return DesfazFechamento("01", Mai.addMonths(1), [] { return false; }); }, DesfechoFechamento::Cancelado, {}},
        {"reopened", [&] { return DesfazFechamento("01", Mai.addMonths(1)); }, DesfechoFechamento::Concluido, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Batches and locks are cleared, but PARAMCONTABIL is left alone, so the open month
        // carries over from case to case.
        for (const char* t : {"LOTEDETALHE", "LOTECONTABIL", "DOCBLOQUEIO"}) sql(QString("DELETE FROM %1").arg(t));
        const ResultadoFechamento r = c.roda();
        EXPECT_EQ(r.desfecho, c.desfecho);
        EXPECT_EQ(r.avisos.textos(), c.textos);
    }
    // Closing May and reopening it bring the open month back to where it began, May 2025.
    EXPECT_EQ(um("SELECT TO_CHAR(MESATUAL, 'YYYYMM') FROM PARAMCONTABIL"), "202505");
}

TEST_F(DesfechosTest, AnnualClosingBatch) {
    // The balance is put in December, the last month of the year 2024 that the batch closes.
    const QDate dez(2024, 12, 1);
    // The result account needs its CONTARESULTADO, here 2410000001, as the counterpart that the
    // closing works with.
    sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CONTARESULTADO) VALUES "
        "('01', '001', '3110000001', 'RECEITA', '5', '2410000001')");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        DesfechoEncerramento desfecho;
        QStringList textos;
    };
    const std::vector<Caso> casos{
        {"nothing to close", [] {}, DesfechoEncerramento::SemRegistros, {MsgSemRegistrosEncerramento}},
        {"generated", [&] { sql("INSERT INTO SALDOCONTABIL VALUES ('01', '001', '3110000001', ?, -10, 0, 0)", {dez}); }, DesfechoEncerramento::Gerado, {}},
        {"generated already", [] {}, DesfechoEncerramento::Existente, {MsgLoteEncerramentoGerado}},
    };
    // Nothing is cleared between cases: the balance of -10 added by the second makes the batch
    // that the third finds already there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const ResultadoEncerramento r = GeraLoteEncerramento("01", "001", "2024");
        EXPECT_EQ(r.desfecho, c.desfecho);
        EXPECT_EQ(r.avisos.textos(), c.textos);
    }
}

// The calendar's failure is handed back as one the program goes on after.
TEST_F(DesfechosTest, ACalendarThatCannotBeWrittenIsAFailureThatDoesNotEndTheProgram) {
    sql("DROP TABLE CALECONTABIL");
    const Avisos a = calendario::atualizaAte({2025, 6, 1});
    ASSERT_TRUE(a.falhou());
    ASSERT_EQ(a.itens().size(), 1u);
    // False here means that the caller may carry on after the failure.
    EXPECT_FALSE(a.itens()[0].encerra);
    EXPECT_TRUE(a.textos()[0].startsWith("Error #"));
}

// The shared lookups and the accounting routines they serve: a failed read
// answers the failure value and the standard box's text with its extra line,
// whether the program ends after it, and shows nothing.
TEST_F(DesfechosTest, LookupsAndAccountingRoutinesAnswerTheirFailure) {
    // Each case takes its table away, calls one lookup and checks the failure value, the text and
    // whether the program ends. An empty linha leaves the extra line unchecked.
    struct Caso {
        const char* nome;
        const char* tabela; // taken away before the call
        // The call: whether it gave its failure value, and what it has to say.
        std::function<std::pair<bool, Avisos>()> chama;
        QString linha;
        bool encerra;
    };
    // Works for every answer whose value is optional: a missing value is the sign of failure.
    const auto lida = [](const auto& r) { return std::pair<bool, Avisos>{!r.valor.has_value(), r.avisos}; };
    // These answers have a failure value of their own, so a failed read is not mistaken for a
    // plain no.
    const auto resposta = [](const RespostaLida& r) { return std::pair<bool, Avisos>{r.valor == Resposta::Falha, r.avisos}; };
    const std::vector<Caso> casos{
        {"account name", "PlanoDetalhe", [&] { return lida(ObtemDescricaoConta("01", "001", "1110000001")); },
         u("Erro na obtenção da Empresa/Plano/Conta Contábil: 01/001/1110000001"), false},
        {"grade length", "PlanoDetalhe",
         [&] {
             // This lookup returns a bare number, and a length of zero stands for failure.
             const ComAvisos<int> r = ObtemTamanhoGrau("001", "1");
             return std::pair<bool, Avisos>{r.valor == 0, r.avisos};
         },
         u("Erro obtendo nível 1 do plano de contas: "), false},
        {"company's chart", "PARAMCONTABIL", [&] { return lida(ObtemPlanoAtual()); },
         u("Erro na obtenção do Plano de Contas padrão"), true},
        {"open month: the server clock stands in", "PARAMCONTABIL",
         [&] {
             // The fallback is a real date, so failure shows only in the notices; it must also
             // differ from SemFechamentoRegistrado, the value for a company without a closing.
             const ComAvisos<QDateTime> r = ObtemMesAtualContabil("01");
             return std::pair<bool, Avisos>{r.valor.isValid() && r.valor != SemFechamentoRegistrado, r.avisos};
         },
         u("Erro obtendo data de encerramento contábil da Empresa: 01"), true},
        {"module closing date", "PARAMCONTABIL", [&] { return lida(ObtemDataFechamento("01", "CP")); },
         u("Erro obtendo data de fechamento contábil"), false},
        {"payables date", "CTBALCON",
         [&] { return resposta(ValidaDataContabilPagar("15012025", " ", "NF")); },
         u("Erro verificando data contábil do Contas a Pagar"), false},
        {"latest receivables date", "CTBALCON", [&] { return lida(ObtemDataContabilReceber("01")); },
         u("Erro obtendo data contábil do Contas a Receber"), false},
        {"bank", "Banco", [&] { return resposta(ExisteBanco("01", "001")); },
         u("Erro na Verificação da Empresa/Banco: 01/001"), false},
        {"application's closing", "GRLAAPLC", [&] { return lida(LeEncerramentoAplicacao("APL")); },
         u("Erro na verificação do encerramento da Aplicação: APL"), false},
        {"quotation", "GRLACOTA",
         [&] { return lida(ConverteMoeda("R$", "US$", Money::fromInteger(10), std::nullopt)); },
         u("Erro na obtenção da cotação da moeda: R$"), false},
        {"advance account", "ContaPadrao", [&] { return lida(ObtemContaAdiantamentoCFT("01", "F", "00001")); },
         u("Erro obtendo a Conta Bancária padrão da Empresa"), false},
        {"operation log", "LOGCONTABIL",
         [&] { return std::pair<bool, Avisos>{true, GravaLogContabil("4", "EXCLUSAO", "X")}; }, QString(), false},
        {"process lock", "DOCBLOQUEIO",
         [&] {
             Avisos a;
             // The return value says busy when the lock cannot be written, so a caller that tests
             // only this value does not go ahead without a lock.
             const bool ocupado = BloqueiaProcesso("01", ProcessoSaldoContabil, ParametroEfetivacao, a);
             return std::pair<bool, Avisos>{ocupado, a};
         },
         QString(), false},
    };
    // Tables stay renamed until the test ends, and several cases share one, such as the three on
    // PARAMCONTABIL; a second rename would fail because the table is already gone.
    QStringList fora;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Renamed rather than dropped: a server's views keep their tables.
        if (!fora.contains(c.tabela)) sql(QString("ALTER TABLE %1 RENAME TO %1_FORA").arg(c.tabela));
        fora << c.tabela;
        const auto [falhou, avisos] = c.chama();
        EXPECT_TRUE(falhou);
        // A fatal check, since the first notice is read below.
        ASSERT_EQ(avisos.itens().size(), 1u);
        EXPECT_TRUE(avisos.falhou());
        EXPECT_EQ(avisos.itens()[0].encerra, c.encerra);
        const QString texto = avisos.textos().value(0);
        EXPECT_TRUE(texto.startsWith("Error #")) << texto.toStdString();
        if (!c.linha.isEmpty()) {
            // The extra line closes the text between two spaces and a space with a carriage
            // return, as in "  Erro na Verificação da Empresa/Banco: 01/001 \r".
            EXPECT_TRUE(texto.endsWith("  " + c.linha + " \r")) << texto.toStdString();
        }
    }
}

// The routines of the batch lines, the batch deletion, the pending-entry
// import, the posting and the journal-book register that call those lookups
// or the log: what they heard comes back in their own answer, in order, and
// nothing is shown.
TEST_F(DesfechosTest, RoutinesPassOnWhatTheirLookupsSaid) {
    struct Caso {
        const char* nome;
        const char* preparo; // run before the call
        std::function<Avisos()> chama;
    };
    // A trigger rather than a renamed table: the log can still be read, and only writing to it
    // fails.
    const auto falhaLog = "CREATE TRIGGER SEM_LOG BEFORE INSERT ON LOGCONTABIL BEGIN SELECT RAISE(ABORT, 'x'); END";
    const std::vector<Caso> casos{
        {"entry date of a line", "ALTER TABLE PARAMCONTABIL RENAME TO PARAMCONTABIL_FORA",
         [] {
             CamposLancamento c;
             c.dataLancamento = "12052025";
             // The check puts what its lookup said into the fields it was given, so the notices
             // are read from c.
             VerificacaoLancamento({"01", "001", "L"}).dataLancamento(c);
             return c.avisos;
         }},
        {"posting window's dates", "ALTER TABLE PARAMCONTABIL RENAME TO PARAMCONTABIL_FORA",
         [] { return UltimasDatasContabilizacao("01", "001", "").avisos; }},
        {"posted amount in the plan's currency", "ALTER TABLE GRLACOTA RENAME TO GRLACOTA_FORA",
         [] {
             EstadoContabilizacao e;
             e.moedaPlano = "R$";
             // The refusal arrives as an exception, which leaves no return value, so the notices
             // are read from the state passed in.
             EXPECT_THROW(ValorNoPlano(e, "US$", Money::fromInteger(10), "20250512", "X"), RecusaContabilizacao);
             return e.avisos;
         }},
        {"imported line's standard history", "ALTER TABLE Documento RENAME TO Documento_FORA",
         [] {
             PedidoImportacao p;
             p.selecao.empresa = "01";
             // Only with the standard history switched on does the composition need the Documento
             // table.
             p.historico.historicoPadrao = true;
             Avisos a;
             ComposicaoHistoricoImportacao(p, {"NF", "1", {}, {}}, a);
             return a;
         }},
        {"attachment folder", "ALTER TABLE PARAMIMPEMAIL RENAME TO PARAMIMPEMAIL_FORA",
         [] { return mail::ObtemPastaEmail("1").avisos; }},
        // The log refused from here on.
        {"imported batch's deletion", falhaLog,
         [this] {
             lote("L", "N");
             // This row is what links batch L to an import; the batch itself has no lines.
             sql("INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE, "
                 "NRO_LANC_CONTABIL) VALUES ('01', '001', 'L', '01', 'MATRIZ', '1')");
             const ComAvisos<ExclusaoLote::Resultado> r = ExclusaoLote::exclui({"01", "001", "L"}, "L", "0", "0");
             // The answer names the unwritten log as its own result, apart from the database text
             // in the notices.
             EXPECT_EQ(r.valor, ExclusaoLote::Resultado::LogNaoGravado);
             return r.avisos;
         }},
        {"journal-book rows' deletion", falhaLog,
         [] {
             const ExclusaoDiario e = ExcluiDiarioRegistrado({"01", "001", "A", "Z", Mai, Dia});
             EXPECT_FALSE(e.logGravado);
             return e.avisos;
         }},
    };
    bool logRecusado = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Renames run as ordinary statements; the trigger is created once and stays for the
        // remaining cases, as a second one of the same name would be rejected.
        if (QString(c.preparo).startsWith("ALTER")) sql(c.preparo);
        else if (!logRecusado) gatilho(c.preparo);
        // This compares pointers, not text, which holds because the cases copy the very pointer
        // stored in falhaLog.
        logRecusado = logRecusado || c.preparo == falhaLog;
        const Avisos a = c.chama();
        EXPECT_TRUE(a.falhou());
        // Exactly one notice: the routine neither loses what the lookup said nor adds it twice.
        EXPECT_EQ(a.itens().size(), 1u);
        // The next case starts with the table back.
        if (const QString p = c.preparo; p.startsWith("ALTER"))
            sql(QString("ALTER TABLE %1_FORA RENAME TO %1").arg(p.section(' ', 2, 2)));
    }
}

// What is no failure comes back as it is: a value, and a warning where the
// window used to show one.
TEST_F(DesfechosTest, LookupsAnswerTheirValueAndTheirWarning) {
    // The fixture's own data has to hold this account, since the test inserts nothing.
    const DescricaoLida conta = ObtemDescricaoConta("01", "001", "1110000001");
    ASSERT_TRUE(conta.valor.has_value());
    EXPECT_TRUE(conta.avisos.vazio());
    const ComAvisos<QDateTime> mes = ObtemMesAtualContabil("01");
    EXPECT_TRUE(mes.avisos.vazio());
    EXPECT_EQ(ObtemDataFechamento("01", "CP").valor.has_value(), true);

    const DescricaoLida adiantamento = ObtemContaAdiantamentoCFT("01", "F", "00001");
    // The value is present but empty: no account is set up. A failed read would give no value at
    // all, and an empty optional does not equal an empty string.
    EXPECT_EQ(adiantamento.valor, QString());
    // The missing set-up is reported as a warning, so the notices hold a text without counting as
    // a failure.
    EXPECT_FALSE(adiantamento.avisos.falhou());
    EXPECT_EQ(adiantamento.avisos.textos(),
              QStringList{u("Agência padrão de adiantamento não foi cadastrada, verifique e corrija.")});
}

} // namespace
