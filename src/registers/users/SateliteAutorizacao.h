#pragma once
// What the two bulk writers of the authorisations register share: the user it
// shows (read-only, on row 0), "&Incluir", "&Limpar" and "&Fim" with the
// comment line, and the register kept disabled while they are open.
#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"

#include <QStringList>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zeko::registers {

class SateliteAutorizacao : public ui::FormBase {
protected:
    SateliteAutorizacao(QWidget* parent, const char* nome, const char* titulo, const char* rotulo);

    // The buttons and the comment line from row `linha_` on, then the user
    // and name of the register; "&Incluir" enabled.
    void criaBotoes(const char* dicaIncluir);
    // The navigation buttons and "&Incluir" enabled again, the focus on `foco`.
    void termina(QWidget* foco);

    // A box of the options "OptCopia(n)", n counted from `primeiro`, `porColuna`
    // to a column, the first one chosen, on the next row of the window.
    void caixaOpcoes(const char* nome, const char* titulo, const QStringList& legendas, QRadioButton** opcoes,
                     int primeiro, int porColuna);

    virtual void inclui() = 0;
    virtual void limpa() = 0;

    ui::Satelite satelite_;
    QGridLayout* lay_;
    int linha_;
    QLineEdit *txtCodigo, *txtNome;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
};

} // namespace zeko::registers
