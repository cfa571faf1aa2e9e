#pragma once
// The standard error box and the conventions for database errors.
#include "common/Avisos.h"
#include "platform/db/DbError.h"

#include <QString>
#include <exception>

namespace zeko {

inline const QString MsgRegistroBloqueado =
    QString::fromUtf8("Impossível gravar dados, Registro está bloqueado por outro usuário");
inline const QString MsgRegistroAlterado = QString::fromUtf8(
    "Registro alterado por outro usuário. Os dados atuais estão na tela; repita a alteração se ainda for o caso.");
inline const QString MsgRegistroJaCadastrado = QString::fromUtf8("Registro já cadastrado, verifique e corrija.");
inline const QString MsgRegistroJaCadastradoPorOutro = QString::fromUtf8("Registro já cadastrado por outro usuário.");
inline const QString MsgRegistroAssociado =
    QString::fromUtf8("Registro não pode ser excluído, há registros associados a ele");

// "Error #  <n>\r    <description>\r    (Origem : <source>)\r  (Programa : <window>)\r"
// and, when the extra text is not blank, "  <extra> \r".
QString TextoErro(long numero, const QString& descricao, const QString& origem, const QString& extra = {});
QString TextoErro(const std::exception& e, const QString& extra = {});

// Shows the box (OK only, no icon, the program's title) and returns its text.
// A lost server connection is said in its own words instead, once, and closes
// the main window: the program ends whole.
QString MostraErro(const std::exception& e, const QString& extra = {});

// The write convention: a locked record shows the lock message with the warning
// icon; any other error shows the standard box.
void MostraErroGravacao(const std::exception& e, const QString& extra = {});

// The delete convention: a refused delete shows the "associated records" message.
void MostraErroExclusao(const std::exception& e, const QString& extra = {});

// Shows what a routine handed back, in order: a warning in the warning box, a
// failure as its form says (the lock message for a write that met a locked
// record, otherwise the standard box, after which the main window closes
// unless the routine said the program goes on). Nothing after a closing is
// shown. False when there was a failure.
bool MostraAvisos(const Avisos& avisos);

} // namespace zeko
