#pragma once
// The standard error box and the conventions for database errors.
#include "common/Avisos.h"
#include "platform/db/DbError.h"

#include <QPointer>
#include <QString>
#include <exception>

namespace zeko {

// Closes the running program's main window "mdiMain", which ends the program.
// Every window inside it goes with it at the next event processing (a busy
// pointer, another box), even while one of its handlers is still running.
void DescarregaJanelaPrincipal();

// Taken by a window's handler before a call that may show the standard box and
// close the main window; checked after it, before the window is touched again:
//   GuardaJanela guarda(this);
//   MostraAvisos(EfetivaLotes(...).avisos);
//   if (guarda.fechada()) return;   // nothing more runs on this window
class GuardaJanela {
public:
    explicit GuardaJanela(QObject* janela);
    // The window is gone, or a main window was closed since the guard was taken.
    bool fechada() const;

private:
    QPointer<QObject> janela_;
    int descarregamentos_;
};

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

// Shows what came with an answer, then gives the answer.
template <class T>
T Mostrado(ComAvisos<T> r) {
    MostraAvisos(r.avisos);
    return std::move(r.valor);
}

} // namespace zeko
