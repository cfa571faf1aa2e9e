#pragma once
// The reconciliation of ledger accounts against the payables, receivables and
// bank records: one walk turns the summed movements of a period and the
// openings before it into the rows of the result, per ledger account and per
// party (or bank account): a heading per account, a line per date, month or
// date and document with the running balance, a total per account and the
// final total. The rows hold numbers; screen and paper format them.
//
// Every party (or bank account) with a non-zero opening is listed, moved or
// not, so that the final balance is the one the ledger must show.
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zeko::accounting {

enum class AgrupamentoConciliacao {
    Data = 0,
    Mes = 1,
    DataDocumento = 2
};

// One summed row as read, its amount already in the currency of the query.
// Positive: invoiced (a debit of the bank's account); else settled (a credit).
// By month, the rows of one origin (the block of the read and the currency
// summed) are netted first: the month's sum, not each day's, picks its column.
struct MovimentoConciliacao {
    QString conta; // ledger account, right-trimmed
    QString chave; // party "C00001", or bank, agency and account padded and joined
    QString rotulo;
    QDate data;
    QString documento;
    Money valor;
    QString origem;
};

// What an account and a party (or bank account) held before the period.
struct SaldoAnterior {
    Money valor;
    QString rotulo;
};
using ChaveSaldo = std::pair<QString, QString>; // account, key
using SaldosAnteriores = std::map<ChaveSaldo, SaldoAnterior>;

enum class TipoLinhaConciliacao {
    Conta,     // heading of a ledger account
    Detalhe,   // a date, month or date and document of a party
    Separador, // blank
    Total,     // "TOTAL EM " and the account
    Final,     // "SALDO FINAL"
    SemMovimento
};

struct LinhaConciliacao {
    TipoLinhaConciliacao tipo = TipoLinhaConciliacao::Separador;
    QString conta;   // masked, on the heading
    QString texto;   // description, party or bank label, total label
    QString periodo; // "DD/MM/YYYY" or "MM/YYYY"
    QString documento;
    Money inicial; // the party's opening on its first line; the totals' openings
    bool mostraInicial = false;
    Money entrada, saida, saldo; // saida as an absolute value
};

// The masked account and its description, for the headings.
struct ContaDescrita {
    QString mascarada;
    QString descricao;
};
using DescreveConta = std::function<ContaDescrita(const QString& conta)>;

std::vector<LinhaConciliacao> MontaConciliacao(std::vector<MovimentoConciliacao> movimentos,
                                               const SaldosAnteriores& anteriores, AgrupamentoConciliacao agrupamento,
                                               const DescreveConta& descreve);

// The eight grid cells of a row ("##,###,##0.00" amounts).
QStringList CelulasConciliacao(const LinhaConciliacao& l);
inline const QString SemMovimentoConciliacao = QStringLiteral("Sem movimento ");

// Amounts in the chosen currency: every amount at its own date, through the
// latest quotation on or before it (the highest of that date). The company's
// currency without quotations counts at 1; any other currency without a
// quotation on or before the date stops the query, naming currency and date.
class CotacoesConciliacao {
public:
    using Leitor = std::function<std::map<QString, Money>(const QString& moeda)>; // "YYYYMMDD" -> quotation
    CotacoesConciliacao(QString moedaDestino, QString moedaEmpresa, Leitor leitor);
    Money converte(const QString& moeda, Money valor, const QDate& data);

private:
    Money cotacao(const QString& moeda, const QDate& data);
    QString destino_, empresa_;
    Leitor leitor_;
    std::map<QString, std::map<QString, Money>> lidas_;
};

} // namespace zeko::accounting
