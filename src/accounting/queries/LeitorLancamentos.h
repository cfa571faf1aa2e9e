#pragma once
// What the two pop-ups list. The caller hands a typed request (company, plan,
// account, period, account list) and the pop-up builds its own statement with
// bound values.
//
// Entries pop-up: the entry lines of one account in a period, one row per
// history line, with the debit and credit totals split into effectuated and
// still to be effectuated. Every entry line counts, with or without history
// lines or batch header, so the totals equal the balance line it came from.
// History pop-up: the history lines of one entry line.
#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct PedidoLancamentos {
    QString titulo = QString::fromUtf8("Lançamentos Contábeis");
    QString empresa;
    QString plano;
    QString conta;
    QDate inicio; // both ends included
    QDate fim;
    QString listaContas; // not empty: only accounts of this account list (CCRELATORIODET)
};

// A whole month or year as a period.
PedidoLancamentos LancamentosDoMes(const QString& empresa, const QString& plano, const QString& conta,
                                   const QDate& mes);
PedidoLancamentos LancamentosDoAno(const QString& empresa, const QString& plano, const QString& conta, int ano);

struct TotaisLancamentos {
    Money debitoEfetivado, creditoEfetivado;
    Money debitoAEfetivar, creditoAEfetivar;
    Money debito, credito;
};

struct LancamentosLidos {
    std::vector<QStringList> linhas; // "Data", "Histórico", "Débito", "Crédito", "Efetivado em"
    TotaisLancamentos totais;
};

QStringList TitulosLancamentos();
LancamentosLidos LeLancamentos(db::Database& banco, const PedidoLancamentos& pedido);

struct PedidoHistoricos {
    QString titulo = QString::fromUtf8("Consulte o histórico do lançamento");
    QString empresa;
    QString plano;
    QString lote;
    QString linha;
};

// The texts in order; an entry line without history lines gives
// "LANÇAMENTO SEM HISTÓRICO", an unknown entry line nothing.
QStringList LeHistoricos(db::Database& banco, const PedidoHistoricos& pedido);

} // namespace zeko::accounting
