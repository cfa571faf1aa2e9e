#pragma once
// The company and user part of the session as the stand-alone login fills it,
// once user, password, expiry and company have been checked.
#include "platform/db/Recordset.h"

#include <QString>

namespace zeko::shell {

// The company row of the login's query (CODIGO, NIVEL, NOME, ...) and the
// user id as stored; then the attachment folder, the per-function flag and
// the screen options of the user. Database errors reach the caller.
void CarregaSessaoLogin(const db::Recordset& empresa, const QString& usuario, const QString& modulo);

} // namespace zeko::shell
