#pragma once
// Routines every register window shares: the busy pointer, the warning of a
// refused field, the caption, typed dates, the first enabled button, the
// pickers opened by name and the handling of a failed read or write.
#include "common/ui/Picker.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include "common/ui/Controles.h"

class QAbstractButton;

namespace zeko::ui {
class FormBase;
}

namespace zeko::ui {

// The busy pointer for a scope.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The caption: title, user, the company's short name and the server's clock.
QString LegendaJanela(const QString& titulo);

// A refused field: the exclamation box, then the focus back to the field (when
// there is one). Always false, so a check can return it.
bool Aviso(const QString& texto, QWidget* campo);

// Focus to the first enabled of the named buttons / of the buttons.
void FocaPrimeiroHabilitado(QWidget* janela, const QStringList& botoes);
void FocaPrimeiroHabilitado(std::initializer_list<QAbstractButton*> botoes);

// The digits of a masked field (its literals dropped).
QString DigitosCampo(const QLineEdit* campo);
// A month field: "MMYY" typed becomes "MMYYYY" when the field is left.
void ExpandeMesAoSair(QLineEdit* campo);
// A date field: "DDMMYY" typed becomes "DDMMYYYY" when the field is left.
void ExpandeDataAoSair(QLineEdit* campo);
// Six or eight typed digits ("DDMMYY" takes its century) as a date; an invalid
// or incomplete date gives a null QDate.
QDate LeDataDigitada(const QString& digitos);
// "DDMMYYYY" and "DD/MM/YYYY" of a date.
QString DataDigitos(const QDate& data);
QString DataBarras(const QDate& data);
// The date part of the server clock.
QDate HojeServidor();

// The calendar: the pickers install it; without it no date is chosen. It opens
// on `inicial` below the field and answers the date accepted (Enter) and whether
// the field takes its Enter (after Enter or Esc; not after the close box).
struct DataEscolhida {
    std::optional<QDate> data = {};
    bool enter = false;
};
using EscolhaData = DataEscolhida (*)(const QDate& inicial, QWidget* campo);
void DefineEscolhaData(EscolhaData escolha);
// F2 on a date field: a blank field first takes the server's date; when the
// field then holds a valid date, the calendar opens on it.
void EscolheData(QLineEdit* campo);

// The change-log viewer "frmGridLog" (when registered), modal, over a SELECT of
// log rows and its bound values; `comEmpresa` tells it the first column is the
// company.
void AbreLogAlteracoes(const QString& titulo, const QString& sql, const db::Params& valores, bool comEmpresa);
// The address fields every register of an address shares. F2 in the postal
// code opens the postal-code picker (the focus back in the code after it); F2
// in the city lists the municipalities of the typed state, of every state when
// none is typed.
void LigaConsultasEndereco(FormBase* janela, QLineEdit* cep, QComboBox* estado, QLineEdit* cidade);
// The state (blank-padded to 2) must be registered and the city (to 30) one of
// its municipalities: otherwise `msgEstado` or `msgCidade` and the focus to that
// field. The busy pointer while it reads; a failed read goes to `falha`. The
// fields are read as typed, apostrophes dropped.
bool VerificaEstadoCidade(QComboBox* estado, QLineEdit* cidade, const QString& msgEstado, const QString& msgCidade,
                          const std::function<void(const std::exception&)>& falha);

// The party `tipo`/`codigo` must be registered: otherwise "Empresa não
// cadastrada. Verifique e corrija" and the focus to `campo`. An inactive party
// is warned of and passes; its name goes to `nome`. False after a refusal or a
// failed read (the standard box shown).
bool ConferePessoa(const QString& tipo, const QString& codigo, QWidget* campo, QLabel* nome);

// What a failed database call means to a register.
enum class FalhaBanco {
    Nenhuma,   // no error
    Vazia,     // no current record: an empty result
    Bloqueado, // another station holds the row
    Associado, // a delete refused by related rows (only when `exclusao`)
    Duplicado, // a key already stored (another station wrote it first)
    Grave,     // anything else
};
FalhaBanco ClassificaFalha(const std::exception& e, bool exclusao = false);

// A failed read: "no current record" counts as an empty result (false);
// anything else shows the standard box and closes the main window (true).
bool FalhaLeitura(const std::exception& e);
// A failed write: a locked record shows the lock message and a key already
// stored says so (false, the window goes on: nothing was written); anything
// else shows the standard box and closes the main window (true).
bool FalhaGravacao(const std::exception& e);

} // namespace zeko::ui
