/*
 * Reads one month's trial balance and either checks its totals or dumps its lines for comparison.
 * Both paths take their criteria from DoMes, so they read the same company, plan and period. The
 * session's database must already be open, since banco() supplies it.
 */
#include "comum/BalanceteMes.h"

#include "accounting/queries/LeitorBalancete.h"
#include "common/Sessao.h"
#include "platform/sys/ArquivoInteiro.h"

#include <QTextStream>

#include <cstdio>
#include <stdexcept>

namespace zeko::bench {

QDate MesDe(const QString& texto) {
    // "2024-03" becomes "2024-03-01"; "2024-13" gives an invalid date and throws.
    const QDate d = QDate::fromString(texto + "-01", "yyyy-MM-dd");
    if (!d.isValid()) throw std::runtime_error("month must be AAAA-MM: " + texto.toStdString());
    return d;
}

namespace {

accounting::CriteriosBalancete DoMes(const QDate& mes) {
    accounting::CriteriosBalancete c;
    c.empresa = "01";
    c.plano = "001";
    c.periodo = accounting::PeriodoBalancete::Mes;
    c.inicio = mes;
    return c;
}

} // namespace

int BalanceteDoMes(const QDate& mes) {
    const auto linhas = accounting::LeBalancete(banco(), DoMes(mes));
    Money debito, credito;
    for (const auto& l : linhas)
        if (l.analitica) {
            debito += l.debito;
            credito += l.credito;
        }
    std::printf("%zu trial-balance lines, debits %s, credits %s\n", linhas.size(), qPrintable(debito.toPlain()),
                qPrintable(credito.toPlain()));
    // An empty balance fails explicitly, as its zero debits and credits would otherwise agree.
    return linhas.empty() || debito != credito ? 1 : 0;
}

int DespejaBalancete(const QDate& mes, const QString& arquivo) {
    QString texto;
    QTextStream s(&texto);
    // The amounts go out through units(), not as formatted text, and the analytic flag as 0 or 1.
    for (const accounting::LinhaBalancete& l : accounting::LeBalancete(banco(), DoMes(mes)))
        s << l.conta << '|' << l.descricao << '|' << int(l.analitica) << '|' << l.grau << '|' << l.anterior.units()
          << '|' << l.debito.units() << '|' << l.credito.units() << '\n';
    s.flush();
    try {
        // Only a write failure becomes 1; an error in the reading above goes on to the caller.
        sys::ArquivoInteiro::Grava(arquivo, texto.toUtf8());
    } catch (const sys::ErroGravacao& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    return 0;
}

} // namespace zeko::bench
