// The printed auxiliary ledger's window: its checks in their order, the
// "Como" number that disables the final number, and "&Limpar" that restores
// every field, the final number enabled again.
#include "accounting/reports/frmRelCTBRau.h"

#include "accounting/reports/JanelaRelatorioFixture.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <functional>

namespace zeko::accounting {
namespace {

// The plan is the only value to fill: the ranges the window opens with already pass, as the "tudo
// certo" row shows.
class RelRau : public test::JanelaRelatorio<frmRelCTBRau> {
public:
    void completos() { c("txtCódigoPlano")->setText("001"); }
};

TEST_F(RelRau, CriteriaChecksInTheirOrder) {
    // Builds the change for a range case: it writes both ends. The inner function copies the four
    // pointers, since it is called long after this one has returned; they point to string
    // literals, which last as long as the program.
    auto par = [](const char* a, const char* va, const char* b, const char* vb) {
        return [=](RelRau& t) {
            t.c(a)->setText(QString::fromUtf8(va));
            t.c(b)->setText(QString::fromUtf8(vb));
        };
    };
    // Companies 9 to 1 are accepted while the two company types differ, and refused once the types
    // are equal: the code is compared only within one type, as the second part of a joint key.
    const struct Caso {
        const char* nome;
        std::function<void(RelRau&)> muda;
        const char* mensagem;
    } casos[] = {
        {"plano em branco", [](RelRau& t) { t.c("txtCódigoPlano")->clear(); },
         "Código inválido, não pode estar em branco."},
        {"contas", par("txtContaInicial", "2", "txtContaFinal", "1"),
         "Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"},
        {"data impossível", [](RelRau& t) { t.c("txtInicial")->setText("31022024"); }, "Data inválida, formato incorreto"},
        {"datas invertidas", par("txtInicial", "01022024", "txtFinal", "01012024"),
         "Data final deve ser maior ou igual a data inicial"},
        {"aplicações", par("txtAplicacaoInicial", "B", "txtAplicacaoFinal", "A"),
         "Aplicação inicial maior que a Aplicação final"},
        {"tipos", par("txtTipoEmpresaInicial", "T", "txtTipoEmpresaFinal", "C"),
         "Tipo de Empresa inicial deve ser menor ou igual ao final."},
        {"empresas", par("txtCódigoEmpresaInicial", "9", "txtCódigoEmpresaFinal", "1"), nullptr},
        {"empresas do mesmo tipo",
         [](RelRau& t) {
             // The initial type is left as the window sets it, C, so writing C here makes both
             // types equal and the company codes decide.
             t.c("txtTipoEmpresaFinal")->setText("C");
             t.c("txtCódigoEmpresaInicial")->setText("9");
             t.c("txtCódigoEmpresaFinal")->setText("1");
         },
         "Empresa inicial deve ser menor ou igual ao final."},
        {"documentos", par("txtDocumentoInicial", "B", "txtDocumentoFinal", "A"),
         "Documento inicial maior que o Documento final"},
        {"números", par("txtNumeroInicial", "2", "txtNumeroFinal", "1"), "Número inicial maior que a Número final"},
        {"números com Como",
         [](RelRau& t) {
             // With this option the initial number is a pattern, not the start of a range, so 2%
             // against 1 is no inversion and the same pair that failed above passes.
             t.c<QRadioButton>("OptEntre(1)")->setChecked(true);
             t.c("txtNumeroInicial")->setText("2%");
             t.c("txtNumeroFinal")->setText("1");
         },
         nullptr},
        {"origens", par("txtOrigemInicial", "B", "txtOrigemFinal", "A"),
         "Código de Origem inicial maior que Código de Origem final"},
        {"tudo certo", [](RelRau&) {}, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        janela_ = std::make_unique<frmRelCTBRau>();
        completos();
        k.muda(*this);
        textos();
        EXPECT_EQ(janela_->ValidaParametrosRau(), k.mensagem == nullptr);
        EXPECT_EQ(textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    }
}

TEST_F(RelRau, ComoPatternAndClear) {
    completos();
    c<QRadioButton>("OptEntre(1)")->setChecked(true);
    c("txtNumeroInicial")->setText("10_%");
    ASSERT_TRUE(janela_->ValidaParametrosRau());
    // Taken after the check has passed and kept as a copy, so the clearing further down does not
    // touch it.
    const CriteriosRazaoAuxiliarImpresso cr = janela_->criterios().leitura;
    EXPECT_TRUE(cr.numeroComo);
    EXPECT_EQ(cr.numeroInicial, "10_%") << "bound as typed, without its filling blanks";
    // Type and company code are joined into one key: C with 00000 and T with 99999, from fields
    // this test never wrote.
    EXPECT_EQ(cr.partidaInicial, "C00000");
    EXPECT_EQ(cr.partidaFinal, "T99999");
    // Disabled by hand, so that the test proves clearing enables the field whatever disabled it.
    c("txtNumeroFinal")->setEnabled(false);
    c("txtDocumentoInicial")->setText("NF");
    janela_->limpar();
    EXPECT_TRUE(c("txtNumeroFinal")->isEnabled());
    EXPECT_EQ(c("txtNumeroInicial")->text(), "");
    EXPECT_EQ(c("txtDocumentoInicial")->text(), "");
    // Clearing leaves the starts empty and the end full of Z, which is the widest range, not an
    // empty one.
    EXPECT_EQ(c("txtNumeroFinal")->text(), "ZZZZZZZZZZ");
    EXPECT_TRUE(c<QRadioButton>("OptEntre(0)")->isChecked());
}

} // namespace
} // namespace zeko::accounting
