#pragma once
// What a new database holds before anyone works in it: the reference data every
// Brazilian installation needs (regions, states, municipalities, countries,
// signer qualifications, the currency "R$"), the function list of the programs'
// menus, and the first company "01" with its own party and the first user.
// The reference data come from the text files of dados/ compiled into the
// programs; each file says in its header where its data came from.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// The lines of a data file (resource ":/dados/<nome>"), each cut at "|"; comment
// lines ("#") and empty lines are left out. A missing file throws.
QList<QStringList> LinhasDados(const QString& nome);

// The reference data, inside the caller's transaction.
void GravaDadosReferencia(db::Database& db);

// The first month the first company books in: the current month unless
// `zeko-banco criar --mes-inicial MM/AAAA` names an earlier one (an office
// books back from the start of the year, or from its opening balances).
QDate MesInicialPadrao();
// "MM/AAAA" read as the first day of that month; none when it is not a month.
std::optional<QDate> LeMesInicial(const QString& texto);

// The first company "01", its own party "O" "00001", its accounting parameters
// (the default mask, closed up to the day before `mesInicial`, which is the
// open month), its national
// bank holidays from the year of `mesInicial` (or this year) to the next, and
// the user ADMIN with the given scrambled password (renewal "00000000":
// changed at the first login). db is the session's database.
void GravaPrimeiraEmpresa(db::Database& db, const QString& senhaGuardada, const QDate& mesInicial);

// Everything above in the session's database, in one transaction, the function
// list of both programs included; answers the first user's initial password
// (in the clear: shown once, stored scrambled).
QString CriaBancoInicial(const QDate& mesInicial = MesInicialPadrao());

} // namespace zeko::registers
