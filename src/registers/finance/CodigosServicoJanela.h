#pragma once
// What the windows of the service codes share: the state and municipality
// checks of a key (the field blank-padded and written back; refused with the
// message and the focus on the field) and their F2 pickers; the key's label
// colours, the walk over a key of four fields and the delete with no question.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QWidget;
class QLineEdit;

namespace zeko::db {
class Recordset;
}
namespace zeko::ui {
class FormBase;
}

namespace zeko::registers::servicos {

// False after a refusal or a failed read (the standard box shown).
bool ConfereEstado(QLineEdit* estado);
bool ConfereMunicipio(QLineEdit* estado, QLineEdit* municipio);
void ConsultaEstados(QWidget* campo);
void ConsultaMunicipios(QWidget* campo, QLineEdit* estado);

// Entering a key field turns the register's buttons off and its label back to
// the normal colour; the first field turns every label back and runs
// `aoPrimeiro` (the grid read again).
void LigaCoresChave(ui::FormBase* janela, const std::vector<std::pair<QLineEdit*, QLabel*>>& chave,
                    const std::function<void()>& aoPrimeiro);

// "A&nterior"/"&Próximo": `vizinho` reads the neighbouring row from the key the
// fields hold and leaves in it the key to show, which the fields take; a row
// found goes to `mostra`. The register's buttons end off, the focus on the
// first field; a failed read that closes the window ends there.
void NavegaChave(ui::FormBase* janela, const std::vector<QLineEdit*>& campos, QStringList chave,
                 const std::function<db::Recordset(QStringList&)>& vizinho,
                 const std::function<void(const db::Recordset&)>& mostra);

// "&Excluir" with no question: `apaga` runs with the navigation group and the
// register's buttons off. A locked row says `msgBloqueado`, one with related
// rows `msgAssociado` (empty: nothing); another error shows the error box and
// closes the main window. False when the window is gone: nothing more runs on it.
bool ExcluiSemPergunta(ui::FormBase* janela, const std::function<void()>& apaga, const QString& msgBloqueado,
                       const QString& msgAssociado);

} // namespace zeko::registers::servicos
