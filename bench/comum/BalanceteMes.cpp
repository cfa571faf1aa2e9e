#include "comum/BalanceteMes.h"

#include "accounting/queries/LeitorBalancete.h"
#include "common/Sessao.h"

#include <cstdio>
#include <stdexcept>

namespace zeko::bench {

QDate MesDe(const QString& texto) {
    const QDate d = QDate::fromString(texto + "-01", "yyyy-MM-dd");
    if (!d.isValid()) throw std::runtime_error("month must be AAAA-MM: " + texto.toStdString());
    return d;
}

int BalanceteDoMes(const QDate& mes) {
    accounting::CriteriosBalancete c;
    c.empresa = "01";
    c.plano = "001";
    c.periodo = accounting::PeriodoBalancete::Mes;
    c.inicio = mes;
    const auto linhas = accounting::LeBalancete(banco(), c);
    Money debito, credito;
    for (const auto& l : linhas)
        if (l.analitica) {
            debito += l.debito;
            credito += l.credito;
        }
    std::printf("%zu trial-balance lines, debits %s, credits %s\n", linhas.size(), qPrintable(debito.toPlain()),
                qPrintable(credito.toPlain()));
    return linhas.empty() || debito != credito ? 1 : 0;
}

} // namespace zeko::bench
