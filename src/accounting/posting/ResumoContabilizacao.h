#pragma once
// What the posting window shows of what was posted: the last posting date of
// each origin in a plan (the start, excluded, of the origin's next posting
// window) and the pending entries of an origin in a window of dates with their
// debit and credit totals. Database failures reach the caller as db::DbError.
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zeko::accounting {

// The origins of the modules in the order of the window's options; the free
// origin's dates are kept under "OU".
inline const QStringList OrigensModulos = {"PM", "RM", "MB", "AT", "CP", "CR", "PV", "RV", "MV"};
inline const QString ChaveOutros = "OU";
inline const QString MsgSemLancamentos = QString::fromUtf8("Sem Lançamentos");

struct UltimaData {
    QDateTime data; // the day at 23:59:59
    bool temLancamentos = false;
    // "DD/MM/YYYY", or "Sem Lançamentos" when the origin has no entry in the plan.
    QString rotulo() const;
};

// The latest DATA_CAD_LANC of each origin among the company's pending entries
// of the plan, imported or not; an origin without any takes the company's
// import closing date (its failed read comes with the answer). `outro`, when
// not blank, is the free origin code.
ComAvisos<QHash<QString, UltimaData>> UltimasDatasContabilizacao(const QString& empresa, const QString& plano,
                                                                 const QString& outro);
// The same for one origin code.
ComAvisos<UltimaData> UltimaDataOrigem(const QString& empresa, const QString& plano, const QString& origem);

struct LinhaResumo {
    QString unidade, documento, numero, conta, descricaoConta, aplicacao, origem, plano;
    QString data; // DATA_CAD_LANC as stored, "YYYYMMDD"
    Money valor;
    QString debitoCredito;
};

struct ResumoLancamentos {
    std::vector<LinhaResumo> linhas;
    Money debito, credito; // a flag other than 'D' counts as credit
    Avisos avisos;         // a failed read of an account's name (shown blank)
};

// The company's pending entries of the origin dated after `depoisDe` (when
// given) and on or before `ate`, in number order; no `ate` selects nothing.
ResumoLancamentos LancamentosContabilizados(const QString& empresa, const QString& origem,
                                            const std::optional<QDate>& depoisDe, const QDate& ate);

} // namespace zeko::accounting
