// The chart check's window: its checks in their order, the first page field
// rewritten, and a run numbered from it; nothing qualifying prints nothing.
#include "accounting/reports/frmRelCTBPla.h"

#include "accounting/reports/JanelaRelatorioFixture.h"
#include "support/TextoPdf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

namespace zeko::accounting {
namespace {

// Adds to the shared window fixture the one value its tests need before a check can pass: plan
// "001", which the check finds registered, while "002" is refused as not registered. The other
// fields keep what the window opens with, and the "tudo certo" case shows that those values are
// valid.
class RelPlano : public test::JanelaRelatorio<frmRelCTBPla> {
public:
    void completos() { c("txtCódigoPlano")->setText("001"); }
};

// Each row starts from criteria that pass and breaks one rule, so the message it expects belongs
// to that rule alone. A null message marks the row that must pass without showing anything.
TEST_F(RelPlano, CriteriaChecksInTheirOrder) {
    const struct Caso {
        const char* nome;
        std::function<void(RelPlano&)> muda;
        const char* mensagem;
    } casos[] = {
        {"plano em branco", [](RelPlano& t) { t.janela_->limpar(); }, "Código inválido, não pode estar em branco."},
        {"plano de outra empresa", [](RelPlano& t) { t.c("txtCódigoPlano")->setText("002"); },
         "Plano de Contas não cadastrado. Verifique e corrija."},
        {"sem opção",
         [](RelPlano& t) {
             // Qt does not let the checked button of an exclusive group be unchecked, so the group
             // is released first; without this the next call would do nothing and the case would
             // pass the check.
             t.c<QRadioButton>("OptTipo(0)")->group()->setExclusive(false);
             t.c<QRadioButton>("OptTipo(0)")->setChecked(false);
         },
         "Não foi escolhida nenhuma opção de impressão"},
        {"contas invertidas",
         [](RelPlano& t) {
             t.c("txtContaInicial")->setText("2");
             t.c("txtContaFinal")->setText("1");
         },
         "Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"},
        {"página com letras", [](RelPlano& t) { t.c("TxtNumeroPagina")->setText("A1"); }, "Numero de pagina inválido."},
        {"tudo certo", [](RelPlano&) {}, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new window for each row keeps one row's change, such as the released button group,
        // from reaching the next.
        janela_ = std::make_unique<frmRelCTBPla>();
        completos();
        k.muda(*this);
        // Called for its effect: messages shown while the fields were filled are dropped, so the
        // list compared below holds what the check itself showed.
        textos();
        EXPECT_EQ(janela_->ValidaParametrosPlano(), k.mensagem == nullptr);
        // Comparing the whole list also fails when a second message follows the expected one.
        EXPECT_EQ(textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    }
}

TEST_F(RelPlano, ARunNumberedFromItsFieldAndNothingWhenNoAccountQualifies) {
    db_.db().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                     "VALUES ('01', '001', '1', 'ATIVO', '1', 'N')");
    completos();
    // The order of the pairs matters: 0 is rewritten to 00001 first, then 7 to 00007, and that
    // last value stays in the field, so the run below starts at page 7.
    for (const auto& [digitado, gravado] : {std::pair{"0", "00001"}, std::pair{"7", "00007"}}) {
        c("TxtNumeroPagina")->setText(digitado);
        ASSERT_TRUE(janela_->ValidaParametrosPlano());
        EXPECT_EQ(c("TxtNumeroPagina")->text(), gravado);
    }
    const std::vector<QStringList> docs = executa();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].value(0).endsWith(" 7")) << docs[0].value(0).toStdString();
    EXPECT_TRUE(docs[0].join('\n').contains("ATIVO"));

    // The same window runs again with one more filter. The only account is left out, and the empty
    // result gives neither a document nor a message.
    c<QCheckBox>("OptAtributo(0)")->setChecked(true); // "Resultado": no account has it
    EXPECT_TRUE(executa().empty());
    EXPECT_EQ(textos(), QStringList{});
}

// The print options of a run into a PDF file.
class OpcoesPdf : public ui::OpcoesImpressao {
public:
    // Stands in for the options dialog: it accepts at once and hands back a choice that names the
    // file. The setters ignore what the run asks for, so the choice stays as built here.
    explicit OpcoesPdf(QString arquivo) { escolha_.pdfFile = std::move(arquivo); }
    bool mostra() override { return true; }
    ui::PrintChoice escolha() const override { return escolha_; }
    void defineCopias(int) override {}
    void defineOrientacao(print::Orientation) override {}

private:
    ui::PrintChoice escolha_;
};

// Printed into a real PDF file: a file that cannot be written is an error the
// run shows, and no file is left; one that can holds the report.
TEST_F(RelPlano, AFileThatCannotBeWrittenIsShownAsAnError) {
    db_.db().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, INATIVA) "
                     "VALUES ('01', '001', '1', 'ATIVO', '1', 'N')");
    completos();
    print::setPrinterProvider(nullptr);
    QTemporaryDir dir;
    // The failing path goes first and the same window then prints again, which also shows that a
    // failed run leaves it usable.
    for (const bool gravavel : {false, true}) {
        SCOPED_TRACE(gravavel);
        // The folders "nao/existe" are not made inside the temporary folder, so the file cannot be
        // created there.
        const QString pdf = dir.filePath(gravavel ? "plano.pdf" : "nao/existe/plano.pdf");
        OpcoesPdf opcoes(pdf);
        // The options object is registered by address and dies with this pass of the loop, so the
        // fixture's own is put back right after the run.
        ui::DefineTelaOptImp(&opcoes);
        textos();
        janela_->imprimir();
        ui::DefineTelaOptImp(&opcoes_);
        const QStringList mostrados = textos();
        EXPECT_FALSE(ui::TemImpressora());
        if (!gravavel) {
            ASSERT_EQ(mostrados.size(), 1) << mostrados.join('\n').toStdString();
            EXPECT_TRUE(mostrados[0].contains(QString::fromUtf8("Não foi possível criar o arquivo"))) << mostrados[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(pdf));
            continue;
        }
        EXPECT_EQ(mostrados, QStringList{});
        const test::TextoPdf t = test::LePdf(pdf);
        ASSERT_TRUE(t.lido) << t.erro.toStdString();
        EXPECT_GT(t.conta("ATIVO"), 0);
    }
}

} // namespace
} // namespace zeko::accounting
