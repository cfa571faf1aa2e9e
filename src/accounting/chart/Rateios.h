#pragma once
// The apportionment rules of an origin account (CONTARATEIO): what the rules
// window reads and writes, the 100 % limit per origin account and origin
// application, and the copy of one account's rules to a range of accounts.
// Codes arrive normalized to their widths (history "000" when none);
// percentages are exact amounts with two decimals. Errors are raised to the
// caller.
#include "accounting/chart/Equivalencias.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::accounting {

// The six key columns of a rule beyond company, plan and origin account.
struct ChaveRateio {
    QString aplicacaoOri; // 15, blank: entries without application
    QString contaRateio;  // 10
    QString unidade;      // 8
    QString aplicacao;    // 15
    QString centro;       // 10
    QString historico;    // 3 digits

    bool operator==(const ChaveRateio&) const = default;
};

struct RegraRateio {
    ChaveRateio chave;
    Money percentual;
};

// Widths of the key columns, for the callers that normalize typed codes.
struct LargurasRateio {
    static constexpr int Aplicacao = 15, Conta = 10, Unidade = 8, Centro = 10, Historico = 3;
};

// The key as stored: each code blank-padded to its column (never cut: a longer
// code stays whole and matches nothing).
ChaveRateio NormalizaChave(const ChaveRateio& chave);

inline const Money CemPorCento = Money::fromInteger(100);

class GravacaoRateio {
public:
    explicit GravacaoRateio(ContaOrigem origem) : origem_(std::move(origem)) {}

    // The origin account's rules by origin application, then target account
    // (the other key columns after them, so the order is always the same).
    QList<RegraRateio> regras() const;
    // The stored percentage of the rule (none: no such rule).
    std::optional<Money> percentual(const ChaveRateio& chave) const;
    // The exact sum of the other rules of the same origin application: the
    // rule of `chave` itself is left out, so a changed percentage replaces it.
    Money somaOutras(const ChaveRateio& chave) const;
    // Whether the rule fits the 100 % of its origin account and application.
    bool cabe(const ChaveRateio& chave, Money percentual) const { return somaOutras(chave) + percentual <= CemPorCento; }

    // One statement each, stamped with the day and the user.
    void insere(const RegraRateio& regra, const QDate& dia, const QString& usuario) const;
    long altera(const RegraRateio& regra, const QDate& dia, const QString& usuario) const;
    long exclui(const ChaveRateio& chave) const;

private:
    ContaOrigem origem_;
};

// The copy of one account's rules to the analytic accounts of a range.
struct CopiaRateio {
    ContaOrigem origem;
    QString inicial, final; // the range, 10 characters each
    // A rule aimed at the origin account is aimed at each destination instead.
    bool redireciona = false;
    QDate dia;
    QString usuario;
};

// The analytic accounts of the range other than the origin, in code order.
QStringList DestinosCopiaRateio(const CopiaRateio& copia);

// Replaces each destination's rules (every origin application) by copies of the
// origin account's rules, one transaction per destination: a destination has
// either all its old rules or all the new ones. A retargeted rule whose key
// another copy already has is left out (the first in the origin's order stays).
// Stops at the first failure, raising it; the destinations before it keep their
// copies. `feitas`, when given, counts the destinations copied.
void CopiaRegrasRateio(const CopiaRateio& copia, int* feitas = nullptr);

} // namespace zeko::accounting
