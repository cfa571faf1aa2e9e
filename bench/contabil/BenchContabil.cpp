// The accounting core driven headless, one operation per run, for the harness
// (bench/contabil/compara.sh) to time each against the same work done by the
// sqlite3 shell and the ledger tools. Subcommands:
//   gera     --pasta D --linhas N [--semente S]   the data, three ways, checked
//   efetiva  --banco F --mes AAAA-MM             "&Efetiva Mês" from the month's first open batch, clicked
//                                                in the effectuation window (shown, offscreen); prints the
//                                                run's own time, from the click until the lists are refilled
//   fecha    --banco F --mes AAAA-MM             the month's closing
//   razao    --banco F --conta C                 the year's general ledger of one account
//   balancete --banco F --mes AAAA-MM [--despeja ARQ] [--vezes N]
//                                                the month's trial balance, every account and grade;
//                                                --despeja writes every line whole (codes, texts, units)
//                                                to ARQ, to compare two builds' results; --vezes reads it
//                                                N times first (a warm read, for a profiler)
//   sql-efetiva | sql-fecha --mes AAAA-MM        the shell's script for the same work
//   sql-fecha-capturado --banco F --mes AAAA-MM  our closing's statements as it ran them, values written in
//   desfaz   --banco F                           "&Desfaz" of the last month's largest effectuated batch
//   sql-desfaz-capturado --banco F               that undo's statements as it ran them, values written in
//   sql-efetiva-lotes --banco F --mes AAAA-MM    the shell's script batch by batch: the statements each
//                                                batch of a month run reads and writes, one commit each
//   sql-razao --conta C                          the shell's query for the same ledger
//   sql-balancete --banco F --mes AAAA-MM        the trial balance's own statements, values written in
//   confere  --banco F --outro G                 both databases hold the same balances
//   abre     --banco F                           start and open the database only: what every figure carries
//   diario   --banco F [--mes AAAA-MM]           the journal (of the year, or of a month), read page by page
//   leitores --banco F --conta C --mes AAAA-MM [--rodadas R]
//            first page and whole result of the ledger and of the month's journal, and the month's trial
//            balance, ours against the same query on the bare database: rounds alternate after a warm-up,
//            medians printed as rows of the results table
// "--perfil 1" after efetiva, fecha, desfaz or razao lists the statements that took the most time;
// "--paginas 1" after efetiva the pages the connection found in its cache, read and wrote during the run.
#include "contabil/GeradorContabil.h"

#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/closing/frmMovCTBEfe.h"
#include "accounting/queries/LeitorBalancete.h"
#include "accounting/queries/LeitorDiario.h"
#include "accounting/queries/LeitorRazao.h"
#include "accounting/queries/frmConCTBDia.h"
#include "accounting/queries/frmConCTBRaz.h"
#include "comum/Opcoes.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/BalanceteMes.h"
#include "common/Sessao.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Impressora.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/ExportaGrade.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <functional>
#include <map>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

QString dataSql(const QDate& d) { return d.toString("yyyy-MM-dd") + " 00:00:00"; }

void mostra(const char* forma, const TotaisMensais& t) {
    long long d = 0, c = 0;
    for (const auto& [k, v] : t) {
        d += v.debito;
        c += v.credito;
    }
    std::printf("  %-28s %zu month/class totals, sum %lld / %lld cents\n", forma, t.size(), d, c);
}

int gera(const bench::Opcoes& o) {
    const long linhas = o.value("linhas", "100000").toLong();
    const DadosContabeis d = geraContabil(o.value("pasta"), linhas, o.value("semente", "20251").toULongLong());
    std::printf("generated %ld lines in %ld batches; heavy account %s\n", d.linhas, d.lotes,
                qPrintable(d.contaPesada));
    const TotaisMensais nosso = totaisDoBanco(d.banco);
    const TotaisMensais carga = totaisDaCarga(d.pastaCarga);
    const TotaisMensais hledger = totaisHledger(d.diario);
    const TotaisMensais ledger = totaisLedger(d.diario);
    mostra("embedded database", nosso);
    mostra("sqlite3 shell (CSV load)", carga);
    mostra("hledger (net)", hledger);
    mostra("ledger (net)", ledger);
    const bool iguais = nosso == carga && liquidos(nosso) == hledger && liquidos(nosso) == ledger;
    std::printf(iguais ? "the three forms agree month by month\n" : "THE FORMS DISAGREE\n");
    // The month rule's benches read the headers' dates of their lines.
    const long semDatas = cabecalhosSemDatas(d.banco);
    if (semDatas) std::printf("%ld BATCH HEADERS LACK THEIR LINES' DATES\n", semDatas);
    return iguais && !semDatas ? 0 : 1;
}

