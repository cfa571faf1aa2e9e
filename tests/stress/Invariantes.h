#pragma once
// What must hold in a database that several stations used at once, or that a
// killed program left behind: the file is sound, the monthly balances are the
// sums of the effectuated lines, closed months carry their closing balances
// into the next month, every effectuated batch balances within one month and
// its header states its lines, every header's dates are as wide as its lines,
// and the pending entries keep their histories and import links.
#include "apps/cenario/runner/BancoTeste.h"
#include "platform/db/Fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zeko::test {

// The company, plan and accounts the stations type into.
inline const QString EmpresaEstresse = "01";
inline const QString PlanoEstresse = "001";
inline const QDate MesInicialEstresse{2025, 1, 1};
QStringList ContasEstresse();

// A new database with company 01, plan 001 and its accounts, the open month
// January 2025: the file zeko.db in the folder or, on the test server, a
// database there, named for the stations in the folder's file "banco". It lives
// as long as the answer.
std::unique_ptr<cenario::BancoTeste> CriaBancoEstresse(const QString& pasta);
// The folder's stress database, as a station opens it; kind and connect string
// in `servidor`/`conexao` when asked (the connect string is what zeko-banco takes).
std::unique_ptr<db::Database> AbreBancoEstresse(const QString& pasta, QString* servidor = nullptr,
                                                QString* conexao = nullptr);

// The same while the server does not answer (a restart under way): tried again
// every second for up to `esperaMs`, then the last failure is thrown.
std::unique_ptr<db::Database> AbreBancoEstresseComEspera(const QString& pasta, int esperaMs,
                                                         QString* servidor = nullptr);

// The rules above, one text per violation (empty when all hold). Lock rows are
// not looked at.
QStringList VerificaInvariantes(db::Database& db, const QString& empresa = EmpresaEstresse);

} // namespace zeko::test
