#pragma once
// The account lists the queries can be restricted to (CCRELATORIO with its
// accounts in CCRELATORIODET): the code as the lists store it, and the check
// that a typed code names a list of the company with accounts of the plan.
#include <QString>
#include <functional>
#include "common/ui/Controles.h"

class QWidget;

namespace zeko::db {
class Database;
}
namespace zeko::ui {
class FormBase;
}

namespace zeko::accounting {

// Apostrophes to blanks, blank-padded or cut to 10.
QString CodigoListaContas(const QString& texto);

// The refusal of a list code, empty when the list exists for the company and
// holds accounts of the plan. Throws the database's errors.
QString RecusaListaContas(db::Database& banco, const QString& empresa, const QString& plano, const QString& codigo);

// The SELECT of the list picker (company bound).
inline const QString SqlPickerListas =
    QStringLiteral("SELECT RELATORIO AS Codigo, TITULO AS Nome FROM CCRELATORIO WHERE CodigoEmp = ? ORDER BY 1 ");

// F2 on a list code: the company's lists in the picker, the choice in its field.
void AbrePickerListas(QWidget* campo);

// The "Código da Consulta" row of the specific queries: "txtCodRelatorio", ten
// characters, in a new row of `painel`; Enter runs `verifica`, F2 lists the codes.
QLineEdit* CriaCampoListaContas(ui::FormBase* janela, QGridLayout* painel, std::function<void()> verifica);

// The typed code checked for `plano`: set back as stored, then read; once
// accepted the window's caption names the list. Answers the refusal (empty:
// accepted); a failed read is shown, the focus back on the field, and answered
// with `falhou` set.
QString ConfereListaContas(ui::FormBase* janela, QLineEdit* campo, const QString& plano, bool& falhou);

} // namespace zeko::accounting

namespace zeko::accounting {

// A query window's caption: the title, then " - user (company) - " and the
// server's date and time.
QString LegendaConsulta(const QString& titulo);

} // namespace zeko::accounting
