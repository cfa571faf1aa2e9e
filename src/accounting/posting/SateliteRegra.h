#pragma once
// What the satellites of the posting-account registers share (the windows that
// hand a register's accounts on to ranges of parties, products or companies):
// their button bar and the plan field that only takes a plan holding rows of
// the register.
#include <QString>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

struct BotoesSatelite {
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

// The action button `cmdIncluir` (its caption and hint given), "&Limpar" and
// "&Fim" on row `linha`, the comment line under them across `colunas`; the
// buttons run `executa`, `limpa` and close the window.
BotoesSatelite CriaBotoesSatelite(ui::FormBase* janela, QGridLayout* lay, int linha, int colunas,
                                  const char* legenda, const char* dica, std::function<void()> executa,
                                  std::function<void()> limpa);

// The action of a satellite: the navigation off and `valida`; when it passes,
// the action button off while `grava` runs under the hourglass (a failure
// shows the standard box; `grava` false or a closing program ends everything
// at once), `gravou` after a write that worked, the button on again. Last the
// navigation on and the focus on "&Fim".
void ExecutaSatelite(ui::FormBase* janela, QPushButton* incluir, QPushButton* fim, const std::function<bool()>& valida,
                     const std::function<bool()>& grava, const std::function<void()>& gravou = {});

// Enter in the first field of a company range goes to the last, and from there
// to the action button (or "&Fim" while it is off).
void EncadeiaFaixa(ui::FormBase* janela, QLineEdit* inicial, QLineEdit* final, const BotoesSatelite& b);

// The plan field: not blank, blank-padded to 3, a plan of the company with rows
// in `tabela` (otherwise `msgSemRegras`); its description and currency shown.
// Refusals point at `alvo`.
bool VerificaPlanoComRegras(QLineEdit* campo, QLabel* descricao, QLabel* moeda, const QString& tabela,
                            const QString& msgSemRegras, QWidget* alvo);

} // namespace zeko::accounting
