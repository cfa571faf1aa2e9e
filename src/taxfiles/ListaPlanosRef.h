#pragma once
// The list of the twelve referential charts in a window; what is typed over
// it is checked by the chart's code.
#include <QString>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace zeko::ui {
class FormBase;
}

namespace zeko::taxfiles {

void PreenchePlanosReferenciais(QComboBox* lista);

// The referential chart and a range of its accounts, as the referential
// queries lay them: the chart's check on Enter or choice, F2 on either code.
class CamposPlanoRef {
public:
    // Lays the fields from `linha` of the panel; `segue` moves the focus on
    // after the chart passes its check on the user's Enter or choice.
    CamposPlanoRef(ui::FormBase* janela, QGridLayout* painel, int linha, std::function<void()> segue);

    int proximaLinha() const { return proximaLinha_; }
    // The chart's code as checked ("01"), or the message on the list.
    bool verifica();
    // Both codes cleaned and padded to the chart's width, and in order.
    bool confereFaixa();
    void limpa();

    const QString& plano() const { return plano_; }
    QString contaInicial() const;
    QString contaFinal() const;
    // "PLANO DE CONTAS REFERÊNCIAL" + this: the chart as listed, upper case.
    QString planoListado() const;

    QComboBox* txtPlanoRef = nullptr;
    QLineEdit *txtContaRefInicial = nullptr, *txtContaRefFinal = nullptr;

private:
    QString plano_ = "01";
    int proximaLinha_ = 0;
};

} // namespace zeko::taxfiles
