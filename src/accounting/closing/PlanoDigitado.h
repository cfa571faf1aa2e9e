#pragma once
// The plan code typed in a process window (effectuation, annual batch,
// apportionment batch, journal-book register): the description and currency
// shown are cleared, a blank code is refused, the code loses its quotes and is
// padded to three, then read. Answers the refusal text, empty when the plan
// exists (description and currency then shown); a failed read is thrown to the
// window, which handles it its own way.
#include "common/ui/Formulario.h"

#include <QColor>
#include <QString>
#include <exception>
#include <functional>
#include "common/ui/Controles.h"

namespace zeko::accounting {

QString ConferePlanoDigitado(QLineEdit* codigo, QLabel* descricao, QLabel* moeda);

inline const QString MsgPlanoNaoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija.");

// The plan field as the process windows lay it out: "txtCódigoPlano" with its
// label "lblCódigoPlano" in the first row, the description and currency read
// beside it.
inline const ui::Campo CampoCodigoPlano{"txtCódigoPlano", "Plano", 3, "Código do Plano de Contas. F2 - Consulta Planos",
                                        ui::TipoCampo::Texto, nullptr, 1, 1, "lblCódigoPlano"};

// The colour of an accepted key's label in the process windows.
inline const QColor CorCampoAceito(0xFF, 0, 0);

enum class PlanoConferido {
    Aceito,
    Recusado,
    Falhou
};

struct PlanoProcesso {
    QWidget* janela = nullptr;
    QLineEdit* codigo = nullptr;
    QLabel* rotulo = nullptr; // painted red once accepted (none: left alone)
    QLabel* descricao = nullptr;
    QLabel* moeda = nullptr;

    // The code checked: a refusal in the warning box, the focus back to the
    // field; a failed read handed to `falha`, which answers true when it ends
    // the check (Falhou) and false when the read counts as a plan not found.
    PlanoConferido confere(const std::function<bool(const std::exception&)>& falha) const;
    // Everything emptied, the label's colour back to the window's.
    void limpa() const;
};

// The field built by `MontaCampos` from `CampoCodigoPlano`; the description in
// columns 2-3 and the currency in column 4 of row `linha` (none: the window
// places them).
PlanoProcesso LigaPlanoProcesso(ui::FormBase* janela, const ui::CamposMontados& campos, QGridLayout* lay = nullptr,
                                int linha = 0, bool pintaRotulo = true);

} // namespace zeko::accounting
