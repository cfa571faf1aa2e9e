// The printed general ledger of a whole chart into a PDF file: 5,000 accounts
// and a year of entry lines (100,000 by default, --linhas N), every account
// and every month printed, against the same statements run on the bare
// database as the sqlite3 shell runs them (every row read, nothing drawn).
//   zeko-bench-razao-impresso [--pasta D] [--linhas N] [--rodadas R]
// Each round prints ours, then runs the bare statements; the first round is a
// warm-up. Prints: lines printed, pages, our median time, the bare database's
// median, the print's user and system time, and the process's peak of private
// memory (beside its peak resident size, which counts the file it maps).
// Exits 1 when the print takes more than 3x the bare statements or its system
// time passes a quarter of its user time.
#include "contabil/GeradorContabil.h"

#include "accounting/reports/RazaoImpresso.h"
#include "comum/Opcoes.h"
#include "comum/GeradorPlano.h"
#include "comum/MemoriaPrivada.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace zeko;

namespace {

accounting::CriteriosRazao criterios() {
    accounting::CriteriosRazao c;
    c.empresa = "01";
    c.plano = "001";
    c.contaInicial = QString(10, ' ');
    c.contaFinal = "ZZZZZZZZZZ";
    c.inicio = QDate(2025, 1, 1);
    c.fim = QDate(2025, 12, 31);
    c.saldo = accounting::SaldoInicial::Calculado;
    return c;
}

// The process's processor time so far, in user and in system mode (ms).
std::pair<double, double> cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(u.ru_utime), ms(u.ru_stime)};
}

QByteArray sha256(const QString& arquivo) {
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return "?";
    return h.result().toHex();
}

// The peak resident size: with the file read through a mapping, its pages too.
long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    bench::PicoPrivado pico;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No option is required: LeOpcoes always answers.
    const bench::Opcoes o = *bench::LeOpcoes(app.arguments(), {}, "");
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    QTemporaryDir temporaria;
    const QString pasta = o.value("pasta", temporaria.path());
    const long linhas = o.value("linhas", "100000").toLong();
    const int rodadas = bench::Rodadas(o, 4);
    try {
        const bench::DadosContabeis dados = bench::geraContabil(pasta, linhas, 74);
        bench::abreComoSessao(dados.banco);
        sessao().EmpresaNome = "EMPRESA BENCH";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        const accounting::CriteriosRazao c = criterios();
        std::vector<double> nossos, diretos, usuarios, sistemas;
        int paginas = 0;
        QByteArray digesto;
        std::vector<std::string> comandos;
        for (int r = 0; r < rodadas; ++r) {
            const QString pdf = QDir(pasta).filePath("razao.pdf");
            std::unique_ptr<print::Printer> p =
                print::printers().open(QString(), pdf, print::Orientation::Portrait, 1);
            bench::Captura captura(banco());
            captura.novaOperacao();
            bench::Cronometro t;
            const auto antes = cpu();
            reports::QuadroRelatorio q(*p, accounting::ParametrosRazao(1), QString::fromUtf8("7.4.3.3- Razão"),
                                       sessao().EmpresaNome, QDateTime(QDate(2026, 1, 31), QTime(12, 0)),
                                       accounting::CabecalhoRazao(c));
            q.inicia();
            accounting::ImprimeRazao(q, banco(), c);
            q.FinalizaImpressaoRelatorio();
            p->endDoc();
            nossos.push_back(t.ms());
            const auto depois = cpu();
            usuarios.push_back(depois.first - antes.first);
            sistemas.push_back(depois.second - antes.second);
            paginas = p->page();
            comandos = captura.operacoes.back();
            digesto = sha256(pdf);
            // The bare statements right after ours, round by round, so that a
            // drift of the machine's speed touches both.
            bench::SqliteDireto direto(dados.banco);
            diretos.push_back(direto.executa(comandos));
            std::printf("round %d: %.0f ms (bare %.0f ms; user %.0f ms, system %.0f ms), %d pages, pdf %lld bytes\n",
                        r + 1, nossos.back(), diretos.back(), usuarios.back(), sistemas.back(), paginas,
                        QFileInfo(pdf).size());
        }
        // The first round warms the caches; the medians are of the others.
        auto semPrimeira = [](std::vector<double> v) {
            if (v.size() > 1) v.erase(v.begin());
            return bench::mediana(v);
        };
        const double nosso = semPrimeira(nossos), direto = semPrimeira(diretos);
        const double usuario = semPrimeira(usuarios), sistema = semPrimeira(sistemas);
        const double razao = nosso / std::max(1.0, direto), razaoSistema = sistema / std::max(1.0, usuario);
        std::printf("printed ledger, %ld lines, %d pages: ours %.0f ms, bare database %.0f ms (x%.2f), "
                    "user %.0f ms, system %.0f ms (system/user %.2f), peak memory %ld MB (resident with the "
                    "file mapped: %ld MB)\npdf sha256 %s\n",
                    dados.linhas, paginas, nosso, direto, razao, usuario, sistema, razaoSistema, pico.kb() / 1024,
                    picoKb() / 1024,
                    digesto.constData());
        // The goals: at most 3x the statements, system time at most a quarter of user time.
        if (razao > 3.0 || razaoSistema > 0.25) {
            std::fprintf(stderr, "goal missed: x%.2f (3 at most), system/user %.2f (0.25 at most)\n", razao,
                         razaoSistema);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
