#pragma once
// What the two batch windows share: the warning box that sends the focus back
// to its field, the end of the program on an unexpected database error, the
// menu item of the batch register, and the picker opened by name.
#include "accounting/batches/CabecalhoLote.h"
#include "common/ui/Formulario.h"
#include "platform/db/Value.h"

#include <QEvent>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include "common/ui/Controles.h"

class QWidget;

namespace zeko::ui {
class CamposMontados;
}

namespace zeko::accounting::lote {

inline const char* const ItemMenuLote = "mnuMovCtbLot";
inline const char* const ItemMenuLoteReduzido = "mnuMovCtbLotRed";

// Warning box; the focus goes back to the field (when given). Always false.
bool aviso(const QString& texto, QWidget* campo = nullptr);
// The standard box, then the main window closes (which ends the program).
void falhaFatal(const std::exception& e);
long numeroErro(const std::exception& e);
// The plan's next free batch code into `campo`, or the warning that none is
// left; false when the read failed (the program is then ending).
bool propoeCodigoLote(const QString& plano, QLineEdit* campo);
void habilitaItemMenu(bool habilitado, const char* item = ItemMenuLote);
// The generic code picker with its SELECT and bound values, when registered.
void abreListaCodigos(QWidget* campo, const QString& titulo, const QString& sql, const db::Params& params);
// Runs f when the field gains (FocusIn) or loses (FocusOut) the focus. The
// watcher belongs to the field, so it never outlives what it watches.
void aoFoco(QWidget* campo, QEvent::Type tipo, std::function<void()> f);
// The dates of a masked field: its digits only.
QString digitos(const QLineEdit* campo);
// A date field left with six digits ("DDMMYY") takes its century.
void expandeDataAoSair(QLineEdit* campo);

// The plan typed in a batch window, checked by `verifica` (the refusal into
// `mensagem`): the description and currency cleared, then the plan shown as
// read and its label painted red. A refusal goes to the box, the focus back
// to the field; a failed read ends the program. No value unless accepted.
using VerificaPlanoTipado = std::function<std::optional<PlanoLote>(const QString& plano, QString& mensagem)>;
std::optional<PlanoLote> confirmaPlano(QLineEdit* codigo, QLineEdit* descricao, QLineEdit* moeda, QLabel* rotulo,
                                       const VerificaPlanoTipado& verifica);

// The plan row of the batch windows: the code (F2 the plans), its description
// and currency; the windows' own rows follow it.
QList<ui::Campo> CamposPlanoLote();

// The batch header's fields, as both batch windows show them, taken from what
// `MontaCampos` built.
struct CamposCabecalho {
    QLineEdit *txtCódigoPlano = nullptr, *txtDescriçãoPlano = nullptr, *txtMoedaPlano = nullptr,
              *txtCódigoLote = nullptr, *txtDescriçãoLote = nullptr, *txtLinhas = nullptr, *txtValor = nullptr;
    void ligaCabecalho(const ui::CamposMontados& campos);
};

} // namespace zeko::accounting::lote
