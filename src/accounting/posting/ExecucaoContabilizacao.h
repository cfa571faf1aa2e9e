#pragma once
// The posting run: under the posting lock and inside one transaction, the
// origin's selection and operation, the run's log row and its parameter rows;
// committed whole, then the lock is released. A refusal or a database failure
// rolls everything back and releases the lock too, so nothing of a failed run
// stays and the next run selects the same transactions again.
#include "accounting/posting/OrigensContabilizacao.h"

#include <QHash>
#include <QString>
#include <functional>

namespace zeko::accounting {

enum class DesfechoExecucao {
    Ocupada,   // another station holds the lock: nothing written
    Concluida, // committed (vazia: the origin found nothing to post)
    Recusada,  // the origin refused: nothing written, `mensagem` says why
};

struct ResultadoExecucao {
    DesfechoExecucao desfecho = DesfechoExecucao::Concluida;
    bool vazia = false;
    int lancamentos = 0;
    QString mensagem;
    Avisos avisos; // the lookups' messages, shown before the outcome
};

// The origins whose PARAMCTB rows a run of `origem` writes, in order.
QStringList ParametrosDaOrigem(const QString& origem);

// `estado` holds what the window's checks set (origin, plan, window end, last
// dates, posting accounts); the run sets the run date and the first number.
// `rotulos` are the last-date captions for the log. The state takes the run's
// changes (date columns, variation flag) only when the run commits. A database
// failure is rethrown after the rollback and the release.
ResultadoExecucao ExecutaContabilizacao(EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos);

// The same with the operation given (the origin's own by default above).
using OperacaoOrigem = std::function<ResultadoOrigem(EstadoContabilizacao&, db::Recordset&)>;
ResultadoExecucao ExecutaContabilizacao(EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos,
                                        const OperacaoOrigem& operacao);

} // namespace zeko::accounting
