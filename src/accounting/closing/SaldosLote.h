#pragma once
// What the effectuation and its undo both read: a batch's debit and credit per
// account, and the stored balances of those accounts in the batch's month; and
// their one write of an account's month (SALDOCONTABIL) row by row, and the
// removal of the company's all-zero rows both end with. The set-based
// statements (the effectuation's upsert, the closing's rebuild of a month) stay
// in their routines.
#include "accounting/common/ChaveLote.h"
#include "common/Codigos.h"
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

namespace zeko::accounting {

struct MovimentoConta {
    QString conta;
    Money debito, credito;
};

// Sums per account of the batch's lines, by account code.
std::vector<MovimentoConta> MovimentosDoLote(db::Database& db, const ContextoLote& l);

// Debit and credit of month `mes` of every account the batch names, keyed by the
// code without trailing blanks; an account without a row is missing.
QHash<QString, std::pair<Money, Money>> SaldosDasContasDoLote(db::Database& db, const ContextoLote& l,
                                                              const QDate& mes);

// An account's debits and credits of a month.
struct SaldoContaMes {
    codigo::Empresa empresa;
    codigo::Plano plano;
    codigo::Conta conta;
    Periodo mes;
    Money debito;
    Money credito;
};
enum class LinhaSaldo {
    Nova,       // no row yet: it opens at zero
    Armazenada, // the row's opening stays
};
// The month's row takes the figures (error 6 when one does not fit its column).
void GravaSaldoContaMes(db::Database& db, const SaldoContaMes& s, LinhaSaldo linha);

// Deletes the company's balance rows whose three amounts are zero, of every plan
// and month. It reads only such rows (see ApagaSaldosZeradosSql), not the
// company's years of balances.
void ApagaSaldosZerados(db::Database& db, const QString& empresa);

} // namespace zeko::accounting
