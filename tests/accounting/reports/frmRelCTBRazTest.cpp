// The ledger's criteria window: its checks in their order with their messages,
// and the run around the print: a cancelled dialog or a refused orientation
// prints nothing, a run prints one document and gives the buttons back.
#include "accounting/reports/frmRelCTBRaz.h"

#include "accounting/reports/JanelaRelatorioFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace zeko::accounting {
namespace {

// Adds one account and one debit of 100 dated 05/12/2024, so a run over the valid criteria has
// exactly one entry to print.
class RelRazao : public test::JanelaRelatorio<frmRelCTBRaz> {
public:
    void SetUp() override {
        // The base goes first, since the inserts need the database it prepares.
        JanelaRelatorio::SetUp();
        executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES "
                    "('01', '001', '1101000001', 'CAIXA', '5')",
                    "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                    "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'L1', '00001', '1101000001', "
                    "'2024-12-05 00:00:00', 100, 'D')"});
    }

    // Criteria that pass every check.
    void completos() {
        c("txtCódigoPlano")->setText("001");
        // The period runs from 01/12/2024 to 31/01/2025 and holds the entry inserted above; moving
        // either end past 05/12/2024 would leave the printing test without its line.
        c("txtInicial")->setText("01122024");
        c("txtFinal")->setText("31012025");
        c<QRadioButton>("OptSaldo(0)")->setChecked(true);
        c<QRadioButton>("OptTipo(0)")->setChecked(true);
        c<QRadioButton>("OptMovimento(0)")->setChecked(true);
    }
};

