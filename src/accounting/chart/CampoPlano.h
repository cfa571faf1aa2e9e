#pragma once

#include <QString>

#include <functional>
#include "common/ui/Controles.h"

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

// The plan field the accounting windows share: the code typed in `campo`, the
// plan's description (and currency) shown beside it, F2 listing the plans.
// Each window keeps its own wording and decides what follows a check.
struct CampoPlano {
    QLineEdit* campo = nullptr;
    QLabel* descricao = nullptr; // cleared, then the plan's description
    QLabel* moeda = nullptr;     // cleared, then the plan's currency
    QString naoCadastrado{};     // the window's refusal for a plan not found
    QString empresa{};           // the plans of this company; the session's when empty
    QLabel* rotulo = nullptr;    // painted red once the plan is accepted
    QWidget* proximo = nullptr;  // focused once the plan is accepted
};

enum class PlanoVerificado {
    Lido,
    Recusado,
    FalhaGrave
};

// Blank refused ("Código inválido, não pode estar em branco."), the code set
// back without apostrophes and padded to three, then read. A refusal goes
// through `falha` (which shows it and moves the focus); a failed read shows the
// standard box (FalhaGrave: the main window is closing).
PlanoVerificado VerificaPlano(const CampoPlano& plano, const std::function<void(const QString&)>& falha);

// The same check answering the refusal (empty: the plan was read, its
// description and currency shown); a failed read is thrown to the caller.
QString PlanoRecusado(const CampoPlano& plano);

// A window's plan field check with its outcome: `invalido` tells whether it was
// refused, an accepted plan paints `rotulo` red and focuses `proximo` (leave it
// empty during a save's check).
PlanoVerificado ConferePlano(const CampoPlano& plano, bool& invalido,
                             const std::function<void(const QString&)>& falha);

// The plans of `empresa` (the session's when empty) under the window's title.
void AbreBuscaPlanos(const QString& titulo, const QString& empresa = {});
// F2 on the field: the company's plans under the window's title.
void LigaBuscaPlanos(ui::FormBase* janela, QLineEdit* campo, const QString& titulo);

} // namespace zeko::accounting
