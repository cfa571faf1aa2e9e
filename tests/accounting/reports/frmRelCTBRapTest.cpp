// The ledger by parameters' window: its checks in their order, the grouping's
// label, width and range end, and "&Limpar".
#include "accounting/reports/frmRelCTBRap.h"

#include "accounting/reports/JanelaRelatorioFixture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <functional>

namespace zeko::accounting {
namespace {

// Fills what the check requires here: the plan, the period from 01/01/2024 to 31/01/2024 typed as
// eight digits, and a print option.
class RelRap : public test::JanelaRelatorio<frmRelCTBRap> {
public:
    void completos() {
        c("txtCódigoPlano")->setText("001");
        c("txtInicial")->setText("01012024");
        c("txtFinal")->setText("31012024");
        c<QRadioButton>("OptTipo(1)")->setChecked(true);
    }
};

TEST_F(RelRap, CriteriaChecksInTheirOrder) {
    // The inverted dates are chosen with care: 01122023 is greater than 01012024 as text but
    // earlier as a date, so the row passes only if the window compares real dates.
    const struct Caso {
        const char* nome;
        std::function<void(RelRap&)> muda;
        const char* mensagem;
    } casos[] = {
        {"plano em branco", [](RelRap& t) { t.c("txtCódigoPlano")->clear(); },
         "Código inválido, não pode estar em branco."},
        {"aplicações invertidas",
         [](RelRap& t) {
             t.c("txtLoteInicial")->setText("B");
             t.c("txtLoteFinal")->setText("A");
         },
         "Aplicação inicial não pode ser maior que o Aplicação final"},
        {"contas invertidas",
         [](RelRap& t) {
             t.c("txtContaInicial")->setText("2");
             t.c("txtContaFinal")->setText("1");
         },
         "Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"},
        {"data inicial em branco", [](RelRap& t) { t.c("txtInicial")->clear(); },
         "Data inválida, não pode estar em branco"},
        {"datas invertidas", [](RelRap& t) { t.c("txtFinal")->setText("01122023"); },
         "Data final deve ser maior ou igual a data inicial"},
        {"sem opção",
         [](RelRap& t) {
             // The group must stop being exclusive before its checked button can be cleared; Qt
             // ignores the call otherwise.
             t.c<QRadioButton>("OptTipo(1)")->group()->setExclusive(false);
             t.c<QRadioButton>("OptTipo(1)")->setChecked(false);
         },
         "Não foi escolhida nenhuma opção de impressão"},
        {"tudo certo", [](RelRap&) {}, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        janela_ = std::make_unique<frmRelCTBRap>();
        completos();
        // The change comes after the valid values, which would otherwise overwrite it.
        k.muda(*this);
        textos();
        EXPECT_EQ(janela_->ValidaParametrosRap(), k.mensagem == nullptr);
        EXPECT_EQ(textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    }
}

TEST_F(RelRap, GroupingSetsLabelWidthAndRangeEndAndClearRestores) {
    // Typed before the grouping changes, to show that the change rewrites the end of the range and
    // leaves its start.
    c("txtLoteInicial")->setText("01");
    // A click, not setChecked, because Qt emits clicked() only for the former, and a handler tied
    // to that signal would not run otherwise.
    c<QRadioButton>("OptTipoRel(4)")->click();
    EXPECT_EQ(c<QLabel>("lblTipoRel")->text(), "Empresa");
    EXPECT_EQ(c("txtLoteFinal")->text(), "ZZ");
    EXPECT_EQ(c("txtLoteFinal")->maxLength(), 2);
    EXPECT_EQ(c("txtLoteInicial")->text(), "01") << "the range start stays";
    janela_->limpar();
    EXPECT_EQ(c<QLabel>("lblTipoRel")->text(), QString::fromUtf8("Aplicação"));
    // QLineEdit cuts a text longer than its maximum length, so the long end can come back only if
    // clearing widens the field from 2 before it writes the text.
    EXPECT_EQ(c("txtLoteFinal")->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_TRUE(c<QRadioButton>("OptTipo(2)")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("OptTipoRel(2)")->isChecked());
}

} // namespace
} // namespace zeko::accounting
