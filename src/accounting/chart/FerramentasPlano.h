#pragma once
// Bulk tools on a whole plan or subtree: the deletion of a plan with every
// plan-keyed setting that hangs on it, and the attributes of a synthetic account
// spread down to every account below it. Codes arrive normalized (plan 3,
// account 10 characters); no box is shown here and database errors are raised
// to the window.
#include <QString>
#include <optional>

namespace zeko::accounting {

// The plans a deletion may take: those without entry lines and balances (the
// current plan among them: the check refuses it). Company bound.
inline const QString SqlPlanosSemLancamentos =
    "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO P WHERE CODIGOEMP = ? "
    "AND NOT EXISTS (SELECT 1 FROM SALDOCONTABIL S WHERE S.CODIGOEMP = P.CODIGOEMP AND S.CODIGOPLANO = P.CODIGOPLANO) "
    "AND NOT EXISTS (SELECT 1 FROM LOTEDETALHE L WHERE L.CODIGOEMP = P.CODIGOEMP AND L.CODIGOPLANO = P.CODIGOPLANO) "
    "ORDER BY CODIGOPLANO";

enum class ExclusaoPlano {
    Permitida,
    PlanoAtual,      // the company's current plan
    SemPlanoOuUsado, // no such plan, or it has entry lines or balances
};

struct PlanoExcluivel {
    ExclusaoPlano situacao = ExclusaoPlano::SemPlanoOuUsado;
    QString descricao, moeda; // of a plan that may go, right-trimmed
};

// Whether the plan may be deleted; `planoAtual` is the company's current plan.
PlanoExcluivel VerificaExclusaoPlano(const QString& empresa, const QString& plano, const QString& planoAtual);

// Deletes the plan's revenue classes, budgets, account-list rows,
// classifications, equivalences from and into it, apportionment rules,
// accounts and the plan row, in one transaction. The refusals of the check are
// tested again inside it, so that entries written meanwhile keep their plan:
// anything but Permitida deleted nothing.
ExclusaoPlano ExcluiPlano(const QString& empresa, const QString& plano, const QString& planoAtual);

// The eight attributes a synthetic account hands down to its subtree, as stored.
struct AtributosConta {
    QString sinal = "I";        // C, D or I
    QString padMonetario = "P"; // H or P
    QString encerramento = "N", resultado = "N", incideIrrf = "N", exigeAplicacao = "N", exigeCCusto = "N";
    QString grupo; // 10 characters
};

struct ContaSintetica {
    QString codigo, descricao; // description right-trimmed
    AtributosConta atributos;
};

// The plan's account of that code whose grade is not 5 (none: no such
// synthetic account).
std::optional<ContaSintetica> LeContaSintetica(const QString& empresa, const QString& plano, const QString& conta);

// Writes the attributes on the account and on every account of the plan whose
// code begins with its code, in one statement; returns the accounts changed.
long CopiaAtributos(const QString& empresa, const QString& plano, const QString& conta,
                    const AtributosConta& atributos);

} // namespace zeko::accounting
