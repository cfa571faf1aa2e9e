#pragma once
// What the windows of the service codes share: the state and municipality
// checks of a key (the field blank-padded and written back; refused with the
// message and the focus on the field) and their F2 pickers.
#include <QString>

class QLineEdit;

namespace zeko::registers::servicos {

// False after a refusal or a failed read (the standard box shown).
bool ConfereEstado(QLineEdit* estado);
bool ConfereMunicipio(QLineEdit* estado, QLineEdit* municipio);
void ConsultaEstados();
void ConsultaMunicipios(QLineEdit* estado);

} // namespace zeko::registers::servicos
