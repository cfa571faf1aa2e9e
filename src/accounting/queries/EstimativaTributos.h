#pragma once
// The estimate of the federal taxes on revenue under presumed profit: PIS,
// COFINS, CSLL and IRPJ with its additional, on the movement of the accounts
// classed as gross revenue ("RB") and as financial revenue ("RF"), at the
// company's tax parameters of the one validity that covers the period.
//
// The products are exact: nothing is rounded before a cell is shown, and each
// cell (totals included) is rounded once, to the cent, half away from zero.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct ParametrosTributos {
    QDate vigencia;
    bool pis = false, cofins = false, csll = false, irpj = false; // "S" in PIS, COFINS, CSLL, IRFP
    Money pisPerc, cofinsPerc;
    Money csllPerc, csllBase; // CSLLPerc, CSLLPercBCPres
    Money irpjPerc, irpjBase; // IRFPPerc, IRFPPercBCPres
    Money parcelaIsenta;      // IRFPValParcExc
    Money adicionalPerc;      // IRFPPercParcExc
};

// One row of the estimate, each cell rounded to the cent.
struct LinhaEstimativa {
    Money valor, lucroPresumido, excedente, pis, cofins, baseCsll, csll, baseIrpj, irpj, adicional, total;
};

struct Estimativa {
    LinhaEstimativa bruta, financeira, soma;
};

// RB and RF are the credits less the debits of their classes. A negative RF
// gives negative taxes in its row, but no excess nor additional. "Total
// Impostos" is PIS, COFINS, IRPJ and the additional, without CSLL.
Estimativa CalculaEstimativa(Money receitaBruta, Money receitaFinanceira, const ParametrosTributos& p);

// The one validity of `tipo` ("P") that covers the whole period: its date, or
// the refusal (no validity up to the end, one starting inside the period, none
// up to the start).
struct VigenciaPeriodo {
    QDate vigencia;
    QString mensagem; // empty: accepted
};
VigenciaPeriodo VerificaVigencia(db::Database& banco, const QString& empresa, const QString& tipo,
                                 const QDate& inicio, const QDate& fim);

// The parameters of that validity; none when the row is gone.
std::optional<ParametrosTributos> LeParametrosTributos(db::Database& banco, const QString& empresa,
                                                       const QString& tipo, const QDate& vigencia);

struct ReceitasClassificadas {
    Money bruta, financeira; // credits less debits
};
// `efetivo`: the stored monthly balances of the start month to the end month,
// whole; otherwise the entry lines dated in the period, whatever their batch's state.
ReceitasClassificadas LeReceitasClassificadas(db::Database& banco, const QString& empresa, const QString& plano,
                                              const QDate& inicio, const QDate& fim, bool efetivo);

} // namespace zeko::accounting
