#pragma once
// The lines of the income statement of the digital accounting book (record
// "J150" of file "SPEDC") and the company accounts summed into each: what the
// register, its accounts window and the query read and write. The routines show
// no box: they answer a result or throw; the writes run in the caller's
// transaction.
#include "platform/db/Value.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

inline const QString ArquivoContabil = QStringLiteral("SPEDC");
inline const QString RegistroResultado = QStringLiteral("J150");

// A statement whose lines are kept per company, plan and period, each with the
// company accounts whose balances make it up: the income statement of a
// referential chart (lines by sequence) and the cost composition of the fiscal
// bookkeeping file (lines by cost code). The copy and the recalculation of a
// period, and the accounts of a line, work on either.
struct Demonstrativo {
    QString linhas, contas; // tables
    QString arquivo, registro;
    QString colunaLinha; // the line's key within a period
    bool comPlanoRef;
    QStringList colunas; // every column of `linhas`, in order
};
extern const Demonstrativo DemonstrativoResultado, DemonstrativoCustos;

// The lines of one period of a statement (`planoRef` only for the income statement).
struct PeriodoLinhas {
    const Demonstrativo* d = nullptr;
    QString empresa, plano, planoRef, periodo;
    // "X.CODIGOEMP = ? AND ... AND X.Periodo = ?" for the alias ("" for none), and its values.
    QString condicao(const QString& alias = {}) const;
    db::Params valores() const;
    // The same values after those of `v`.
    void acrescenta(db::Params& v) const;
    // The key columns of the account table, the line's included.
    QStringList colunasChave() const;
    db::Params valoresChave(const QString& linha) const;
};

// A typed field: the normalised value, or the field's message.
struct Conferido {
    QString valor;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};

// A month typed "MMYY" or "MMYYYY" (digits only): "MMYYYY", or the period's message.
Conferido ConfereMes(const QString& digitos);
// A year typed "00YY" or "00YYYY" (month "00"): "00YYYY" for 2000 to 3000, or the message.
Conferido ConfereAno(const QString& digitos);
// "MMYYYY" and the period of the tables, "YYYYMM".
inline QString PeriodoDoMes(const QString& mes) { return mes.mid(2, 4) + mes.left(2); }
inline QString MesDoPeriodo(const QString& periodo) { return periodo.mid(4, 2) + periodo.left(4); }

// A sequence: 1 to 9999, zero-padded to four digits ("7" is "0007"); a longer,
// zero or non-numeric one is refused, never cut.
Conferido ConfereSequencia(const QString& texto);
// An agglutination code: not blank, at most 30 characters, blank-padded.
Conferido ConfereCodigoAglutinacao(const QString& texto);

// A value typed with the Brazilian marks: 0 up to 99.999.999.999.999,99.
struct ValorConferido {
    Money valor;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
ValorConferido ConfereValorLinha(const QString& texto);
extern const Money MaiorValorLinha;
// A line's value as the tables take it (exact also beyond a double's digits).
db::Param ValorParam(Money v);
// As shown: "#,###,###,###,##0.00" with the Brazilian marks.
QString ValorMostrado(Money valor);

struct ChaveLinha {
    QString empresa, plano, planoRef, periodo, sequencia;
    PeriodoLinhas periodoLinhas() const { return {&DemonstrativoResultado, empresa, plano, planoRef, periodo}; }
};

struct LinhaResultado {
    ChaveLinha chave;
    QString codigoAgl;    // 30
    QString total = "N";  // 'S': a totalling line
    QString grau;         // '1' to '5'
    QString descricao;    // 110
    QString codigoAglSup; // 30, blanks on the first level
    Money valor;
    QString tipoValor = "D"; // 'D' or 'R'
    QString sinal;           // 'D' or 'C'
    Money valorAnt;
    QString tipoValorAnt = "D"; // 'D', 'R' or ' '
    QString sinalAnt;
    QString notaRef; // 12
};

// The key columns of TFRegEspecifico and TFRegEspecificoD, in order, and their values.
QStringList ColunasChaveLinha();
db::Params ValoresChaveLinha(const ChaveLinha& c);

void IncluiLinha(db::Database& banco, const LinhaResultado& l);
// Every column but the key.
void AlteraLinha(db::Database& banco, const LinhaResultado& l);
// The line and its accounts.
void ExcluiLinha(db::Database& banco, const ChaveLinha& c);
int ContasDaLinha(db::Database& banco, const ChaveLinha& c);
// The sequence of the first line of the period with this code; empty when none.
QString SequenciaDoCodigo(db::Database& banco, const ChaveLinha& periodo, const QString& codigoAgl);

// The pickers of the plans that have lines (company) and of the periods of a
// plan and referential chart (company, plan, chart; each period as "MMYYYY", in
// the order of the periods).
extern const QString SqlPlanosComLinhas;
extern const QString SqlPeriodosDasLinhas;
// The same plans for either statement.
QString SqlPlanos(const Demonstrativo& d);
// The same periods for either statement, from its lines or from its accounts.
QString SqlPeriodos(const Demonstrativo& d, bool dasContas);

// ---- Accounts of a line ----

// Whether the line holds the analytic account, or any account under a synthetic code.
bool LinhaTemConta(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica);
// The analytic account, stamped with the user and the time (to the minute).
void IncluiConta(db::Database& banco, const ChaveLinha& c, const QString& conta, const QString& usuario,
                 const QDateTime& agora);
// Every analytic account of the plan under the synthetic code that no line of
// the period holds yet (one held by another line is skipped, not moved).
void IncluiContasAbaixo(db::Database& banco, const ChaveLinha& c, const QString& sintetica, const QString& usuario,
                        const QDateTime& agora);
// The account, or every account of the line under the synthetic code.
void ExcluiContas(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica);

// The same for a line of either statement.
int ContasDaLinha(db::Database& banco, const PeriodoLinhas& p, const QString& linha);
void ExcluiLinha(db::Database& banco, const PeriodoLinhas& p, const QString& linha);
bool LinhaTemConta(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                   bool sintetica);
void IncluiConta(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                 const QString& usuario, const QDateTime& agora);
void IncluiContasAbaixo(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& sintetica,
                        const QString& usuario, const QDateTime& agora);
void ExcluiContas(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                  bool sintetica);

// The month's balances of a company and plan, one row per figure of an account
// ("CODIGOCONTA", "V": the opening balance, the debits and the credits negated),
// so that a SUM of V is the closing balance, debit positive, summed exactly:
// from the monthly balances, or without the annual closing batch.
struct SqlSaldos {
    QString sql;
    db::Params valores;
};
SqlSaldos SaldosDoMes(const QString& empresa, const QString& plano, const QString& periodo, bool semEncerramento);

// ---- The query ----

struct ContaConsultada {
    QString conta, descricao;
    Money saldo; // the month's closing balance, positive for a debit balance
};
struct LinhaConsultada {
    LinhaResultado linha;
    std::vector<ContaConsultada> contas;
};
// The lines of a month in sequence; with `comContas`, each with its accounts of
// the plan and their balances (one more statement for every line's accounts).
std::vector<LinhaConsultada> LeLinhasConsultadas(db::Database& banco, const ChaveLinha& periodo, bool comContas);

} // namespace zeko::taxfiles
