// The posted-entry queries over one month of the generated year (zeko-bench-contabil
// gera --linhas 1000000): the entries by batch, analytic, and by entry date and user,
// each read whole through our reader, against the statements it ran, values written
// in, on the bare database (what the sqlite3 shell does). Medians of the rounds.
//   zeko-bench-lancamentos --banco F --mes AAAA-MM [--rodadas R]
#include "accounting/queries/LeitorLancamentosPostados.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto opcoes = bench::LeOpcoes(app.arguments(), {"banco", "mes"}, "--banco F --mes AAAA-MM [--rodadas R]");
    if (!opcoes) return 2;
    const bench::Opcoes& o = *opcoes;
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    try {
        abreComoSessao(o.value("banco"));
        const int rodadas = bench::Rodadas(o);
        const QDate inicio = QDate::fromString(o.value("mes") + "-01", "yyyy-MM-dd");
        auto base = [&](auto c) {
            c.empresa = "01";
            c.plano = "001";
            c.inicio = inicio;
            c.fim = inicio.addMonths(1).addDays(-1);
            return c;
        };
        const accounting::CriteriosPorLote lote = base(accounting::CriteriosPorLote{});
        accounting::CriteriosPorDataUsuario data = base(accounting::CriteriosPorDataUsuario{});
        data.efetivados = true;
        MedeLeituras(o.value("banco"), rodadas, {
                                                    {"7.3.2.1 por lote, analítico, um mês", [&] { return accounting::LePorLote(banco(), lote).size(); }},
                                                    {"7.3.2.7 por data de lançamento, um mês", [&] { return accounting::LePorDataUsuario(banco(), data).size(); }},
                                                });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    sessao().reset();
    return 0;
}