QString sqlEfetiva(const QDate& mes) {
    const QString de = dataSql(mes), ate = dataSql(mes.addMonths(1));
    return QString(
               "BEGIN;\n"
               "CREATE TEMP TABLE L AS SELECT DISTINCT CODIGOLOTE FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND "
               "CODIGOPLANO = '001' AND DATALANCAMENTO >= '%1' AND DATALANCAMENTO < '%2' AND CODIGOLOTE IN "
               "(SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND PROCESSADO = 'N');\n"
               "UPDATE LOTECONTABIL SET PROCESSADO = 'S', MATREFE = 'BENCH', EFETIVADO = strftime('%Y-%m-%d %H:%M:00', "
               "'now') WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND CODIGOLOTE IN (SELECT CODIGOLOTE FROM L);\n"
               "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
               "SELECT '01', '001', CODIGOCONTA, '%1', 0, SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END), "
               "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND "
               "CODIGOPLANO = '001' AND CODIGOLOTE IN (SELECT CODIGOLOTE FROM L) GROUP BY CODIGOCONTA "
               "ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) DO UPDATE SET DEBITO = DEBITO + "
               "excluded.DEBITO, CREDITO = CREDITO + excluded.CREDITO;\n"
               "DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0;\n"
               "COMMIT;\n")
        .arg(de, ate);
}

// The closing's statements with the months written in: the open month, then
// each month from the closed one to the latest stored one rebuilt from the view.
QString sqlFecha(const QDate& mes, const QDate& ultimo) {
    QString s = QString("BEGIN;\nUPDATE PARAMCONTABIL SET MESATUAL = '%1' WHERE CodigoEmp = '01';\n")
                    .arg(dataSql(mes.addMonths(1)));
    for (QDate m = mes; m <= std::max(ultimo, mes.addMonths(1)); m = m.addMonths(1)) {
        s += QString("DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND MES = '%1';\n"
                     "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                     "CREDITO) SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, '%1', SALDOANTERIOR, DEBITO, CREDITO FROM "
                     "VIEWSALDOCONTABIL WHERE CODIGOEMP = '01' AND MES = '%2';\n"
                     "DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND MES = '%1' AND DEBITO = 0 AND CREDITO = 0 "
                     "AND SALDOANTERIOR = 0;\n")
                 .arg(dataSql(m), m.toString("yyyyMM"));
    }
    return s + "COMMIT;\n";
}

// One row per line of the year with its running balance, as the ledger shows them.
QString sqlRazao(const QString& conta) {
    return QString("SELECT L.DATALANCAMENTO, L.CODIGOLOTE, L.LINHALOTE, H.HISTORICO, "
                   "CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE 0 END, CASE WHEN L.SINAL = 'D' THEN 0 ELSE L.VALOR END, "
                   "SUM(CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE -L.VALOR END) OVER (ORDER BY L.DATALANCAMENTO, "
                   "L.CODIGOLOTE, L.LINHALOTE) FROM LOTEDETALHE L LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = "
                   "L.CODIGOEMP AND H.CODIGOPLANO = L.CODIGOPLANO AND H.CODIGOLOTE = L.CODIGOLOTE AND H.LINHALOTE = "
                   "L.LINHALOTE WHERE L.CODIGOEMP = '01' AND L.CODIGOPLANO = '001' AND L.CODIGOCONTA = '%1' AND "
                   "L.DATALANCAMENTO >= '2025-01-01 00:00:00' AND L.DATALANCAMENTO < '2026-01-01 00:00:00' "
                   "ORDER BY L.DATALANCAMENTO, L.CODIGOLOTE, L.LINHALOTE;\n")
        .arg(conta);
}

// --perfil: the statements that took the most time, summed per text.
std::map<std::string, std::pair<long long, int>> perfil;

int registraPerfil(unsigned, void*, void* comando, void* nanos) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(comando));
    auto& p = perfil[sql ? std::string(sql).substr(0, 160) : "?"];
    p.first += *static_cast<long long*>(nanos);
    ++p.second;
    return 0;
}

void abre(const bench::Opcoes& o) {
    abreComoSessao(o.value("banco"));
    if (o.contains("perfil"))
        sqlite3_trace_v2(static_cast<sqlite3*>(banco().sqliteHandle()), SQLITE_TRACE_PROFILE, registraPerfil, nullptr);
}

void mostraPerfil() {
    std::vector<std::pair<long long, std::string>> v;
    for (const auto& [sql, p] : perfil)
        v.push_back({p.first, std::to_string(p.second) + "x " + sql});
    std::sort(v.rbegin(), v.rend());
    for (size_t i = 0; i < v.size() && i < 12; ++i)
        std::fprintf(stderr, "%9.1f ms  %s\n", double(v[i].first) / 1e6, v[i].second.c_str());
}

