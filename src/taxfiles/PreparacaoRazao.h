#pragma once
// The staged copy of a company's ledger that the IN86 and MANAD files are
// written from: the period's entry lines of effectuated batches with their history, the monthly
// balances, the chart of accounts and the applications the entries use, each
// text blank-padded to its file field, dates "YYYYMMDD", amounts never negative
// with the side in a column of its own.
#include <QDate>
#include <QString>
#include <QStringList>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

// One staging run per company at a time: the windows that stage the ledger take
// this process lock until their last file is written.
inline const QString ProcessoArquivosFiscais = "ARQFISCAIS";

// The tables the ledger's staging fills (db::TabelasTrabalho of a run).
inline const QStringList TabelasRazao{"TFCtbLanc", "TFCtbSaldo", "TFPlanoContas", "TFCentroCusto"};

struct PeriodoRazao {
    QString empresa;
    QString plano;
    QDate inicio;
    QDate fim;
    QDate hoje; // the server's date, stamped on the staged chart
};

struct ContagemPreparacao {
    int lancamentos = 0;
    int saldos = 0;
    int contas = 0;
    int centros = 0;
};

// Clears the company's staged rows and fills them again for the period, all in
// one transaction (the caller's, when one is open): on any failure the earlier
// rows stay and the error reaches the caller (db::DbError).
ContagemPreparacao PreparaRazao(db::Database& db, const PeriodoRazao& periodo);

// Only the staged chart, cleared and filled again (the dates of the period play
// no part); the caller holds the transaction. Answers the accounts staged.
int PreparaPlanoContas(db::Database& db, const PeriodoRazao& periodo);

// The user holding the company's staging lock ("" when none), for the busy message.
QString OcupanteArquivosFiscais(db::Database& db, const QString& empresa);
// The busy message. `liberavel`: whether the holder's life cannot be told (a
// server without session locks), so that a row a killed run left outlives it
// and the message says how to release it; a live holder's says only to wait.
QString MensagemArquivosFiscaisEmUso(const QString& ocupante, const QString& empresa, bool liberavel);

// "YYYYMMDD" <-> "DDMMYYYY".
QString DataArquivo(const QString& aaaammdd);

} // namespace zeko::taxfiles