TEST_F(RelRazao, CriteriaChecksInTheirOrder) {
    // Grade 5 appears twice on purpose: it is refused in the synthetic form and ignored in the
    // analytic one, so the grade is checked only where it is used. The inverted dates use six
    // digits: 301124 is read as 30/11/2024, one day before the start.
    const struct Caso {
        const char* nome;
        std::function<void(RelRazao&)> muda;
        const char* mensagem;
    } casos[] = {
        {"nada escolhido", [](RelRazao& t) { t.janela_->limpar(); }, "Código inválido, não pode estar em branco."},
        {"plano de outra empresa", [](RelRazao& t) { t.c("txtCódigoPlano")->setText("002"); },
         "Plano de Contas não cadastrado. Verifique e corrija."},
        {"contas invertidas",
         [](RelRazao& t) {
             t.c("txtContaInicial")->setText("2");
             t.c("txtContaFinal")->setText("1");
         },
         "Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"},
        {"data inicial em branco", [](RelRazao& t) { t.c("txtInicial")->clear(); },
         "Data inválida, não pode estar em branco"},
        {"data inicial impossível", [](RelRazao& t) { t.c("txtInicial")->setText("31022024"); },
         "Data inválida, formato incorreto"},
        {"datas invertidas", [](RelRazao& t) { t.c("txtFinal")->setText("301124"); },
         "Data final deve ser maior ou igual a data inicial"},
        {"sem saldo", [](RelRazao& t) { t.c<QRadioButton>("OptSaldo(0)")->group()->setExclusive(false), t.c<QRadioButton>("OptSaldo(0)")->setChecked(false); },
         "Opção inválida, escolha uma das opções de impressão"},
        {"sem forma", [](RelRazao& t) { t.c<QRadioButton>("OptTipo(0)")->group()->setExclusive(false), t.c<QRadioButton>("OptTipo(0)")->setChecked(false); },
         "Não foi escolhida nenhuma opção de Impressão"},
        {"sem opção de contas", [](RelRazao& t) { t.c<QRadioButton>("OptMovimento(0)")->group()->setExclusive(false), t.c<QRadioButton>("OptMovimento(0)")->setChecked(false); },
         "Não foi escolhida nenhuma opção de Contas"},
        {"grau 5 no sintético",
         [](RelRazao& t) {
             // Checking another button of an exclusive group unchecks the first, so here the group
             // needs no release.
             t.c<QRadioButton>("OptTipo(1)")->setChecked(true);
             t.c("txtGrauInicial")->setText("5");
         },
         "Grau inicial inválido, informe número entre 1 e 4."},
        {"grau 0 no sintético",
         [](RelRazao& t) {
             // Zero and five are the values just outside the accepted range of 1 to 4, so the two
             // rows pin both limits.
             t.c<QRadioButton>("OptTipo(1)")->setChecked(true);
             t.c("txtGrauInicial")->setText("0");
         },
         "Grau inicial inválido, informe número entre 1 e 4."},
        {"grau 5 no analítico é ignorado", [](RelRazao& t) { t.c("txtGrauInicial")->setText("5"); }, nullptr},
        {"página não numérica", [](RelRazao& t) { t.c("TxtNumeroPagina")->setText("A1"); }, "Numero de pagina inválido."},
        {"tudo certo", [](RelRazao&) {}, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        janela_ = std::make_unique<frmRelCTBRaz>();
        completos();
        k.muda(*this);
        // Empties the list of messages before the check, so that it is compared with this row's
        // message alone.
        textos();
        EXPECT_EQ(janela_->ValidaParametrosRazao(), k.mensagem == nullptr);
        EXPECT_EQ(textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    }
}

// The check does more than accept: it writes the normal form back into the fields. Here 011224
// becomes 01122024, page 7 becomes 00007 and an empty account becomes ten blanks.
TEST_F(RelRazao, FieldsAreRewrittenByTheirChecks) {
    completos();
    c("txtInicial")->setText("011224");
    c("TxtNumeroPagina")->setText("7");
    ASSERT_TRUE(janela_->ValidaParametrosRazao());
    // The slashes are taken out so that the comparison rests on the digits, whether or not the
    // field shows separators.
    EXPECT_EQ(c("txtInicial")->text().remove('/'), "01122024");
    EXPECT_EQ(c("TxtNumeroPagina")->text(), "00007");
    EXPECT_EQ(c("txtContaInicial")->text(), QString(10, ' '));
    c("TxtNumeroPagina")->setText("0");
    // This second check reads fields the first one already rewrote, so it also shows that the
    // window accepts its own output: the full date and the blank account pass again.
    ASSERT_TRUE(janela_->ValidaParametrosRazao());
    EXPECT_EQ(c("TxtNumeroPagina")->text(), "00001");
    const CriteriosRazao cr = janela_->criterios();
    EXPECT_EQ(cr.inicio, QDate(2024, 12, 1));
    EXPECT_EQ(cr.fim, QDate(2025, 1, 31));
}

TEST_F(RelRazao, CancelledDialogOrRefusedOrientationPrintsNothing) {
    completos();
    // Answers are queued before the run, because the dialog asks for one while imprimir() is still
    // executing. False stands for a cancelled dialog.
    dialogos_.printAnswers.enqueue(false);
    janela_->imprimir();
    EXPECT_TRUE(impressoras_.finished.empty());
    EXPECT_TRUE(c<QPushButton>("cmdLimpar")->isEnabled());

    // A landscape printer for this portrait report: the user says No.
    opcoes_.defineOrientacao(print::Orientation::Landscape);
    dialogos_.printAnswers.enqueue(true);
    // The dialog is accepted this time, so the run goes on to the orientation question and this No
    // stops it there.
    msgs_.answers.enqueue(ui::MsgResult::No);
    janela_->imprimir();
    // The one text is that question; the cancelled dialog before it showed none, or the count
    // would be higher.
    EXPECT_EQ(textos().size(), 1);
    EXPECT_TRUE(impressoras_.finished.empty());
    EXPECT_TRUE(c<QPushButton>("cmdImprimir")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("cmdFim")->isEnabled());
}

TEST_F(RelRazao, ARunPrintsOneDocumentNumberedFromItsField) {
    completos();
    // The field holds 00010 but the page line ends in 10: the leading zeros belong to the field
    // and are not printed.
    c("TxtNumeroPagina")->setText("00010");
    dialogos_.printAnswers.enqueue(true);
    janela_->imprimir();
    EXPECT_EQ(textos(), QStringList{});
    ASSERT_EQ(impressoras_.finished.size(), 1u);
    const QStringList& linhas = impressoras_.finished[0];
    ASSERT_GE(linhas.size(), 3);
    // The document is read back after the font went back to 8: columns shift, texts stay.
    EXPECT_TRUE(linhas[0].contains("FOLHA :") && linhas[0].endsWith(" 10")) << linhas[0].toStdString();
    // The entry stored as 2024-12-05 is printed day first, which shows that the row inserted in
    // SetUp reached the paper.
    EXPECT_TRUE(linhas.join('\n').contains("05/12/2024"));
    EXPECT_FALSE(janela_->findChild<QPushButton*>("cmdImprimir")->isEnabled() == false);

    // Nothing qualifies: no document at all.
    c("txtContaInicial")->setText("5");
    // The range from 5 to 6 leaves out account 1101000001, which starts with 1. The dialog is
    // still accepted, so it is the lack of accounts that stops the document.
    c("txtContaFinal")->setText("6");
    dialogos_.printAnswers.enqueue(true);
    janela_->imprimir();
    // Still one: the list keeps the document of the first run, and the second added nothing.
    EXPECT_EQ(impressoras_.finished.size(), 1u);
}

} // namespace
} // namespace zeko::accounting
