/*
 * Builds the two linked batch fields and turns what is typed in them into fixed ten-character
 * bounds for a query. FaixaLotes only points at the fields; their text is read anew at each call.
 */
#include "accounting/queries/FaixaLotes.h"

#include "accounting/queries/frmConCTBLanComum.h"
#include "common/ui/FormBase.h"

#include <QLineEdit>

namespace zeko::accounting {
namespace {
const QString UltimoLote = QStringLiteral("ZZZZZZZZZZ");
}

bool FaixaLotes::normaliza() {
    // Both fields are normalised before the comparison, so the final one is processed even when
    // the order turns out wrong.
    const QString a = NormalizaCampo(inicial, 10), b = NormalizaCampo(fim, 10);
    return a <= b;
}

bool FaixaLotes::recusaOrdem(QWidget* janela) {
    return RecusaLancamentos(janela, QStringLiteral("Lote inicial maior que o Lote final"), inicial);
}

// Padded with spaces or cut to exactly ten characters, whatever is typed.
QString FaixaLotes::loteInicial() const { return inicial->text().leftJustified(10, ' ', true); }
QString FaixaLotes::loteFinal() const { return fim->text().leftJustified(10, ' ', true); }

void FaixaLotes::limpa() {
    inicial->clear();
    fim->setText(UltimoLote);
}

FaixaLotes CamposLotes(ui::FormBase* janela, const QLineEdit* plano, QWidget* proximo, const char* dica) {
    FaixaLotes f;
    f.inicial = CampoLancamentos(janela, "txtLoteInicial", 10);
    f.fim = CampoLancamentos(janela, "txtLoteFinal", 10, UltimoLote);
    janela->setDica(f.inicial, QStringLiteral("Informe o Lote inicial") + QString::fromUtf8(dica));
    janela->setDica(f.fim, QStringLiteral("Informe o Lote final") + QString::fromUtf8(dica));
    QLineEdit* ultimo = f.fim;
    janela->aoEnterFoca(f.inicial, [ultimo] { ultimo->setFocus(); });
    janela->aoEnterFoca(f.fim, [proximo] { proximo->setFocus(); });
    // The plan is read when F2 is pressed, not now, so plano must live as long as these handlers.
    for (QLineEdit* e : {f.inicial, f.fim}) janela->aoF2(e, [plano, e] { AbrePickerLotes(e, plano->text()); });
    return f;
}

} // namespace zeko::accounting
