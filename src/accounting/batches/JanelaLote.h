#pragma once
// What the two batch windows share: the warning box that sends the focus back
// to its field, the end of the program on an unexpected database error, the
// menu item of the batch register, and the picker opened by name.
#include "platform/db/Value.h"

#include <QEvent>
#include <QString>
#include <exception>
#include <functional>
#include "common/ui/Controles.h"

namespace zeko::accounting::lote {

inline const char* const ItemMenuLote = "mnuMovCtbLot";
inline const char* const ItemMenuLoteReduzido = "mnuMovCtbLotRed";

// Warning box; the focus goes back to the field (when given). Always false.
bool aviso(const QString& texto, QWidget* campo = nullptr);
// The standard box, then the main window closes (which ends the program).
void falhaFatal(const std::exception& e);
long numeroErro(const std::exception& e);
void habilitaItemMenu(bool habilitado, const char* item = ItemMenuLote);
// The generic code picker with its SELECT and bound values, when registered.
void abreListaCodigos(const QString& titulo, const QString& sql, const db::Params& params);
// Runs f when the field gains (FocusIn) or loses (FocusOut) the focus. The
// watcher belongs to the field, so it never outlives what it watches.
void aoFoco(QWidget* campo, QEvent::Type tipo, std::function<void()> f);
// The dates of a masked field: its digits only.
QString digitos(const QLineEdit* campo);

} // namespace zeko::accounting::lote
