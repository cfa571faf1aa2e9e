/*
 * Runs an origin's operation on a working copy of the window's state and turns the result into an
 * outcome. The short overload supplies ContabilizaOrigem; the long one accepts another operation
 * and does the work. Refusals become a result, while other exceptions pass through to the caller.
 */
#include "accounting/posting/ExecucaoContabilizacao.h"

#include "accounting/posting/LogContabilizacao.h"
#include "accounting/posting/OrigensContabilizacao.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <utility>

namespace zeko::accounting {

QStringList ParametrosDaOrigem(const QString& origem) {
    // Document and instalment origins write each other's parameter rows as well, their own first:
    // a PM run writes PM, then CP.
    if (origem == "PM") return {"PM", "CP"};
    if (origem == "RM") return {"RM", "CR"};
    if (origem == "CP") return {"CP", "PM"};
    if (origem == "CR") return {"CR", "RM"};
    return {};
}

ResultadoExecucao ExecutaContabilizacao(EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos) {
    return ExecutaContabilizacao(estado, rotulos, ContabilizaOrigem);
}

ResultadoExecucao ExecutaContabilizacao(EstadoContabilizacao& estado, const QHash<QString, QString>& rotulos,
                                        const OperacaoOrigem& operacao) {
    // The run changes this copy only, so a refusal or an exception leaves the caller's state as it
    // was.
    EstadoContabilizacao e = estado;
    const std::optional<ResultadoExecucao> feito = SobTravaContabilizacao(ProgramaContabilizacao, [&] {
        ResultadoExecucao r;
        try {
            db::Database& db = banco();
            e.dataExecucao = ObtemDataHoraServidor().date().toString("yyyyMMdd");
            e.lancamentos = 0;
            db::Transaction t(db);
            e.proximoNumero = ProximoNumeroLancamento();
            const SelecaoContabilizacao selecao = SelecaoOrigem(e);
            db::Recordset linhas;
            // With no SQL the recordset stays empty and the operation is called all the same.
            if (!selecao.sql.isEmpty()) linhas = db.snapshot(selecao.sql, selecao.params);
            const ResultadoOrigem o = operacao(e, linhas);
            GravaLogContabilizacao(e, rotulos);
            for (const QString& origem : ParametrosDaOrigem(e.origem)) GravaParametrosContabilizacao(e, origem);
            t.commit();
            r.vazia = o.vazia;
            r.lancamentos = o.lancamentos;
        } catch (const RecusaContabilizacao& recusa) {
            r.desfecho = DesfechoExecucao::Recusada;
            r.mensagem = recusa.mensagem();
        }
        return r;
    });
    if (!feito) {
        ResultadoExecucao r;
        r.desfecho = DesfechoExecucao::Ocupada;
        return r;
    }
    ResultadoExecucao r = *feito;
    // Moved out before the refusal test, so a refused run also hands over its messages and a
    // committed state does not keep them.
    r.avisos = std::exchange(e.avisos, {});
    if (r.desfecho == DesfechoExecucao::Recusada) return r;
    estado = e;
    return r;
}

} // namespace zeko::accounting
