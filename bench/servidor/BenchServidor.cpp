// The accounting core on a database server through ODBC, one operation per run,
// for bench/servidor/compara.sh to time beside the same work in psql:
//   efetiva   --conexao C --mes AAAA-MM   "&Efetiva Mês" from the month's first open batch; prints
//                                         the run's own time (the list and the run, not the start)
//   balancete --conexao C --mes AAAA-MM [--despeja ARQ]
//                                         the month's trial balance, every account and grade; prints
//                                         the open's time and the read's;
//                                         --despeja writes every line whole to ARQ (as
//                                         zeko-bench-contabil's, to compare with the embedded database's)
//   abre      --conexao C                 start and open the database only
// The trial balance and the open run on a QCoreApplication (they show nothing);
// the effectuation keeps a QApplication.
//   sql-efetiva --mes AAAA-MM             the same effectuation as one psql script
//   sql-efetiva-lotes --banco F --mes AAAA-MM
//                                         the same effectuation as a psql script of one
//                                         transaction a batch (the batches of the embedded file F)
// C is the ODBC connect string with DATABASE=.
#include "accounting/closing/EfetivacaoLote.h"
#include "comum/Opcoes.h"
#include "comum/BalanceteMes.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/sys/System.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace zeko;
using bench::MesDe;

