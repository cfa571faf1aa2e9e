#pragma once
// Batches in equivalent plans: once a batch has been effectuated, its lines are
// translated into every plan that holds equivalents of its accounts
// (CONTAEQUIVALENTE). Each target plan gets one new open batch: the source
// lines mapped to the equivalent accounts, grouped by every column but history
// and line number, converted into the target plan's currency at the quotation
// of the line's reference date, each carrying the history of the highest
// source line of its group. They are written in the effectuation's own
// transaction: the source batch is effectuated with all its equivalents or not
// at all.
#include "accounting/common/ChaveLote.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::accounting {

struct ResultadoLotesEquivalentes {
    QStringList gerados; // "plan/code" of each batch written, in plan order
    QString recusa;      // a plan that cannot be written: why (nothing of the batch may stand)
};

// Writes the batches of every equivalent plan of the batch, plan by plan in code
// order, inside the caller's transaction, and shows no box. A plan refused (not
// registered, no quotation, codes exhausted, a line converted to 0,00) ends the
// run with its message, and the caller rolls everything back. Database failures
// throw; etapa then holds the step's message for the standard box.
ResultadoLotesEquivalentes GeraLotesEquivalentes(const ContextoLote& l, QString* etapa = nullptr);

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
QString MsgValorEquivalenteZero(const QString& plano, const QString& linha);

} // namespace zeko::accounting
