#pragma once
// Timing helpers of the benchmarks: the statements our code runs, captured with
// their values written in, and the same statements run through the SQLite
// library alone (what the sqlite3 shell does), so that each figure has its ratio
// against the bare database.
#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace zeko::db {
class Database;
}
namespace zeko::ui {
class ScriptedMessages;
}

namespace zeko::bench {

// Milliseconds since construction, to the nanosecond.
class Cronometro {
public:
    Cronometro();
    double ms() const;

private:
    long long inicio_;
};

double mediana(std::vector<double> valores);
// The median of a[i] / b[i]: each pair timed side by side in one round.
double medianaDasRazoes(const std::vector<double>& a, const std::vector<double>& b);

// Every statement the connection runs while this lives, one list per operation
// (novaOperacao starts the next). Statements run by triggers are left out: the
// statement that fired them runs them again.
class Captura {
public:
    explicit Captura(db::Database& banco);
    ~Captura();
    Captura(const Captura&) = delete;
    Captura& operator=(const Captura&) = delete;
    void novaOperacao() { operacoes.emplace_back(); }
    std::vector<std::vector<std::string>> operacoes;

private:
    static int rastreia(unsigned tipo, void* contexto, void* comando, void* texto);
    sqlite3* handle_;
};

// A database file opened with the SQLite library only, as the shell opens it
// (foreign keys on, as our connections have them).
class SqliteDireto {
public:
    explicit SqliteDireto(const QString& arquivo);
    ~SqliteDireto();
    SqliteDireto(const SqliteDireto&) = delete;
    SqliteDireto& operator=(const SqliteDireto&) = delete;
    // Runs the statements in order, every row read, as the shell would; the
    // milliseconds taken. A failed statement is an error.
    double executa(const std::vector<std::string>& comandos);

private:
    sqlite3* handle_ = nullptr;
};

// A read measured whole: our reader (it gives the rows read) against the
// statements it ran on the bare database, the medians of `rodadas` rounds after
// a warm-up, as a markdown table on standard output.
struct MedidaLeitura {
    const char* nome;
    std::function<size_t()> nosso;
};
void MedeLeituras(const QString& arquivo, int rodadas, const std::vector<MedidaLeitura>& medidas);

// One line of the report: the figure, the chart size, our median, the bare
// database's median and their ratio (a dash when there is no bare figure).
void linhaRelatorio(const QString& medida, int contas, double nosso, double direto);
void cabecalhoRelatorio();

// A check as a window runs it (a key's Enter, a delete guard) and the answer it
// must give on the generated data.
struct MedidaVerificacao {
    const char* nome;
    std::function<bool()> verifica;
    bool esperado;
};

// Each check `repeticoes` times on the session's database (a wrong answer ends
// the run), the statements it ran again on the bare copy `copia`, and a report
// line per check with `tamanho` as the size.
void MedeVerificacoes(const QString& copia, int tamanho, int repeticoes,
                      const std::vector<MedidaVerificacao>& medidas);

// What a run measures: the chart sizes, the repetitions of each operation and
// the folder of the generated databases.
struct OpcoesBench {
    QList<int> tamanhos{5000, 50000};
    int repeticoes = 0;
    QString pasta;
};

// The program around a benchmark: the application (offscreen unless told
// otherwise), the command line "--contas 5000,50000 --repeticoes N --pasta
// DIR" (repetitions up to `maximoRepeticoes`, 0: no limit), a temporary folder
// when none is given, boxes scripted, the report header, then `mede`; an
// exception ends the run with its text. Returns the exit status.
int ExecutaBench(int argc, char** argv, int repeticoesPadrao, int maximoRepeticoes,
                 const std::function<void(const OpcoesBench&, ui::ScriptedMessages&)>& mede);

} // namespace zeko::bench
