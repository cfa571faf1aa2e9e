#pragma once
// The journal of a plan over a range of entry dates (either end may be open):
// every entry line of every batch, open or effectuated, with its history lines,
// by date and, within a day, by account, batch and line; a total after each
// day and after each month. An entry line without history lines is listed (and
// counted) with "LANÇAMENTO SEM HISTÓRICO".
#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosConsultaDiario {
    QString empresa;
    QString plano;
    QDate inicio; // invalid: open
    QDate fim;
};

QStringList TitulosDiario();

// The rows a page at a time: the entry lines are read as the pages are asked
// for, so that the reader holds one page whatever the length of the journal.
class PaginasDiario {
public:
    // Throws the database's errors.
    PaginasDiario(db::Database& banco, const CriteriosConsultaDiario& c);
    ~PaginasDiario();
    PaginasDiario(const PaginasDiario&) = delete;
    PaginasDiario& operator=(const PaginasDiario&) = delete;

    // Appends the next rows, at least `linhas` unless the end comes first;
    // false once the end is reached. Throws the database's errors.
    bool proxima(std::vector<QStringList>& pagina, size_t linhas);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// Rows of 7 cells; none when no entry line qualifies. Database errors propagate.
std::vector<QStringList> LeDiario(db::Database& banco, const CriteriosConsultaDiario& c);

} // namespace zeko::accounting