// The month's open batches in the order a month run takes them.
QStringList lotesDoMes(const QDate& mes) {
    QStringList lotes;
    for (const accounting::LoteListado& l : accounting::LotesAEfetivar("01", "001"))
        if (l.ano() == mes.year() && l.mes() == mes.month()) lotes << l.codigo;
    if (lotes.isEmpty()) throw std::runtime_error("no open batch in the month");
    return lotes;
}

// "&Efetiva Mês" as a user runs it: the plan typed and confirmed, the month's
// first batch selected in the open list, the button clicked; the run's progress
// callback and the lists' refill are the window's own.
int efetiva(const bench::Opcoes& o) {
    abre(o);
    const QDate mes = MesDe(o.value("mes"));
    const QString primeiro = lotesDoMes(mes).front();
    accounting::frmMovCTBEfe w;
    w.resize(1024, 700);
    w.show();
    auto* plano = w.findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    plano->setFocus();
    plano->setText("001");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(plano, &enter);
    QApplication::processEvents();
    auto* g = w.findChild<ui::FlexGrid*>("grdconsulta");
    int linha = -1;
    for (int r = g->fixedRows(); r < g->rows() && linha < 0; ++r)
        if (g->textMatrix(r, 0).trimmed() == primeiro.trimmed()) linha = r;
    if (linha < 0) throw std::runtime_error("the window does not list the month's first batch");
    g->selectCell(linha, 0);
    const long antes = long(banco().snapshot("SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'S'").field(0).toInt());
    // The connection's page counters, from the click: pages found in its cache,
    // read from the file, written (to the log).
    auto* h = static_cast<sqlite3*>(banco().sqliteHandle());
    const int contadores[] = {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS, SQLITE_DBSTATUS_CACHE_WRITE};
    int paginas[3] = {}, pico = 0;
    const bool contaPaginas = o.contains("paginas");
    if (contaPaginas)
        for (const int k : contadores) sqlite3_db_status(h, k, &paginas[0], &pico, 1);
    const Cronometro c;
    w.findChild<QPushButton*>("cmdEfetivaMes")->click();
    const double ms = c.ms();
    if (contaPaginas) {
        for (int i = 0; i < 3; ++i) sqlite3_db_status(h, contadores[i], &paginas[i], &pico, 0);
        std::fprintf(stderr, "pages: %d cache hits, %d read, %d written\n", paginas[0], paginas[1], paginas[2]);
    }
    const long depois = long(banco().snapshot("SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'S'").field(0).toInt());
    std::printf("%ld batches effectuated in %.1f ms\n", depois - antes, ms);
    return depois > antes ? 0 : 1;
}

// The statements of a month run, batch by batch, with the values written in:
// the check's reads, the header's mark, the lines read again under the write
// lock, the header's count and value, the upsert of the accounts' sums, the
// all-zero delete; one transaction each.
int sqlEfetivaLotes(const bench::Opcoes& o) {
    abreComoSessao(o.value("banco"));
    const QDate mes = MesDe(o.value("mes"));
    const QString m = dataSql(mes), anterior = dataSql(mes.addMonths(-1));
    QString s = ".output /dev/null\n";
    for (const QString& lote : lotesDoMes(mes)) {
        const QString k = QString("CODIGOEMP = '01' AND CODIGOPLANO = '001' AND CODIGOLOTE = '%1'").arg(lote);
        s += QString(
                 "BEGIN IMMEDIATE;\n"
                 "SELECT L.DATALANCAMENTO, L.SINAL, L.VALOR, L.CODIGOCONTA, P.INATIVA FROM LOTEDETALHE L LEFT JOIN "
                 "PLANODETALHE P ON P.CODIGOEMP = L.CODIGOEMP AND P.CODIGOPLANO = L.CODIGOPLANO AND P.CODIGOCONTA = "
                 "L.CODIGOCONTA WHERE L.CODIGOEMP = '01' AND L.CODIGOPLANO = '001' AND L.CODIGOLOTE = '%1';\n"
                 "SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOEMP = '01';\n"
                 "SELECT COUNT(*) FROM LOTEDETALHE, LOTECONTABIL WHERE LOTECONTABIL.CODIGOEMP = '01' AND "
                 "LOTECONTABIL.PROCESSADO = 'N' AND LOTECONTABIL.CODIGOEMP = LOTEDETALHE.CODIGOEMP AND "
                 "LOTECONTABIL.CODIGOPLANO = LOTEDETALHE.CODIGOPLANO AND LOTECONTABIL.CODIGOLOTE = "
                 "LOTEDETALHE.CODIGOLOTE AND LOTEDETALHE.DATALANCAMENTO >= '%3' AND LOTEDETALHE.DATALANCAMENTO < '%2';\n"
                 "SELECT COUNT(*) FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND MES = '%2';\n"
                 "UPDATE LOTECONTABIL SET PROCESSADO = 'S', MATREFE = 'BENCH', EFETIVADO = strftime('%Y-%m-%d "
                 "%H:%M:00', 'now') WHERE %4 AND PROCESSADO = 'N';\n"
                 "SELECT COUNT(*), MIN(DATALANCAMENTO), MAX(DATALANCAMENTO), SUM(CASE WHEN SINAL = 'D' THEN VALOR "
                 "ELSE 0 END), SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END), MIN(VALOR) FROM LOTEDETALHE WHERE %4;\n"
                 "UPDATE LOTECONTABIL SET QTDELINHAS = (SELECT COUNT(*) FROM LOTEDETALHE WHERE %4), VALOR = (SELECT "
                 "SUM(VALOR) FROM LOTEDETALHE WHERE %4 AND SINAL = 'C') WHERE %4;\n"
                 "WITH M AS MATERIALIZED (SELECT CODIGOCONTA, CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END AS D, "
                 "CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END AS C FROM LOTEDETALHE WHERE %4) "
                 "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
                 "SELECT '01', '001', CODIGOCONTA, '%2', 0, SUM(D), SUM(C) FROM M WHERE 1 = 1 GROUP BY CODIGOCONTA "
                 "ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) DO UPDATE SET DEBITO = DEBITO + "
                 "excluded.DEBITO, CREDITO = CREDITO + excluded.CREDITO;\n"
                 "DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '01' AND DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0;\n"
                 "COMMIT;\n")
                 .arg(lote, m, anterior, k);
    }
    std::fputs(qPrintable(s), stdout);
    return 0;
}

