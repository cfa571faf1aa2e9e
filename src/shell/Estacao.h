#pragma once
// The station registration: one InfoConex row per user and module with the
// workstation's IPv4 address and the server time of the last activation, so
// that the registers program can list who is connected where.
#include "common/Avisos.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zeko::shell {

// The first IPv4 address of the machine that is not the loopback; empty when none.
QString ObtemIpEstacao();
// 192, 168, 0, 10 -> "192.168.0.10".
QString FormataEnderecoIp(const std::array<uint8_t, 4>& bytes);
// Said when another station of the user kept writing the same row.
inline const QString MsgEstacaoNaoRegistrada = QString::fromUtf8(
    "Estação não registrada: outra estação do mesmo usuário está registrando este módulo. "
    "O registro será refeito na próxima ativação.");
// Updates or inserts the row of UsuarioMatricula and the module; nothing to say
// when done, else the refusal (a locked row: the lock message; any other: the
// standard box), which the main window shows before it closes itself. Another
// station of the user writing the row at the same time is waited for; one that
// keeps winning leaves a warning, and the program goes on.
Avisos RegistraEstacao(const QString& modulo, const QString& endereco);
// The row of that user and module: the main window names the user it
// registered, who after a new login is no longer the session's.
Avisos RemoveEstacao(const QString& modulo, const QString& matricula);

} // namespace zeko::shell