namespace {

void abre(const bench::Opcoes& o) {
    if (o.value("conexao").isEmpty()) throw std::runtime_error("--conexao is required");
    bench::abreServidorComoSessao(o.value("conexao"));
}

int efetiva(const bench::Opcoes& o) {
    abre(o);
    const bench::Cronometro c;
    const QDate mes = MesDe(o.value("mes"));
    // The open list as the window reads and shows it, which the run then walks.
    const std::vector<accounting::LoteListado> abertos = accounting::LotesAEfetivar("01", "001");
    QString primeiro;
    for (const accounting::LoteListado& l : abertos)
        if (l.ano() == mes.year() && l.mes() == mes.month()) {
            primeiro = l.codigo;
            break;
        }
    if (primeiro.isEmpty()) throw std::runtime_error("no open batch in the month");
    const accounting::ResultadoEfetivacao r =
        accounting::EfetivaLotes(accounting::ContextoLote{"01", "001", codigo::Lote(primeiro)}, true, {}, &abertos);
    std::printf("%lld batches effectuated%s in %.1f ms\n", (long long)r.efetivados.size(),
                r.interrompido ? ", interrupted" : "", c.ms());
    return r.interrompido || r.ocupado ? 1 : 0;
}

int balancete(const bench::Opcoes& o) {
    const bench::Cronometro c;
    abre(o);
    const double aberto = c.ms();
    const QString arquivo = o.value("despeja");
    if (!arquivo.isEmpty()) return bench::DespejaBalancete(MesDe(o.value("mes")), arquivo);
    const int rc = bench::BalanceteDoMes(MesDe(o.value("mes")));
    std::printf("opened in %.1f ms, read in %.1f ms\n", aberto, c.ms() - aberto);
    return rc;
}

// The header mark and the grouped balance upsert of the batches that `lotes`
// (an SQL condition on CODIGOLOTE) names, posted into month `de`.
QString marcaESoma(const QString& lotes, const QString& de) {
    return QString("UPDATE LOTECONTABIL SET PROCESSADO = 'S', MATREFE = 'BENCH', EFETIVADO = SYSDATE() WHERE CODIGOEMP = '01' "
                   "AND CODIGOPLANO = '001' AND CODIGOLOTE %1;\n"
                   "INSERT INTO SALDOCONTABIL AS S (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
                   "SELECT '01', '001', CODIGOCONTA, '%2', 0, SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END), "
                   "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND "
                   "CODIGOPLANO = '001' AND CODIGOLOTE %1 GROUP BY CODIGOCONTA "
                   "ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) DO UPDATE SET DEBITO = S.DEBITO + "
                   "excluded.DEBITO, CREDITO = S.CREDITO + excluded.CREDITO;\n"
                   "SELECT APAGASALDOSZERADOS('01');\n")
        .arg(lotes, de);
}

const char* const CaminhoServidor = "SET search_path TO \"$user\", public, oracle, pg_catalog;\n";

// The month's open batches marked and their sums added to the balances in one
// transaction: the least the server must do for the same result.
int sqlEfetiva(const bench::Opcoes& o) {
    const QDate mes = MesDe(o.value("mes"));
    const QString de = mes.toString("yyyy-MM-dd"), ate = mes.addMonths(1).toString("yyyy-MM-dd");
    std::printf("%s", qPrintable(QString(CaminhoServidor) + "BEGIN;\n" +
                                 QString("CREATE TEMP TABLE L AS SELECT DISTINCT CODIGOLOTE FROM LOTEDETALHE WHERE CODIGOEMP = "
                                         "'01' AND CODIGOPLANO = '001' AND DATALANCAMENTO >= '%1' AND DATALANCAMENTO < "
                                         "'%2' AND CODIGOLOTE IN (SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOEMP = "
                                         "'01' AND CODIGOPLANO = '001' AND PROCESSADO = 'N');\n")
                                     .arg(de, ate) +
                                 marcaESoma("IN (SELECT CODIGOLOTE FROM L)", de) + "COMMIT;\n"));
    return 0;
}

// The same month batch by batch, one transaction a batch, as the run posts it:
// each batch's header marked, its sums upserted and the company's all-zero
// rows swept. The batches are the month's of the open list of the embedded
// file --banco (the data the server was loaded with), in the list's order.
int sqlEfetivaLotes(const bench::Opcoes& o) {
    if (o.value("banco").isEmpty()) throw std::runtime_error("--banco is required");
    const QDate mes = MesDe(o.value("mes"));
    bench::abreComoSessao(o.value("banco"));
    QString sql = CaminhoServidor;
    int lotes = 0;
    for (const accounting::LoteListado& l : accounting::LotesAEfetivar("01", "001")) {
        if (l.ano() != mes.year() || l.mes() != mes.month()) continue;
        QString codigo = l.codigo;
        sql += "BEGIN;\n" + marcaESoma("= '" + codigo.replace('\'', "''") + "'", mes.toString("yyyy-MM-dd")) + "COMMIT;\n";
        ++lotes;
    }
    sessao().reset();
    if (lotes == 0) throw std::runtime_error("no open batch in the month");
    std::printf("%s", qPrintable(sql));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    sys::fixLocalTimeZone();
    // No windows' application where nothing is shown: the platform plugin it loads and the
    // font configuration it reads at exit are no part of the trial balance.
    const bool semTela = argc > 1 && (std::strcmp(argv[1], "balancete") == 0 || std::strcmp(argv[1], "abre") == 0);
    const std::unique_ptr<QCoreApplication> aplicacao =
        semTela ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *aplicacao;
    const auto linha = bench::LeSubcomando(app.arguments(), "efetiva|balancete|abre|sql-efetiva|sql-efetiva-lotes [--opcao valor]...");
    if (!linha) return 2;
    const bench::Opcoes& o = linha->opcoes;
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    int rc = 2;
    try {
        const QString& c = linha->nome;
        if (c == "efetiva") rc = efetiva(o);
        else if (c == "balancete") rc = balancete(o);
        else if (c == "abre") abre(o), rc = 0;
        else if (c == "sql-efetiva") rc = sqlEfetiva(o);
        else if (c == "sql-efetiva-lotes") rc = sqlEfetivaLotes(o);
        else std::fprintf(stderr, "subcomando desconhecido: %s\n", qPrintable(c));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zeko-bench-servidor: %s\n", e.what());
        rc = 1;
    }
    // A refusal the operation showed says why it failed.
    for (const auto& m : msgs.shown) std::fprintf(stderr, "mensagem: %s\n", qPrintable(m.text));
    sessao().reset();
    return rc;
}