int fecha(const bench::Opcoes& o) {
    abre(o);
    const Cronometro c;
    const auto r = accounting::FechaPeriodo("01", MesDe(o.value("mes")));
    std::printf("closed in %.1f ms\n", c.ms());
    return r.desfecho == accounting::DesfechoFechamento::Concluido ? 0 : 1;
}

// An operation's own statements, values written in, for the shell: it runs on a
// copy of the database with every statement captured. `prepara` runs first,
// uncaptured, and gives the operation (false: it failed).
int imprimeCapturado(const bench::Opcoes& o, const char* falha,
                     const std::function<std::function<bool()>()>& prepara) {
    const QString copia = o.value("banco") + ".captura.db";
    QFile::remove(copia);
    if (!QFile::copy(o.value("banco"), copia)) throw std::runtime_error("cannot copy the database");
    abreComoSessao(copia);
    std::vector<std::string> comandos;
    {
        const std::function<bool()> operacao = prepara();
        Captura captura(banco());
        captura.novaOperacao();
        if (!operacao()) throw std::runtime_error(falha);
        comandos = captura.operacoes.back();
    }
    sessao().reset();
    QFile::remove(copia);
    std::fputs(".output /dev/null\n", stdout);
    for (const std::string& c : comandos) std::printf("%s;\n", c.c_str());
    return 0;
}

int sqlFechaCapturado(const bench::Opcoes& o) {
    return imprimeCapturado(o, "the closing failed", [&o] {
        return [mes = MesDe(o.value("mes"))] {
            return accounting::FechaPeriodo("01", mes).desfecho == accounting::DesfechoFechamento::Concluido;
        };
    });
}

// The effectuated batch with the most lines in the latest month that has any:
// nothing after it carries its balances, so its undo asks nothing.
QString loteADesfazer() {
    db::Recordset rs = banco().snapshot(
        "SELECT D.CODIGOLOTE FROM LOTEDETALHE D JOIN LOTECONTABIL H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = "
        "D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND "
        "H.PROCESSADO = 'S' AND D.DATALANCAMENTO >= (SELECT MAX(MES) FROM SALDOCONTABIL WHERE CODIGOEMP = '01') "
        "GROUP BY D.CODIGOLOTE ORDER BY COUNT(*) DESC, D.CODIGOLOTE LIMIT 1");
    if (rs.eof()) throw std::runtime_error("no effectuated batch in the latest month");
    return rs.field(0).toString();
}

// "&Desfaz" as the window runs it once the batch is chosen: lock, check, journal
// book, the batch's balances taken out, one transaction.
int desfaz(const bench::Opcoes& o) {
    abre(o);
    const QString lote = loteADesfazer();
    const Cronometro c;
    const auto r = accounting::DesfazEfetivacao(accounting::ContextoLote{"01", "001", codigo::Lote(lote)});
    std::printf("undone in %.1f ms\n", c.ms());
    return r.desfecho == accounting::DesfechoDesfaz::Desfeito ? 0 : 1;
}

