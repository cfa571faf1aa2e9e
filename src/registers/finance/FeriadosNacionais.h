#pragma once
// The national bank holidays of a year, computed: the fixed dates and those
// that follow Easter (Carnival Monday and Tuesday, Good Friday, Corpus
// Christi). Regional holidays are typed in the holidays register.
#include <QDate>
#include <QList>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

struct FeriadoNacional {
    QDate data;
    QString nome; // at most 30 characters, no apostrophe
};

// Easter Sunday of a Gregorian year.
QDate DomingoDePascoa(int ano);
// The year's national holidays in date order.
QList<FeriadoNacional> FeriadosNacionais(int ano);
// Company `empresa`'s national holidays of the years `de` to `ate` into
// `Feriado`, inside the caller's transaction; dates already there keep their row.
void GravaFeriadosNacionais(db::Database& db, const QString& empresa, int de, int ate);

} // namespace zeko::registers
