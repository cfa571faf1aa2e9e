#pragma once

#include "common/ui/Formulario.h"

#include <QColor>
#include <QString>
#include <exception>
#include <functional>
#include "common/ui/Controles.h"

class QWidget;

namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

enum class PlanoConferido {
    Aceito,
    Recusado,
    Falhou // a failed read ended the check (the main window may be closing)
};

inline const QString MsgPlanoNaoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija.");

// The plan field every accounting window shares: the code typed in `codigo`,
// the plan's description (and currency) shown beside it, F2 listing the plans.
// Each window keeps its own wording and decides what follows a check.
struct CampoPlano {
    QLineEdit* codigo = nullptr;
    QLabel* descricao = nullptr; // cleared, then the plan's description
    QLabel* moeda = nullptr;     // cleared, then the plan's currency
    QString naoCadastrado{};     // the window's refusal for a plan not found
    QString empresa{};           // the plans of this company; the session's when empty
    QLabel* rotulo = nullptr;    // painted red once the plan is accepted
    QWidget* proximo = nullptr;  // focused once the plan is accepted

    // The process windows' check: a refusal in the warning box with the focus
    // back on the field; a failed read handed to `erro`, which answers true
    // when it ends the check (Falhou) and false when the read counts as a plan
    // not found. An accepted plan paints `rotulo`.
    PlanoConferido confere(const std::function<bool(const std::exception&)>& erro) const;
    // Everything emptied, the label's colour back to its window's.
    void limpa() const;
};

// The name the process windows (effectuation, closing batches, journal-book
// register) hold their field by.
using PlanoProcesso = CampoPlano;

// Blank refused ("Código inválido, não pode estar em branco."), the code set
// back without apostrophes and padded to three, then read. Answers the
// refusal (empty: the plan was read, its description and currency shown); a
// failed read is thrown to the caller.
QString PlanoRecusado(const CampoPlano& plano);

// The same check with its outcome: a refusal goes through `falha` (which shows
// it and moves the focus); a failed read goes to `erro` (by default the
// standard box, which ends the check when the main window is closing).
PlanoConferido VerificaPlano(const CampoPlano& plano, const std::function<void(const QString&)>& falha,
                             const std::function<bool(const std::exception&)>& erro = {});

// A window's plan field check with its outcome: `invalido` tells whether it was
// refused, an accepted plan paints `rotulo` red and focuses `proximo` (leave it
// empty during a save's check).
PlanoConferido ConferePlano(const CampoPlano& plano, bool& invalido,
                            const std::function<void(const QString&)>& falha);

// The plans of `empresa` (the session's when empty) under the window's title.
void AbreBuscaPlanos(QWidget* campo, const QString& titulo, const QString& empresa = {});
// F2 on the field: the company's plans under the window's title.
void LigaBuscaPlanos(ui::FormBase* janela, QLineEdit* campo, const QString& titulo);
// F2 on a statement's code field: the codes of the plan in `plano`, in the
// reader's order of their text.
void LigaBuscaCodigosDemonstracao(ui::FormBase* janela, QLineEdit* campo, QLineEdit* plano);

// The plan field as the process windows lay it out: "txtCódigoPlano" with its
// label "lblCódigoPlano" in the first row, the description and currency read
// beside it.
inline const ui::Campo CampoCodigoPlano{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblCódigoPlano"};

// The colour of an accepted key's label in the process windows.
inline const QColor CorCampoAceito(0xFF, 0, 0);

// The field built by `MontaCampos` from `CampoCodigoPlano`; the description in
// columns 2-3 and the currency in column 4 of row `linha` (none: the window
// places them). Refuses an unknown plan with `MsgPlanoNaoCadastrado`.
PlanoProcesso LigaPlanoProcesso(ui::FormBase* janela, const ui::CamposMontados& campos, QGridLayout* lay = nullptr,
                                int linha = 0, bool pintaRotulo = true);

} // namespace zeko::accounting
