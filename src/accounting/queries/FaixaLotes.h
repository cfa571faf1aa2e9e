#pragma once
// The batch range of the posted-entry queries: "txtLoteInicial" and
// "txtLoteFinal" (10 characters, the final one "ZZZZZZZZZZ"), F2 opens the
// batches of the typed plan, Enter goes to the final batch and then on.
#include <QString>

class QLineEdit;
class QWidget;

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

struct FaixaLotes {
    QLineEdit* inicial = nullptr;
    QLineEdit* fim = nullptr;

    // Both padded and written back; false when the initial passes the final.
    bool normaliza();
    // "Lote inicial maior que o Lote final" on the initial batch. False.
    bool recusaOrdem(QWidget* janela);
    QString loteInicial() const;
    QString loteFinal() const;
    void limpa();
};

// `dica` follows "Informe o Lote inicial" / "... final" in the hints;
// `plano` is the plan field the picker reads, `proximo` takes Enter on the final batch.
FaixaLotes CamposLotes(ui::FormBase* janela, const QLineEdit* plano, QWidget* proximo, const char* dica = "");

} // namespace zeko::accounting
