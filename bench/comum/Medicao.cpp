/*
 * Times our code against the same SQL on a bare SQLite connection and prints the medians side by
 * side. Captura records the statements of the session's connection, one list per operation, and
 * SqliteDireto::executa replays such a list on its own connection. MedeVerificacoes and
 * MedeLeituras drive the two, while ExecutaBench wraps a bench with its options, folder, messages
 * and closing of the session. An operation must be started before anything is recorded.
 */
#include "comum/Medicao.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace zeko::bench {

namespace {

// The steady clock does not jump when the system time is adjusted, so a difference is never
// negative.
long long agoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Cronometro::Cronometro() : inicio_(agoraNs()) {}

double Cronometro::ms() const { return double(agoraNs() - inicio_) / 1e6; }

// Taken by value, since sorting reorders it. {3, 1, 2} gives 2, {4, 1, 2, 3} gives 2.5, and an
// empty list gives 0.
double mediana(std::vector<double> valores) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

// Divides pair by pair, up to the shorter list, and only then takes the median: {1, 2, 9} over {1,
// 4, 3} gives ratios 1, 0.5 and 3, so 1, where the medians themselves would give 2 / 3.
double medianaDasRazoes(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> razoes;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) razoes.push_back(a[i] / b[i]);
    return mediana(std::move(razoes));
}

Captura::Captura(db::Database& banco) : handle_(static_cast<sqlite3*>(banco.sqliteHandle())) {
    if (!handle_) throw std::runtime_error("only the embedded database can be captured");
    // SQLite keeps one trace callback per connection: a second Captura on it would replace this
    // one, and destroying either ends the tracing. The address of this object is registered, so it
    // must stay in place while it lives.
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &Captura::rastreia, this);
}

Captura::~Captura() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }

int Captura::rastreia(unsigned, void* contexto, void* comando, void* texto) {
    auto* c = static_cast<Captura*>(contexto);
    const char* original = static_cast<const char*>(texto);
    // A text starting with "--" is SQLite's note that a trigger is running, not a statement of its
    // own; the replayed statement fires the trigger again by itself.
    if (c->operacoes.empty() || (original && original[0] == '-' && original[1] == '-')) return 0;
    // The expanded text has the bound values written in, so the replay needs no binding. It is
    // null when SQLite cannot build it, and otherwise must be released with sqlite3_free.
    char* expandido = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(comando));
    if (expandido) {
        c->operacoes.back().emplace_back(expandido);
        sqlite3_free(expandido);
    }
    return 0;
}

SqliteDireto::SqliteDireto(const QString& arquivo) {
    // Without the create flag a wrong path fails here, where it would otherwise become a new empty
    // database.
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + arquivo.toStdString());
    sqlite3_busy_timeout(handle_, 5000);
    sqlite3_exec(handle_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // The functions the statements name, as every connection of ours has them.
    db::registerSqliteFunctions(handle_);
}

SqliteDireto::~SqliteDireto() { sqlite3_close(handle_); }

double SqliteDireto::executa(const std::vector<std::string>& comandos) {
    const Cronometro c;
    for (const std::string& sql : comandos) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(handle_)) + ": " + sql);
        int rc;
        // Every column is fetched as text so that the bare run also pays for reading the values,
        // not only for stepping through the rows.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
        // Finalized before the result is checked, so a failing statement is released before the
        // throw.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(handle_)) + ": " + sql);
    }
    return c.ms();
}

void cabecalhoRelatorio() {
    std::printf("%-34s %8s %12s %12s %8s\n", "medida", "contas", "nosso (ms)", "sqlite (ms)", "razao");
}

void MedeVerificacoes(const QString& copia, int tamanho, int repeticoes,
                      const std::vector<MedidaVerificacao>& medidas) {
    SqliteDireto direto(copia);
    for (const MedidaVerificacao& m : medidas) {
        // A new capture for each measure, so the replay below sees only that measure's statements.
        Captura captura(banco());
        std::vector<double> tempos;
        for (int r = 0; r < repeticoes; ++r) {
            captura.novaOperacao();
            const Cronometro c;
            // The answer is checked in every round; a wrong one ends the bench, as its time would
            // mean nothing.
            if (m.verifica() != m.esperado) throw std::runtime_error(std::string("wrong answer: ") + m.nome);
            tempos.push_back(c.ms());
        }
        std::vector<double> nus;
        for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
        linhaRelatorio(m.nome, tamanho, mediana(tempos), mediana(nus));
    }
}

