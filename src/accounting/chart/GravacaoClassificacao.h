#pragma once
// The statements of the account classifications (CONTACONTABIL): the unit,
// cost centre and application combinations foreseen for an analytic account,
// numbered "00001" to "99999" within the account. A synthetic code fans a
// combination out to every analytic account below it, whole or not at all.
// Database errors are raised to the window.
#include "platform/db/Recordset.h"

#include <QString>
#include <stdexcept>

namespace zeko::accounting {

// One classification as the checks left it (codes blank-padded to their widths).
struct Classificacao {
    QString plano, conta, sequencia, unidade, centro, aplicacao;
};

// Another station took the account's sequence meanwhile: nothing was written.
class SequenciaEmUso : public std::runtime_error {
public:
    SequenciaEmUso(const QString& conta, const QString& sequencia);
    QString conta, sequencia;
};

// What a synthetic code's fan-out did.
struct ResultadoSintetica {
    int incluidas = 0;       // accounts that got the combination
    int jaClassificadas = 0; // accounts that already held it
    int completas = 0;       // accounts whose last sequence is "99999" (or no number)
};

class GravacaoClassificacao {
public:
    // The sequence after the account's last one (five digits), "00001" for none.
    static QString proximaSequencia(const QString& plano, const QString& conta);
    // All columns of one classification (empty when none): `SqlClassificacao`
    // with the company, plan, account and sequence.
    static const QString SqlClassificacao;
    static db::Recordset le(const QString& plano, const QString& conta, const QString& sequencia);
    // The classification of the plan just after (proxima) or before the account
    // and sequence, in account-then-sequence order (empty when none).
    static db::Recordset vizinha(const QString& plano, const QString& conta, const QString& sequencia,
                                 bool proxima);
    // DESCRICAO and GRAU of the plan's account (empty when none).
    static db::Recordset conta(const QString& plano, const QString& conta);
    // The description of the unit's cost centre (empty when none).
    static db::Recordset centro(const QString& unidade, const QString& centro);
    // The application exists and the company (that unit, when one is given)
    // may use it in accounting.
    static bool aplicacaoPermitida(const QString& unidade, const QString& aplicacao);
    // True when another sequence of the account holds the combination.
    static bool emOutraSequencia(const Classificacao& c);

    // A taken key raises SequenciaEmUso.
    static void insere(const Classificacao& c);
    static void altera(const Classificacao& c);
    static void exclui(const QString& plano, const QString& conta, const QString& sequencia);
    // The combination of `c` (its account a synthetic code, its sequence unused)
    // for every analytic account whose code begins with it, each on its own next
    // sequence read inside the same transaction; the accounts that hold it
    // already or have no sequence left are skipped. A taken key raises
    // SequenciaEmUso and nothing is written.
    static ResultadoSintetica insereSintetica(const Classificacao& c);
};

} // namespace zeko::accounting
