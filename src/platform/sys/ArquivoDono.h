#pragma once
// Every file the programs write carries the books or personal data (amounts,
// CPFs, addresses, a server password): it is readable by its user only. An
// office that shares a database folder gives its group access on purpose
// (README, "Sharing a database").
#include <QFileDevice>

namespace zeko::sys {

inline constexpr QFileDevice::Permissions PermissoesDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens `arquivo` (a QFile or a QSaveFile) to be written, readable by its user
// only before its first byte: a new file is created so, an existing one
// narrowed. False when it cannot be opened or narrowed, the reason in
// errorString() (a file left open then is closed by its destructor; a
// QSaveFile's is discarded).
bool AbreSoDono(QFileDevice& arquivo, QIODevice::OpenMode modo);

} // namespace zeko::sys
