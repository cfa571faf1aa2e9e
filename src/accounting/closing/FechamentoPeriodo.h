#pragma once
// Period closing: the open month (PARAMCONTABIL.MESATUAL) moves on and the
// stored monthly balances are rebuilt from VIEWSALDOCONTABIL, which carries each
// month's closing balances into the next month's openings. Reopening moves the
// open month back and leaves the balances alone.
//
// Closing and reopening each hold the process lock SALDOCONTABIL / FECHAMENTO
// (the effectuation takes the same code) and write in one transaction, the open
// month included: a failure leaves every month as it was.
//
// Closing a month earlier than the last month holding effectuated movement or
// than the months earlier closings carried rebuilds every month after it up to
// there too, in order, so that each month's openings equal the closing balances
// of the month before.
#include "common/Avisos.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// What stops a month from closing, and whether it can be reopened. The reads
// throw on a database failure.
struct LoteAbertoNoMes {
    QString plano, descricaoPlano, lote, descricaoLote;
};
struct PendentesDaOrigem {
    QString plano, origem;
    long registros = 0;
};

// Open batches of any plan of the company with a line dated in the month.
std::vector<LoteAbertoNoMes> LotesAbertosNoMes(const QString& empresa, const QDate& mes);
// Pending entries not yet imported, dated in the month and after the closing
// date of imports when the company has one, per plan and origin.
ComAvisos<std::vector<PendentesDaOrigem>> LancamentosNaoImportados(const QString& empresa, const QDate& mes);
// Entry lines of any batch and plan dated in the month.
long MovimentoDoMes(const QString& empresa, const QDate& mes);
// True when a month after this one holds a carried (non-zero) opening balance.
bool ExisteSaldoTransportado(const QString& empresa, const QDate& mes);

enum class DesfechoFechamento {
    Concluido,
    Ocupado,         // another process holds the lock: nothing written, its lock stays
    Bloqueado,       // a record locked by another user: rolled back (the lock message)
    Falhou,          // any other database failure: rolled back (the standard box)
    Cancelado,       // the user said no: nothing written
    LotesAbertos,    // an open batch holds lines in the month (read under the lock): nothing written
    ForaDeSequencia, // the open month, read under the lock, is before the month: nothing written
    Recusado,        // a balance carried past its column: nothing written, the message names account and month
};

struct ResultadoFechamento {
    DesfechoFechamento desfecho = DesfechoFechamento::Falhou;
    Avisos avisos; // the busy message, the refusal or the failure (the program goes on: the window closes itself)
};

// Called before each month rebuilt: n of m.
using AoProgressoFechamento = std::function<void(int n, int m, const QDate& mes)>;

// Closes the month (first day): MESATUAL becomes the next month, and the
// balances of the month (unless comMovimento is false: a month without
// movement keeps its own rows), of the next month and of every later month up
// to the last one holding effectuated movement or the end of the run of
// consecutive months with balances that follows it, whichever is later, are
// rebuilt from the view. A busy lock says the busy message. The open batches
// of the month are looked for again under the lock: a line written after the
// window's check refuses the closing, and one written later sees the lock.
ResultadoFechamento FechaPeriodo(const QString& empresa, const QDate& mes, bool comMovimento = true,
                                 const AoProgressoFechamento& progresso = {});

// Reopens: MESATUAL becomes the month before the typed one. The confirmation,
// when given, is asked once the lock is held; no releases it.
ResultadoFechamento DesfazFechamento(const QString& empresa, const QDate& mes,
                                     const std::function<bool()>& confirma = {});

// The rebuild alone, inside the caller's transaction: the months from "de" to
// "ate" (first days), each from the view and the month before it as stored.
// The embedded database rebuilds them all in one statement, with the same rows.
void ReconstroiSaldos(db::Database& db, const QString& empresa, const QDate& de, const QDate& ate,
                      const AoProgressoFechamento& progresso = {});
// The same, month by month: each month the view's rows, its branches read by
// ranges of months and dates (the servers' way).
void ReconstroiSaldosMesAMes(db::Database& db, const QString& empresa, const QDate& de, const QDate& ate,
                             const AoProgressoFechamento& progresso = {});

// The latest month (first day) holding lines of effectuated batches of the
// company; invalid when there is none.
QDate UltimoMesComMovimento(db::Database& db, const QString& empresa);
// The last month of the unbroken run of months with stored balances that starts
// at the month (first day); invalid when the month has none.
QDate UltimoMesCarregado(db::Database& db, const QString& empresa, const QDate& mes);

} // namespace zeko::accounting