void MedeLeituras(const QString& arquivo, int rodadas, const std::vector<MedidaLeitura>& medidas) {
    SqliteDireto direto(arquivo);
    std::printf("| medida | linhas | nosso (ms) | sqlite (ms) | razão |\n|---|---|---|---|---|\n");
    for (const MedidaLeitura& m : medidas) {
        std::vector<std::string> comandos;
        size_t linhas = 0;
        {
            // The block ends the capture before the timed rounds, so they do not pay for the
            // tracing. This first call also gives the row count.
            Captura captura(banco());
            captura.novaOperacao();
            linhas = m.nosso();
            comandos = captura.operacoes.back();
        }
        // An untimed run, matching the one our side has just had, so neither starts cold.
        direto.executa(comandos);
        std::vector<double> nosso, bare;
        // Ours and the bare run alternate within each round, so a slow spell of the machine falls
        // on both.
        for (int i = 0; i < rodadas; ++i) {
            const Cronometro c;
            m.nosso();
            nosso.push_back(c.ms());
            bare.push_back(direto.executa(comandos));
        }
        const double a = mediana(nosso), b = mediana(bare);
        std::printf("| %s | %zu | %.1f | %.1f | %.2f |\n", m.nome, linhas, a, b, a / b);
        std::fflush(stdout);
    }
}

void linhaRelatorio(const QString& medida, int contas, double nosso, double direto) {
    // A zero bare time prints dashes in place of a division by zero.
    if (direto > 0)
        std::printf("%-34s %8d %12.3f %12.3f %8.1f\n", medida.toUtf8().constData(), contas, nosso, direto,
                    nosso / direto);
    else
        std::printf("%-34s %8d %12.3f %12s %8s\n", medida.toUtf8().constData(), contas, nosso, "-", "-");
    std::fflush(stdout);
}

int ExecutaBench(int argc, char** argv, int repeticoesPadrao, int maximoRepeticoes,
                 const std::function<void(const OpcoesBench&, ui::ScriptedMessages&)>& mede) {
    // Must come before QApplication, which picks its platform when built; a value already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OpcoesBench opcoes;
    opcoes.repeticoes = repeticoesPadrao;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--contas" && i + 1 < args.size()) {
            // The given sizes replace any defaults: "5000,50000" leaves exactly two.
            opcoes.tamanhos.clear();
            for (const QString& t : args[++i].split(',')) opcoes.tamanhos << t.toInt();
        } else if (args[i] == "--repeticoes" && i + 1 < args.size()) {
            // Text that is no number reads as 0 and becomes 1; a positive maximum then caps the
            // result, while 0 means no cap.
            opcoes.repeticoes = std::max(1, args[++i].toInt());
            if (maximoRepeticoes > 0) opcoes.repeticoes = std::min(opcoes.repeticoes, maximoRepeticoes);
        } else if (args[i] == "--pasta" && i + 1 < args.size()) {
            opcoes.pasta = args[++i];
        } else {
            std::fprintf(stderr, "uso: %s [--contas 5000,50000] [--repeticoes %d] [--pasta DIR]\n", argv[0],
                         repeticoesPadrao);
            return 2;
        }
    }
    QTemporaryDir temporaria;
    if (opcoes.pasta.isEmpty()) opcoes.pasta = temporaria.path();
    // A --pasta named for the first time is made, as the window benches make theirs.
    if (!QDir().mkpath(opcoes.pasta)) {
        std::fprintf(stderr, "não foi possível criar a pasta %s\n", qPrintable(opcoes.pasta));
        return 1;
    }
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    int status = 0;
    try {
        cabecalhoRelatorio();
        mede(opcoes, msgs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        status = 1;
    }
    // The session is closed while the temporary folder still exists, as that is removed on return,
    // and the message service is cleared before msgs, which it points to, is destroyed.
    sessao().reset();
    ui::setMessageService(nullptr);
    return status;
}

} // namespace zeko::bench
