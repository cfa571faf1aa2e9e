#pragma once
// Field routines shared by the company parameter windows: typed dates with
// their century, fixed widths, the first enabled button, the F2 pickers and the
// handling of a failed read.
#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <initializer_list>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace zeko::company {

// The busy pointer for a scope.
struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// Blank-pads or cuts a descriptive text to its column width.
QString Ajusta(const QString& texto, int largura);
// The rightmost `largura` characters of zeros followed by the text.
QString ZerosEsquerda(const QString& texto, int largura);
// The digits of a masked field (its literals dropped).
QString DigitosCampo(const QLineEdit* campo);
// Six or eight typed digits ("DDMMYY" takes its century) as a date; an invalid
// or incomplete date gives a null QDate.
QDate LeDataDigitada(const QString& digitos);
// "DDMMYYYY" and "DD/MM/YYYY" of a date.
QString DataDigitos(const QDate& data);
QString DataBarras(const QDate& data);
// The date part of the server clock.
QDate HojeServidor();

// The caption: title, user, the company's short name and the server's clock.
QString LegendaJanela(const QString& titulo);
// Focus to the first enabled of the named buttons.
void FocaPrimeiroHabilitado(QWidget* janela, const QStringList& botoes);
// Focus to the first enabled of the buttons.
void FocaPrimeiroHabilitado(std::initializer_list<QAbstractButton*> botoes);
// A refused field: the exclamation box, then the focus back to the field (when
// there is one). Always false, so a check can return it.
bool Aviso(const QString& texto, QWidget* campo);
// F2 on a date field: a blank field first takes the server's date; when the
// field then holds a valid date, the calendar opens on it.
void EscolheData(QLineEdit* campo);
// F2 on a code field: the generic picker over the statement.
void AbreConsultaCodigos(const QString& titulo, const QString& sql);

// A failed read: "no current record" counts as an empty result (false);
// anything else shows the standard box and closes the main window (true).
bool FalhaLeitura(const std::exception& e);
// A failed write: a locked record shows the lock message (false, the window
// goes on); anything else shows the standard box and closes the main window (true).
bool FalhaGravacao(const std::exception& e);

} // namespace zeko::company
