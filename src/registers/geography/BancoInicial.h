#pragma once
// What a new database holds before anyone works in it: the reference data every
// Brazilian installation needs (regions, states, municipalities, countries,
// signer qualifications, the currency "R$"), the function list of the programs'
// menus, and the first company "01" with its own party and the first user.
// The reference data come from the text files of dados/ compiled into the
// programs; each file says in its header where its data came from.
#include <QString>
#include <QStringList>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// The lines of a data file (resource ":/dados/<nome>"), each cut at "|"; comment
// lines ("#") and empty lines are left out. A missing file throws.
QList<QStringList> LinhasDados(const QString& nome);

// The reference data, inside the caller's transaction.
void GravaDadosReferencia(db::Database& db);

// The first company "01", its own party "O" "00001", its accounting parameters
// (the default mask, closed up to the end of last month), its national bank
// holidays of this year and the next, and the user ADMIN with
// the given scrambled password (renewal "00000000": changed at the first login).
// db is the session's database.
void GravaPrimeiraEmpresa(db::Database& db, const QString& senhaGuardada);

// Everything above in the session's database, in one transaction, the function
// list of both programs included; answers the first user's initial password
// (in the clear: shown once, stored scrambled).
QString CriaBancoInicial();

} // namespace zeko::registers
