#pragma once
// The cost codes of the fiscal bookkeeping file (shared by every company) and
// the cost-composition lines per company, plan and period, whose accounts are
// kept as those of the income statement's lines. The routines show no box:
// they answer a result or throw; the writes run in the caller's transaction.
#include "taxfiles/LinhasResultado.h"

#include <optional>

namespace zeko::taxfiles {

inline const QString ArquivoFiscal = QStringLiteral("SPEDF");
inline const QString RegistroCusto = QStringLiteral("L210");

struct ContaCusto {
    QString codigo;    // 3, blank-padded
    QString descricao; // 100
    std::optional<QDate> inicio, fim;
    QString tipo;    // "R  ", "E  ", "CN " or "CNA"
    QString formato; // 2
    QString formula; // 100
};
// The four types, in the order of their options.
extern const QStringList TiposCusto;

std::optional<ContaCusto> LeContaCusto(db::Database& banco, const QString& codigo);
void IncluiContaCusto(db::Database& banco, const ContaCusto& c);
void AlteraContaCusto(db::Database& banco, const ContaCusto& c);
// Refused (ErrReferential) while a line of any company uses the code.
void ExcluiContaCusto(db::Database& banco, const QString& codigo);

// The period of a line: "MMYYYY", or with `anual` "00YYYY" (2000 to 3000).
Conferido ConferePeriodoCusto(const QString& digitos, bool anual);
// The code's validity against the first day of a monthly period ("YYYYMM"):
// empty when valid, else the message. A year ("YYYY00") is not tested.
QString ValidadeCusto(const ContaCusto& c, const QString& periodo);
// A line's value: above zero, below 10^14.
ValorConferido ConfereValorCusto(const QString& texto);

struct LinhaCusto {
    PeriodoLinhas periodo; // of DemonstrativoCustos
    QString codigo;        // 3
    QString descricao;     // 100
    Money valor;
};
PeriodoLinhas PeriodoCustos(const QString& empresa, const QString& plano, const QString& periodo);
void IncluiLinhaCusto(db::Database& banco, const LinhaCusto& l);
void AlteraLinhaCusto(db::Database& banco, const LinhaCusto& l);

} // namespace zeko::taxfiles
