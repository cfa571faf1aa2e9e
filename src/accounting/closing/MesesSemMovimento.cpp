/*
 * Tells whether a run of months is empty, and closes such a run one month at a time. Closing does
 * not call MesesSemMovimento, so a caller that needs the months empty must check first.
 */
#include "accounting/closing/MesesSemMovimento.h"

namespace zeko::accounting {

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

QDate PrimeiroMesAberto(const QDate& mesAtual) { return mesAtual.isValid() ? primeiroDia(mesAtual) : QDate(); }

ComAvisos<bool> MesesSemMovimento(const QString& empresa, const QDate& de, const QDate& ate) {
    Avisos avisos;
    // Both ends are brought to the first of their month and the last is left out: 15 January to 3
    // April covers January, February and March.
    for (QDate m = primeiroDia(de); m < primeiroDia(ate); m = m.addMonths(1)) {
        if (MovimentoDoMes(empresa, m) > 0) return {false, avisos};
        const auto pendentes = LancamentosNaoImportados(empresa, m);
        avisos.junta(pendentes.avisos);
        // A failed read is told once, and no month is taken for empty on it.
        if (!pendentes.valor.empty() || avisos.falhou()) return {false, avisos};
    }
    return {true, avisos};
}

ResultadoMesesSemMovimento FechaMesesSemMovimento(const QString& empresa, const QDate& de, const QDate& ate,
                                                  const AoProgressoFechamento& progresso) {
    ResultadoMesesSemMovimento r;
    // With no month in the range this outcome stands and fechados stays 0.
    r.fechamento.desfecho = DesfechoFechamento::Concluido;
    int total = 0;
    for (QDate m = primeiroDia(de); m < primeiroDia(ate); m = m.addMonths(1)) ++total;
    for (QDate m = primeiroDia(de); m < primeiroDia(ate); m = m.addMonths(1)) {
        if (progresso) progresso(r.fechados + 1, total, m);
        r.fechamento = FechaPeriodo(empresa, m, false);
        if (r.fechamento.desfecho != DesfechoFechamento::Concluido) {
            // The first month that does not close ends the run.
            r.mes = m;
            break;
        }
        ++r.fechados;
    }
    return r;
}

} // namespace zeko::accounting
