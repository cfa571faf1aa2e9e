#pragma once
// The apportionment batch of a month: every analytic account and application
// that has apportionment rules (CONTARATEIO) gives its month's movement
// (debits minus credits of every entry line dated in the month, whatever its
// batch) to the rules' target accounts, units, cost centres and applications,
// by percentage. The batch is an ordinary open batch (PROCESSADO 'N',
// LOTERATEIO 'S') with generated lines (MANUAL 'G'), one "000" history each.
//
// The batch always balances: the targets of an origin are its rounded share
// split to the cent (largest remainders), so the origin line is exactly the sum
// of its target lines, and rules of 100 % bring the origin to zero. Header,
// lines, histories and totals are written in one transaction. Database errors
// are raised to the caller; nothing is shown.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zeko::accounting {

// The month's movement of an origin account and application, debit positive.
struct SaldoRateio {
    QString conta, aplicacao;
    Money saldo;
};

// Accounts of grade 5 with rules for the line's application, in account and
// application order; zero movements left out. `mes` is any day of the month.
std::vector<SaldoRateio> SaldosRateio(const QString& empresa, const QString& plano, const QDate& mes);

// The part of |saldo| that the percentages move, in cents: `origem` is
// |saldo| x (sum of the percentages) / 100 rounded half away from zero, and the
// targets (in the order of the percentages) add up to it exactly: each gets its
// exact share cut to the cent, and the cents left go one each to the largest
// cut-off remainders (the first rule on a tie). Throws when an amount does not fit.
struct PartilhaRateio {
    Money origem;
    std::vector<Money> destinos;
};
PartilhaRateio PartilhaSaldo(Money saldo, const std::vector<Money>& percentuais);

struct PedidoRateio {
    QString empresa, plano;
    QString lote;      // 10 characters, checked free by the window
    QString descricao; // at most 50 characters
    QDate mes;         // any day of the month apportioned
    QDate lancamento;  // entry and reference date of every line
};

enum class DesfechoRateio {
    Gerado,
    SemSaldos,   // no non-zero movement to apportion: nothing written
    CodigoEmUso, // another station took the code meanwhile: nothing written
};

struct ResultadoRateio {
    DesfechoRateio desfecho = DesfechoRateio::SemSaldos;
    int linhas = 0;
    Money valor; // the credit lines' sum, equal to the debit lines'
};

ResultadoRateio GeraLoteRateio(const PedidoRateio& pedido);

inline const QString HistoricoRateio = QString::fromUtf8("Lançamento de Rateio de Saldo de Conta");
inline const QString MsgSemSaldosRateio = QString::fromUtf8("Não existem saldos a tratar.");

} // namespace zeko::accounting