// The undo's own statements, values written in, for the shell.
int sqlDesfazCapturado(const bench::Opcoes& o) {
    return imprimeCapturado(o, "the undo failed", [] {
        return [lote = loteADesfazer()] {
            return accounting::DesfazEfetivacao(accounting::ContextoLote{"01", "001", codigo::Lote(lote)}).desfecho == accounting::DesfechoDesfaz::Desfeito;
        };
    });
}

accounting::CriteriosRazao criteriosRazao(const QString& conta) {
    accounting::CriteriosRazao c;
    c.empresa = "01";
    c.plano = "001";
    c.contaInicial = c.contaFinal = conta.leftJustified(10, ' ');
    c.inicio = QDate(2025, 1, 1);
    c.fim = QDate(2025, 12, 31);
    return c;
}

accounting::CriteriosConsultaDiario criteriosDiario(const QString& mes) {
    if (mes.isEmpty()) return {"01", "001", QDate(2025, 1, 1), QDate(2025, 12, 31)};
    const QDate m = MesDe(mes);
    return {"01", "001", m, m.addMonths(1).addDays(-1)};
}

// Every page read and let go, as the query window reads them; the rows counted.
template <class Paginas, class Criterios>
size_t lePaginas(const Criterios& c, size_t primeira = 0) {
    Paginas p(banco(), c);
    std::vector<QStringList> pagina;
    size_t n = 0;
    if (primeira > 0) {
        p.proxima(pagina, primeira);
        return pagina.size();
    }
    for (bool resta = true; resta;) {
        pagina.clear();
        resta = p.proxima(pagina, 4096);
        n += pagina.size();
    }
    return n;
}

int razao(const bench::Opcoes& o) {
    abre(o);
    const size_t n = lePaginas<accounting::PaginasRazao>(criteriosRazao(o.value("conta")));
    std::printf("%zu ledger rows\n", n);
    return n == 0 ? 1 : 0;
}

int diario(const bench::Opcoes& o) {
    abre(o);
    const size_t n = lePaginas<accounting::PaginasDiario>(criteriosDiario(o.value("mes")));
    std::printf("%zu journal rows\n", n);
    return n == 0 ? 1 : 0;
}

// The journal's statement with its values written in, for the bare database.
std::string sqlDiario(const accounting::CriteriosConsultaDiario& c, int limite) {
    QString s = QString("SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGODOCUMENTO, D.NUMERODOCUMENTO, H.HISTORICO, "
                        "D.VALOR, D.CODIGOLOTE, D.LINHALOTE, D.SINAL FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON "
                        "H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE "
                        "AND H.LINHALOTE = D.LINHALOTE WHERE D.CODIGOEMP = '01' AND D.CODIGOPLANO = '001' AND "
                        "D.DATALANCAMENTO >= '%1' AND D.DATALANCAMENTO < '%2' ORDER BY D.CODIGOEMP, D.CODIGOPLANO, "
                        "D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO")
                    .arg(dataSql(c.inicio), dataSql(c.fim.addDays(1)));
    if (limite > 0) s += QString(" LIMIT %1").arg(limite);
    return s.toStdString();
}

std::string semPontoEVirgula(QString sql) {
    sql = sql.trimmed();
    if (sql.endsWith(';')) sql.chop(1);
    return sql.toStdString();
}

// The query window as a user runs it (shown, offscreen): from the click until the
// grid's first paint, and until every row is in the grid (as a print or an
// export asks for them; a user scrolling reads them a few screenfuls at a time).
struct TempoJanela {
    double primeiraTela = -1;
    double inteira = 0;
    double pintura = 0; // one paint of the grid on its own, for scale
    int linhas = 0;
};

class PrimeiraPintura : public QObject {
public:
    explicit PrimeiraPintura(const Cronometro& c) : c_(c) {}
    double quando = -1;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && quando < 0) quando = c_.ms();
        return false;
    }

private:
    const Cronometro& c_;
};

// The window shown at 1024x700 with plan "001", the account range and the period typed.
void mostraComCriterios(QWidget& w, const QString& contaInicial, const QString& contaFinal, const QString& inicio,
                        const QString& fim) {
    w.resize(1024, 700);
    w.show();
    auto campo = [&w](const QString& nome, const QString& texto) {
        if (auto* c = w.findChild<QLineEdit*>(nome)) c->setText(texto);
    };
    campo(QString::fromUtf8("txtCódigoPlano"), "001");
    campo("txtContaInicial", contaInicial);
    campo("txtContaFinal", contaFinal);
    campo("txtInicial", inicio);
    campo("txtFinal", fim);
    QApplication::processEvents();
}

