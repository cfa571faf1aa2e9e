#pragma once
// Notifications: lines of text that the suite's other modules leave for a user in
// NOTIFICACOES. The main window shows them once per login; nothing here marks
// them read.
#include "platform/db/Recordset.h"

#include <QString>

namespace zeko::mail {

// The user's notifications (NOTIFICACAO), under every casing of the id: the
// suite's other modules and earlier builds wrote it as they kept it.
db::Recordset LeNotificacoes(const QString& matricula);

// Shows the user's notifications in one warning box; nothing when there are none.
void MostraNotificacoes();

// The box's text: each notification without its trailing blanks followed by LF CR,
// reading stops after the notification with which the text passes 1010 characters.
QString TextoNotificacoes(const QString& matricula);

} // namespace zeko::mail
