#pragma once
// The journal of a plan over a range of entry dates (either end may be open):
// every entry line of every batch, open or effectuated, with its history lines,
// by date and, within a day, by account, batch and line; a total after each
// day and after each month. An entry line without history lines is listed (and
// counted) with "LANÇAMENTO SEM HISTÓRICO".
#include <QDate>
#include <QStringList>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosConsultaDiario {
    QString empresa;
    QString plano;
    QDate inicio;  // invalid: open
    QDate fim;
};

QStringList TitulosDiario();

// Rows of 7 cells; none when no entry line qualifies. Database errors propagate.
std::vector<QStringList> LeDiario(db::Database& banco, const CriteriosConsultaDiario& c);

} // namespace zeko::accounting