template <class Janela>
TempoJanela medeJanela(const QString& contaInicial, const QString& contaFinal, const QString& inicio,
                       const QString& fim, bool inteira = true) {
    Janela w;
    mostraComCriterios(w, contaInicial, contaFinal, inicio, fim);
    ui::FlexGrid* g = w.template findChild<ui::FlexGrid*>("grdconsulta");
    const Cronometro c;
    PrimeiraPintura pintura(c);
    g->viewport()->installEventFilter(&pintura);
    w.consultar();
    // The first screen is painted as soon as the click's work returns.
    if (pintura.quando < 0) g->viewport()->repaint();
    TempoJanela t;
    t.primeiraTela = pintura.quando;
    // rows() reads what is left; the model holds what was read.
    t.linhas = (inteira ? g->rows() : g->model()->rowCount()) - 1;
    t.inteira = c.ms();
    g->viewport()->removeEventFilter(&pintura);
    g->setRow(1);
    const Cronometro p;
    g->viewport()->repaint();
    t.pintura = p.ms();
    return t;
}

// A printer that draws nothing: the window's own memory while it prints,
// not a document's pages. Counts the lines.
class ImpressoraVazia : public print::Printer {
public:
    explicit ImpressoraVazia(long& linhas) : linhas_(linhas) {}
    double textWidth(const QString& t) const override { return t.size() * fontSize_ * 12.0; }
    double textHeight(const QString&) const override { return fontSize_ * 24.0; }
    double scaleWidth() const override { return orientation_ == print::Orientation::Portrait ? 11000 : 15840; }
    double scaleHeight() const override { return orientation_ == print::Orientation::Portrait ? 15840 : 11000; }
    void line(double, double, double, double) override {}
    void endDoc() override {}
    void killDoc() override {}

protected:
    void drawText(double, double, const QString&) override { ++linhas_; }
    void startNewPage() override {}

private:
    long& linhas_;
};

class ImpressorasVazias : public print::PrinterProvider {
public:
    std::unique_ptr<print::Printer> open(const QString&, const QString&, print::Orientation o, int) override {
        auto p = std::make_unique<ImpressoraVazia>(linhas);
        p->setOrientation(o);
        return p;
    }
    long linhas = 0;
};

// The window's own peak: the ledger of the account over the year, or the
// journal of the month, in the window shown with its first screen painted;
// `--inteira sim` with every row read into the grid, `--imprime sim` printed
// (the lines drawn nowhere), `--exporta ARQUIVO` written to a file as
// "&Gera Arq." does.
template <class Janela>
int janela(const bench::Opcoes& o, const QString& contaInicial, const QString& contaFinal,
           const QString& inicio, const QString& fim) {
    abre(o);
    if (o.value("imprime") != "sim" && o.value("exporta").isEmpty()) {
        const TempoJanela t = medeJanela<Janela>(contaInicial, contaFinal, inicio, fim, o.value("inteira") == "sim");
        std::printf("%d rows in the grid, first screen %.1f ms\n", t.linhas, t.primeiraTela);
        return t.linhas > 0 ? 0 : 1;
    }
    ImpressorasVazias impressoras;
    print::setPrinterProvider(&impressoras);
    ui::OpcoesImpressaoPadrao opcoes;
    opcoes.defineOrientacao(print::Orientation::Landscape);
    ui::DefineTelaOptImp(&opcoes);
    ui::ScriptedDialogs dialogos;
    ui::setDialogService(&dialogos);
    const QString arquivo = o.value("exporta");
    bool exportou = false;
    ui::DefineExportacaoGrade([&](ui::FormBase* f) {
        exportou = pickers::GravaExportacao(arquivo, *f->findChild<ui::FlexGrid*>("grdconsulta"), {}) ==
                   pickers::ResultadoGravacao::Ok;
    });
    Janela w;
    mostraComCriterios(w, contaInicial, contaFinal, inicio, fim);
    w.consultar();
    QApplication::processEvents();
    const Cronometro c;
    if (o.value("imprime") == "sim") w.imprimir();
    if (!arquivo.isEmpty()) w.template findChild<QPushButton*>("cmdGeraArq")->click();
    const double ms = c.ms();
    const int naGrade = ui::LinhasLidas(*w.template findChild<ui::FlexGrid*>("grdconsulta")) - 1;
    const char* exportado = exportou ? "written" : "FAILED";
    std::printf("%d rows in the grid, %ld printed lines, export %s, %.0f ms\n", naGrade, impressoras.linhas,
                arquivo.isEmpty() ? "none" : exportado, ms);
    ui::DefineExportacaoGrade(nullptr);
    ui::setDialogService(nullptr);
    ui::DefineTelaOptImp(nullptr);
    print::setPrinterProvider(nullptr);
    return (arquivo.isEmpty() || exportou) && (o.value("imprime") != "sim" || impressoras.linhas > 0) ? 0 : 1;
}

