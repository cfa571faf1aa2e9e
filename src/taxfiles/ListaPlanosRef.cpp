/*
 * Fills the chart list and runs the fields for a referential chart and a range of its accounts.
 * The text in the list becomes a code only through verifica(), which Enter and a choice both run
 * before the focus moves on. The account lookup uses the code last checked, not the text shown.
 * The range getters return the field texts as they stand, so the codes are padded only after
 * confereFaixa() has run.
 */
#include "taxfiles/ListaPlanosRef.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "taxfiles/PlanoReferencial.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace zeko::taxfiles {

void PreenchePlanosReferenciais(QComboBox* lista) {
    lista->addItems(PlanosReferenciais());
}

CamposPlanoRef::CamposPlanoRef(ui::FormBase* janela, QGridLayout* painel, int linha, std::function<void()> segue) {
    const ui::CamposMontados c = ui::MontaCampos(
        janela, painel, linha,
        {{.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 3},
         {.nome = "txtContaRefInicial", .rotulo = "Conta Contábil Ref.", .largura = 30, .dica = "Informe o Código da Conta Contábil referêncial Inicial. F2 - Consulta Contas no plano selecionado."},
         {.nome = "txtContaRefFinal", .rotulo = nullptr, .largura = 30, .dica = "Informe o Código da Conta Contábil referêncial Final. F2 - Consulta Contas no plano selecionado.", .coluna = 2}});
    proximaLinha_ = c.linha;
    txtPlanoRef = c.lista("txtPlanoRef");
    PreenchePlanosReferenciais(txtPlanoRef);
    txtContaRefInicial = c.texto("txtContaRefInicial");
    txtContaRefFinal = c.texto("txtContaRefFinal");
    // Captures `this`, so the object must stay at its address for as long as the window can raise
    // these events.
    auto verificaESegue = [this, segue = std::move(segue)] {
        if (!verifica()) return false;
        segue();
        return true;
    };
    QObject::connect(txtPlanoRef, &QComboBox::activated, txtPlanoRef, [verificaESegue](int) { verificaESegue(); });
    janela->aoEnter(txtPlanoRef, verificaESegue);
    for (QLineEdit* t : {txtContaRefInicial, txtContaRefFinal})
        janela->aoF2(t, [this, t] {
            // plano_ is read when F2 is pressed, so the lookup follows a chart changed since the
            // fields were laid.
            ui::AbrePicker(t, "frmGridAll", u("Selecione uma Conta Referêncial"),
                           "SELECT CODIGOCONTA AS CODIGO, DESCRICAO AS NOME FROM TFPlanoContasRef WHERE CODIGOPLANO = ? "
                           "ORDER BY CODIGOPLANO, CODIGOCONTA",
                           {plano_});
        });
}

bool CamposPlanoRef::verifica() {
    const QString codigo = CodigoPlanoReferencial(txtPlanoRef->currentText());
    if (codigo.isEmpty()) return ui::Aviso(MsgPlanoReferencialInvalido, txtPlanoRef);
    // Reached only with a valid code: a failed check leaves the former one in plano_.
    plano_ = codigo;
    return true;
}

bool CamposPlanoRef::confereFaixa() {
    txtContaRefInicial->setText(AjustaLargura(SemAspas(txtContaRefInicial->text()), LarguraContaReferencial));
    txtContaRefFinal->setText(AjustaLargura(SemAspas(txtContaRefFinal->text()), LarguraContaReferencial));
    // Compared as text, character by character: "9" to "10" is refused, since '9' sorts after '1'.
    if (txtContaRefInicial->text() > txtContaRefFinal->text())
        return ui::Aviso(u("Conta Referêncial inicial maior que o Conta Referêncial final"), txtContaRefInicial);
    return true;
}

void CamposPlanoRef::limpa() {
    txtPlanoRef->setCurrentIndex(0);
    // Set by hand to match the first item: setCurrentIndex() does not emit activated, so
    // verifica() does not run here.
    plano_ = "01";
    txtContaRefInicial->clear();
    // 'Z' sorts after digits and dots, so a cleared range reaches past the numeric codes.
    txtContaRefFinal->setText(QString(LarguraContaReferencial, 'Z'));
}

QString CamposPlanoRef::contaInicial() const { return txtContaRefInicial->text(); }
QString CamposPlanoRef::contaFinal() const { return txtContaRefFinal->text(); }
QString CamposPlanoRef::planoListado() const { return txtPlanoRef->currentText().toUpper(); }

} // namespace zeko::taxfiles
