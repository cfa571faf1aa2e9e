/*
 * Runs the passes of one copy key against a list of target companies, building each statement with
 * MontaComandoCopia and adding up the row counts by target. The pass is the outer loop, so the
 * second pass starts only after the first has gone through the whole list.
 */
#include "registers/copy/CopiaEmpresas.h"

#include "common/Sessao.h"
#include "company/CopiaCentros.h"
#include "platform/db/Database.h"

namespace zeko::registers {

QList<QPair<QString, long>> CopiaParaEmpresas(const ChaveCopia& chave, const QStringList& alvos, ValoresCopia base,
                                              const AntesDoPassoCopia& antes) {
    QList<QPair<QString, long>> feitas;
    for (const QString& alvo : alvos) feitas.append({alvo, 0});
    for (const PassagemCopia& passagem : chave.passagens) {
        if (passagem.porUnidade) base.unidadeOrigem = company::UnidadePadrao(base.origem);
        for (int i = 0; i < alvos.size(); ++i) {
            ValoresCopia v = base;
            v.alvo = alvos[i];
            if (passagem.porUnidade) {
                v.unidadeAlvo = company::UnidadePadrao(v.alvo);
                // A target skipped here stays in the result, with the rows of its other passes or
                // 0.
                if (v.unidadeAlvo.trimmed().isEmpty()) continue;
            }
            db::Transaction tr(banco());
            long n = 0;
            for (const PassoCopia& passo : passagem.passos) {
                if (antes) antes(v.alvo, passo);
                const ComandoCopia c = MontaComandoCopia(passo, passagem.porUnidade, v);
                n += banco().execute(c.sql, c.valores);
            }
            tr.commit();
            feitas[i].second += n;
        }
    }
    return feitas;
}

} // namespace zeko::registers