int leitores(const bench::Opcoes& o) {
    abre(o);
    const int rodadas = bench::Rodadas(o, 7);
    SqliteDireto direto(o.value("banco"));
    const accounting::CriteriosRazao cr = criteriosRazao(o.value("conta"));
    const accounting::CriteriosConsultaDiario cd = criteriosDiario(o.value("mes"));
    const int pagina = int(ui::LinhasPrimeiraPagina);
    const std::string razaoInteiro = semPontoEVirgula(sqlRazao(o.value("conta")));
    const std::string razaoPagina = razaoInteiro + " LIMIT " + std::to_string(pagina);

    accounting::CriteriosBalancete cb;
    cb.empresa = "01";
    cb.plano = "001";
    cb.periodo = accounting::PeriodoBalancete::Mes;
    cb.inicio = MesDe(o.value("mes"));
    std::vector<std::string> balancete;
    {
        Captura captura(banco());
        captura.novaOperacao();
        accounting::LeBalancete(banco(), cb);
        balancete = captura.operacoes.back();
    }

    struct Medida {
        const char* nome;
        std::function<size_t()> nosso;
        std::vector<std::string> direto;
    } medidas[] = {
        {"razão de uma conta, primeira página", [&] { return lePaginas<accounting::PaginasRazao>(cr, pagina); }, {razaoPagina}},
        {"razão de uma conta, inteiro", [&] { return lePaginas<accounting::PaginasRazao>(cr); }, {razaoInteiro}},
        {"diário do mês, primeira página", [&] { return lePaginas<accounting::PaginasDiario>(cd, pagina); }, {sqlDiario(cd, pagina)}},
        {"diário do mês, inteiro", [&] { return lePaginas<accounting::PaginasDiario>(cd); }, {sqlDiario(cd, 0)}},
        {"balancete do mês", [&] { return accounting::LeBalancete(banco(), cb).size(); }, balancete},
        // Its statements alone on our connection, every text read: what the exact
        // SUM costs against the bare database's floating one.
        {"balancete do mês, só as instruções (SUM exato)",
         [&] {
             size_t linhas = 0;
             for (const std::string& sql : balancete)
                 for (db::TextReader rs(banco(), QString::fromStdString(sql), {}); rs.next(); ++linhas)
                     for (int c = 0; c < rs.columnCount(); ++c) rs.text(c);
             return linhas;
         },
         balancete},
    };
    std::printf("| medida | linhas | nosso (ms) | sqlite (ms) | razão |\n|---|---|---|---|---|\n");
    // The windows first: a first screen and a whole result each, rounds alternating
    // with the bare first page and the bare whole read.
    const QString mesInicio = cd.inicio.toString("ddMMyyyy"), mesFim = cd.fim.toString("ddMMyyyy");
    const QString conta = o.value("conta");
    const int rodadasJanela = std::max(1, std::min(rodadas, 3));
    for (int qual = 0; qual < 2; ++qual) {
        auto janela = [&] {
            return qual == 0 ? medeJanela<accounting::frmConCTBRaz>(conta, conta, "01012025", "31122025")
                             : medeJanela<accounting::frmConCTBDia>(QString(), QString(), mesInicio, mesFim);
        };
        const std::vector<std::string> pagina1 = {qual == 0 ? razaoPagina : sqlDiario(cd, pagina)};
        const std::vector<std::string> inteiro = {qual == 0 ? razaoInteiro : sqlDiario(cd, 0)};
        TempoJanela t = janela();
        direto.executa(pagina1);
        std::vector<double> primeira, toda, basePrimeira, baseToda, pinturas;
        for (int i = 0; i < rodadasJanela; ++i) {
            t = janela();
            pinturas.push_back(t.pintura);
            primeira.push_back(t.primeiraTela);
            toda.push_back(t.inteira);
            basePrimeira.push_back(direto.executa(pagina1));
            baseToda.push_back(direto.executa(inteiro));
        }
        const char* nome = qual == 0 ? "janela do razão" : "janela do diário do mês";
        const double a = mediana(primeira), b = mediana(basePrimeira), c = mediana(toda), d = mediana(baseToda);
        std::printf("| %s, primeira tela (uma pintura da grade: %.1f ms) | %d | %.1f | %.1f | %.2f |\n", nome,
                    mediana(pinturas), pagina, a, b, a / b);
        std::printf("| %s, resultado inteiro na grade | %d | %.1f | %.1f | %.2f |\n", nome, t.linhas, c, d, c / d);
        std::fflush(stdout);
    }
    if (!sessao().BancoDados) return 1;
    for (const Medida& m : medidas) {
        // A warm-up of each, then rounds that alternate: the machine's load falls on both alike.
        size_t linhas = m.nosso();
        direto.executa(m.direto);
        std::vector<double> nosso, base;
        for (int i = 0; i < rodadas; ++i) {
            Cronometro t;
            linhas = m.nosso();
            nosso.push_back(t.ms());
            base.push_back(direto.executa(m.direto));
        }
        const double a = mediana(nosso), b = mediana(base);
        std::printf("| %s | %zu | %.1f | %.1f | %.2f |\n", m.nome, linhas, a, b, a / b);
        std::fflush(stdout);
    }
    return 0;
}

