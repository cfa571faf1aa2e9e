#pragma once
// Batches in equivalent plans: once a batch has been effectuated, its lines are
// translated into every plan that holds equivalents of its accounts
// (CONTAEQUIVALENTE). Each target plan gets one new open batch: the source
// lines mapped to the equivalent accounts, grouped by every column but history
// and line number, converted into the target plan's currency at the quotation
// of the line's reference date, each carrying the history of the highest
// source line of its group. A target plan's batch is one transaction: header,
// lines, histories and totals together.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::accounting {

struct ResultadoLotesEquivalentes {
    QStringList gerados;  // "plan/code" of each batch written, in plan order
    bool interrompido = false;  // a refusal or a failure stopped the run (its message shown)
};

// Writes the batches of every equivalent plan of the effectuated batch, plan by
// plan in code order; the first plan refused or failed stops the run, and the
// batches of the plans before it stay.
ResultadoLotesEquivalentes GeraLotesEquivalentes(const QString& empresa, const QString& plano, const QString& lote);

// The amount of a source line in the target currency: valor x qo / qe, rounded
// once to cents, half away from zero. An origin quotation of zero or less keeps
// the amount. qe must be positive. Throws when the result does not fit.
Money ConverteValorEquivalente(Money valor, Money qo, Money qe);

// The quotation of the currency that holds at the date: the highest one of the
// latest quotation date not after it; none when there is no such quotation.
// Throws on database failures.
std::optional<Money> CotacaoRegistrada(const QString& moeda, const QDate& data);

// "       Lote Equivalente - Origem: 001 - 0000000007": 50 characters at most.
QString DescricaoLoteEquivalente(const QString& plano, const QString& lote);

inline const QString MsgPlanoEquivalenteInexistente =
    QString::fromUtf8("Plano de Contas Equivalente não cadastrado. Verifique e corrija.");
QString MsgSemCotacao(const QString& plano, const QString& moeda, const QDate& data);
QString MsgCodigosEsgotadosEquivalente(const QString& plano);

} // namespace zeko::accounting
