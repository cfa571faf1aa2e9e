#pragma once
// A framed group of option buttons named as a control array ("OptSinal(1)",
// "OptSinal(2)", ...) whose chosen index is what the commission registers
// store. None may be chosen (a register not filled in yet).
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace zeko::ui {
class FormBase;
}

namespace zeko::registers {

class GrupoOpcoes {
public:
    // `base` is the array's name, `primeiro` the index of its first button.
    GrupoOpcoes(ui::FormBase* janela, const QString& titulo, const QString& base, int primeiro,
                const QStringList& legendas, const QString& dica);

    QGroupBox* quadro() const { return quadro_; }
    const QList<QRadioButton*>& opcoes() const { return opcoes_; }
    // The chosen index, or -1 when none is.
    int escolhida() const;
    // An index out of range chooses none.
    void escolhe(int indice);
    void habilita(bool sim);
    bool habilitado() const;
    // The chosen button, or the first when none is.
    QRadioButton* atual() const;

private:
    QGroupBox* quadro_;
    QButtonGroup* grupo_;
    QList<QRadioButton*> opcoes_;
    int primeiro_;
};

} // namespace zeko::registers