// The monthly trial balance of every account and grade, opening from the stored balances.
int balancete(const bench::Opcoes& o) {
    abre(o);
    for (int i = 1; i < o.value("vezes", "1").toInt(); ++i) bench::BalanceteDoMes(MesDe(o.value("mes")));
    const QString arquivo = o.value("despeja");
    if (arquivo.isEmpty()) return bench::BalanceteDoMes(MesDe(o.value("mes")));
    return bench::DespejaBalancete(MesDe(o.value("mes")), arquivo);
}

// The trial balance's own statements with their values written in, for the shell.
int sqlBalancete(const bench::Opcoes& o) {
    abreComoSessao(o.value("banco"));
    accounting::CriteriosBalancete c;
    c.empresa = "01";
    c.plano = "001";
    c.inicio = MesDe(o.value("mes"));
    Captura captura(banco());
    captura.novaOperacao();
    accounting::LeBalancete(banco(), c);
    for (const std::string& sql : captura.operacoes.back()) std::printf("%s;\n", sql.c_str());
    return 0;
}

// Balances to the cent, so that the shell's floating SUM and our exact one compare.
std::map<QString, long long> saldosDe(const QString& arquivo) {
    abreComoSessao(arquivo);
    std::map<QString, long long> s;
    for (db::Recordset rs = banco().snapshot(
             "SELECT CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL ORDER BY 1, 2");
         !rs.eof(); rs.moveNext()) {
        const QString k = rs.field(0).toString().trimmed() + "/" + rs.field(1).toDate().toString("yyyyMM");
        for (int i = 2; i <= 4; ++i)
            s[k + "/" + QString::number(i)] = llround(rs.field(i).toMoney().toDouble() * 100);
    }
    return s;
}

int confere(const bench::Opcoes& o) {
    const auto a = saldosDe(o.value("banco")), b = saldosDe(o.value("outro"));
    std::printf(a == b ? "same balances (%zu figures)\n" : "BALANCES DIFFER (%zu figures)\n", a.size());
    return a == b ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto linha = bench::LeSubcomando(
        app.arguments(),
        "gera|efetiva|fecha|desfaz|razao|balancete|sql-efetiva|sql-fecha|sql-razao|confere [--opcao valor]...");
    if (!linha) return 2;
    const bench::Opcoes& o = linha->opcoes;
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    int rc = 2;
    try {
        const QString& c = linha->nome;
        if (c == "gera") rc = gera(o);
        else if (c == "efetiva") rc = efetiva(o);
        else if (c == "fecha") rc = fecha(o);
        else if (c == "desfaz") rc = desfaz(o);
        else if (c == "sql-desfaz-capturado") rc = sqlDesfazCapturado(o);
        else if (c == "razao") rc = razao(o);
        else if (c == "diario") rc = diario(o);
        else if (c == "leitores") rc = leitores(o);
        else if (c == "janela-razao")
            rc = janela<accounting::frmConCTBRaz>(o, o.value("conta"), o.value("conta"), "01012025", "31122025");
        else if (c == "janela-diario") {
            const accounting::CriteriosConsultaDiario cd = criteriosDiario(o.value("mes"));
            rc = janela<accounting::frmConCTBDia>(o, QString(), QString(), cd.inicio.toString("ddMMyyyy"),
                                                  cd.fim.toString("ddMMyyyy"));
        } else if (c == "balancete") rc = balancete(o);
        else if (c == "abre") abreComoSessao(o.value("banco")), rc = 0;
        else if (c == "sql-balancete") rc = sqlBalancete(o);
        else if (c == "confere") rc = confere(o);
        else if (c == "sql-efetiva") std::fputs(qPrintable(sqlEfetiva(MesDe(o.value("mes")))), stdout), rc = 0;
        else if (c == "sql-efetiva-lotes") rc = sqlEfetivaLotes(o);
        else if (c == "sql-fecha-capturado") rc = sqlFechaCapturado(o);
        else if (c == "sql-fecha")
            std::fputs(qPrintable(sqlFecha(MesDe(o.value("mes")), MesDe(o.value("ultimo", "2025-12")))), stdout), rc = 0;
        else if (c == "sql-razao") std::fputs(qPrintable(sqlRazao(o.value("conta"))), stdout), rc = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        rc = 1;
    }
    if (o.contains("perfil")) mostraPerfil();
    for (const auto& m : msgs.shown) std::fprintf(stderr, "mensagem: %s\n", qPrintable(m.text));
    sessao().reset();
    return rc;
}
