/*
 * Builds a reproducible year of double-entry batches and writes each posting to three places: a
 * SQLite database, CSV files with a load script, and a plain-text journal. The database rows go
 * through one transaction, while the text outputs are buffered and finished as the generator
 * returns. The remaining functions read one of those copies back and reduce it to cents per month
 * and account class, so that the results can be compared. They need the generated files to exist
 * already. The journal tools report signed balances, so the two-sided totals go through a netting
 * step before they can be set against them.
 */
#include "contabil/GeradorContabil.h"

#include "comum/GeradorPlano.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ArquivoInteiro.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace zeko::bench {

namespace {

// Must stay even: lines are drawn in debit and credit pairs, and an odd size would split a pair
// between two batches.
constexpr int LinhasPorLote = 200;
// Year of the posting dates. The CADASTRO and DATACAD stamps in the insert statements spell out
// 2025 themselves and do not follow a change made here.
constexpr int Ano = 2025;

// splitmix64: the same sequence on every machine and library.
class Sorteio {
public:
    explicit Sorteio(unsigned long long semente) : s_(semente) {}
    unsigned long long proximo() {
        // Only the constant is added to the state; the mixing below works on a copy, so one seed
        // always replays the same sequence.
        unsigned long long z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive, since zero would divide by zero.
    long ate(long n) { return long(proximo() % (unsigned long long)n); }

private:
    unsigned long long s_;
};

// The sign is taken off first because integer division would lose it on small amounts: -5 / 100 is
// 0, yet the text must be "-0.05". Likewise -12345 gives "-123.45".
QString centavos(long long c) {
    const char* sinal = c < 0 ? "-" : "";
    if (c < 0) c = -c;
    return QString::asprintf("%s%lld.%02lld", sinal, c / 100, c % 100);
}

// The ledger-tool account name: the code cut at each grade, "1:11:111:11101:1110100001".
QString nomeJournal(const QString& codigo) {
    // Cumulative lengths of the five grades. A shorter code simply stops early, so "11101" gives
    // "1:11:111:11101". The first part is one digit, which is why the journal reports at depth 1
    // match the SQL that groups by the first character of the account.
    static const int tamanhos[] = {1, 2, 3, 5, 10};
    QStringList partes;
    for (int t : tamanhos)
        if (codigo.size() >= t) partes << codigo.left(t);
    return partes.join(':');
}

// One prepared statement reused for many rows: bind the parameters, numbered from 1, in a chain
// ending in executa(). It owns the statement but not the connection, which must outlive it.
class Comando {
public:
    Comando(sqlite3* db, const char* sql) : db_(db) {
        // A throw here skips the destructor, but nothing leaks: a failed prepare leaves the
        // statement null.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Comando() { sqlite3_finalize(st_); }
    Comando& texto(int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        // The UTF-8 bytes die when this method returns, so SQLite has to take its own copy.
        sqlite3_bind_text(st_, i, b.constData(), b.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Comando& inteiro(int i, long long v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    // Amounts are stored as our database layer stores them: a double that reads back exact.
    Comando& valor(int i, long long cents) {
        sqlite3_bind_double(st_, i, double(cents) / 100.0);
        return *this;
    }
    void executa() {
        // Meant for statements that return no rows; a SELECT that yields one would land here as an
        // error.
        if (sqlite3_step(st_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        // SQLite refuses new binds until the statement is reset. The reset keeps the old values,
        // so each row must bind every parameter again.
        sqlite3_reset(st_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// A file of the load written through the programs' one writer, as it is composed.
class Saida {
public:
    explicit Saida(const QString& arquivo) : f_(arquivo), s_(&texto_) {}
    // Whole once the generator is done with it; a generator that failed leaves none.
    ~Saida() noexcept(false) {
        // During unwinding the file is left unfinished, and a second exception thrown from here
        // would end the program.
        if (std::uncaught_exceptions() > 0) return;
        descarrega();
        f_.conclui();
    }
    QTextStream& operator()() {
        // The size is checked before a write, not after, so the buffer can pass the limit by
        // whatever one chained expression adds.
        if (texto_.size() > (1 << 20)) descarrega();
        return s_;
    }

private:
    void descarrega() {
        s_.flush();
        f_.escreve(texto_.toUtf8());
        texto_.clear();
    }
    sys::ArquivoInteiro f_;
    QString texto_;
    // Declared after texto_ so that the stream is built on a live string and destroyed before it.
    QTextStream s_;
};

// Runs a program to its end and returns its standard output. A failed start, a crash or a non-zero
// exit code throws, so callers only parse the output of a successful run.
QString executa(const QString& programa, const QStringList& args, const QString& pasta = {},
                const QString& entrada = {}) {
    QProcess p;
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    if (!entrada.isEmpty()) p.setStandardInputFile(entrada);
    p.start(programa, args);
    if (!p.waitForStarted(10000)) throw std::runtime_error(programa.toStdString() + " did not start (is it installed?)");
    // No time limit, as a large load may take long. QProcess keeps collecting the output while it
    // waits, so a full pipe does not stall the program.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(programa.toStdString() + " failed: " + p.readAllStandardError().toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The CSV files have no heading row and .import fills columns by position, so the column order
// here must match the writes in geraContabil. The tables are created first because .import would
// otherwise take the first row as column names. NUMERIC turns the imported amounts from text into
// numbers, and the index is built once, after the rows are in.
const char* CargaSql = R"(-- The generated year as plain tables, for the sqlite3 shell:
--   sqlite3 carga.db < carga.sql   (run in this folder)
CREATE TABLE PLANODETALHE (CODIGOEMP TEXT, CODIGOPLANO TEXT, CODIGOCONTA TEXT, DESCRICAO TEXT, GRAU INTEGER,
                           SINAL TEXT, PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOCONTA));
CREATE TABLE LOTECONTABIL (CODIGOEMP TEXT, CODIGOPLANO TEXT, CODIGOLOTE TEXT, DESCRICAO TEXT, QTDELINHAS INTEGER,
                           VALOR NUMERIC, PROCESSADO TEXT, PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOLOTE));
CREATE TABLE LOTEDETALHE (CODIGOEMP TEXT, CODIGOPLANO TEXT, CODIGOLOTE TEXT, LINHALOTE TEXT, CODIGOCONTA TEXT,
                          CODIGOUNIDADE TEXT, CODIGOCENTRO TEXT, DATALANCAMENTO TEXT, VALOR NUMERIC, SINAL TEXT,
                          PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE));
CREATE TABLE LOTEHISTORICO (CODIGOEMP TEXT, CODIGOPLANO TEXT, CODIGOLOTE TEXT, LINHALOTE TEXT, LINHAHISTORICO TEXT,
                            HISTORICO TEXT, PRIMARY KEY (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO));
.mode csv
.import plano.csv PLANODETALHE
.import lotes.csv LOTECONTABIL
.import linhas.csv LOTEDETALHE
.import historicos.csv LOTEHISTORICO
CREATE INDEX LOTEDETALHE_CONTA_DATA ON LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DATALANCAMENTO);
)";

} // namespace

DadosContabeis geraContabil(const QString& pasta, long linhas, unsigned long long semente) {
    // With 24 lines each month gets exactly one pair; fewer would leave months empty, and an odd
    // count would leave a line without its counterpart.
    if (linhas < 24 || linhas % 2) throw std::runtime_error("the line count must be even and at least 24");
    QDir().mkpath(pasta + "/carga");
    DadosContabeis d;
    d.banco = pasta + "/zeko.db";
    d.pastaCarga = pasta + "/carga";
    d.diario = pasta + "/diario.journal";
    // The -wal and -shm files belong to the old database and must go with it, or SQLite could try
    // to apply them to the new one.
    for (const QString& f : {d.banco, d.banco + "-wal", d.banco + "-shm", d.pastaCarga + "/carga.db"}) QFile::remove(f);

    // The queries below use banco() without opening anything, so they rely on this call leaving
    // the session on the new database.
    geraPlano(d.banco, 5000);
    db::Database& b = banco();
    // The fixed order matters: accounts are drawn by index, so the same seed must find the same
    // account at each position.
    std::vector<QString> analiticas;
    for (db::Recordset rs = b.snapshot("SELECT CODIGOCONTA FROM PLANODETALHE WHERE GRAU = 5 ORDER BY CODIGOCONTA");
         !rs.eof(); rs.moveNext())
        analiticas.push_back(rs.field(0).toString().trimmed());
    d.contaPesada = analiticas.front();

    // Fields are written unquoted, so a description must hold no comma or quote.
    Saida plano(d.pastaCarga + "/plano.csv");
    for (db::Recordset rs = b.snapshot("SELECT CODIGOCONTA, DESCRICAO, GRAU, SINAL FROM PLANODETALHE ORDER BY CODIGOCONTA");
         !rs.eof(); rs.moveNext())
        plano() << "01,001," << rs.field(0).toString().trimmed() << ',' << rs.field(1).toString().trimmed() << ','
                << rs.field(2).toString() << ',' << rs.field(3).toString() << '\n';
    {
        // The inner block finishes the script at once instead of at the end of the function.
        Saida carga(d.pastaCarga + "/carga.sql");
        carga() << CargaSql;
    }

    // The order of the draws is part of the data: day, amount, debit, credit, then unit and cost
    // centre for each side. Adding or moving a draw changes everything after it for the same seed.
    Sorteio sorte(semente);
    // The prepared statements run on the session's own connection, so their rows fall inside the
    // transaction opened next.
    sqlite3* h = static_cast<sqlite3*>(b.sqliteHandle());
    db::Transaction t(b);
    b.execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL) VALUES ('01', ?)", {QDate(Ano, 1, 1)});
    // Units 01 to 04 with centres 100 to 1000 are the same ranges the lines draw from below;
    // change both together.
    for (int u = 1; u <= 4; ++u) {
        const QString unidade = QString::number(u).rightJustified(2, '0');
        b.execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', ?, ?, ?)",
                  {unidade, "UNIDADE " + unidade, "UN" + unidade});
        for (int c = 1; c <= 10; ++c)
            b.execute("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES ('01', ?, ?, ?)",
                      {unidade, QString::number(c * 100), QString("CENTRO %1").arg(c * 100)});
    }

    Comando cabecalho(h, "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, "
                         "PROCESSADO, MATRCAD, CADASTRO, LOTERATEIO, LOTEENCANUAL) "
                         "VALUES ('01', '001', ?1, ?2, ?3, ?4, 'N', 'BENCH', '2025-01-01 00:00:00', 'N', 'N')");
    Comando linha(h, "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, DATALANCAMENTO, VALOR, SINAL, "
                     "MANUAL, DATACAD, MATRCAD) VALUES ('01', '001', ?1, ?2, ?3, 'NF', ?4, ?5, ?6, ?7, ?8, ?9, 'S', "
                     "'2025-01-01 00:00:00', 'BENCH')");
    Comando historico(h, "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                         "HISTORICO) VALUES ('01', '001', ?1, ?2, '001', ?3)");
    Saida lotesCsv(d.pastaCarga + "/lotes.csv"), linhasCsv(d.pastaCarga + "/linhas.csv"),
        historicosCsv(d.pastaCarga + "/historicos.csv"), diario(d.diario);
    diario() << "; The generated year of batches: one transaction per pair of lines.\n\n";

    // Clearing the low bit keeps each month even, and December takes the rest. For 1000 lines,
    // 1000 / 12 is 83, so eleven months get 82 and December gets 1000 - 902 = 98.
    const long porMes = (linhas / 12) & ~1L;
    long codigo = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const long doMes = mes < 12 ? porMes : linhas - 11 * porMes;
        const QDate inicio(Ano, mes, 1);
        // Batches never cross a month, so the last one of a month may be short: 832 lines make
        // four batches of 200 and one of 32. The batch number runs on through the year.
        for (long feitas = 0; feitas < doMes;) {
            const QString lote = QString::number(++codigo).rightJustified(10, '0');
            const long n = std::min<long>(LinhasPorLote, doMes - feitas);
            // The batch's lines drawn first, so that its header, with its totals,
            // is written before them, as the programs write a batch: the
            // triggers then keep the header's dates of its lines.
            struct Linha {
                QString nro, conta, documento, unidade, centro, data, sinal, texto;
                long long cents;
            };
            std::vector<Linha> doLote;
            doLote.reserve(size_t(n));
            long long total = 0;
            for (long i = 0; i < n; i += 2) {
                const QDate dia = inicio.addDays(sorte.ate(inicio.daysInMonth()));
                const QString data = dia.toString("yyyy-MM-dd") + " 00:00:00";
                // From 1 to 10,000,000 cents, so an amount is never zero.
                const long long cents = 1 + sorte.ate(10'000'000);
                // About one debit in five goes to the heavy account, which is index 0. Other picks
                // start at index 1, so it never comes up by chance or as a credit, and holds
                // roughly a tenth of all lines.
                const QString debito = sorte.ate(5) == 0 ? d.contaPesada : analiticas[1 + sorte.ate(long(analiticas.size()) - 1)];
                QString credito;
                // Draws again until the two sides differ. This needs at least three grade 5
                // accounts; with two, a debit on index 1 would leave no other choice and the loop
                // would not end.
                do credito = analiticas[1 + sorte.ate(long(analiticas.size()) - 1)];
                while (credito == debito);
                // A batch has at most 100 pairs, so the thousands keep numbers unique between
                // batches: batch 3 with i = 4 gives 3002.
                const QString documento = QString::number(codigo * 1000 + i / 2);
                // The credit is written negative so that the transaction sums to zero. The wide
                // gap is needed too: journal syntax ends an account name at two or more spaces.
                diario() << dia.toString("yyyy-MM-dd") << " L" << lote << '/' << documento << '\n'
                         << "    " << nomeJournal(debito) << "    " << centavos(cents) << '\n'
                         << "    " << nomeJournal(credito) << "    " << centavos(-cents) << "\n\n";
                for (int lado = 0; lado < 2; ++lado) {
                    const QString nro = QString::number(i + lado + 1).rightJustified(5, '0');
                    const QString unidade = QString::number(1 + sorte.ate(4)).rightJustified(2, '0');
                    const QString centro = QString::number(100 * (1 + sorte.ate(10)));
                    doLote.push_back({nro, lado == 0 ? debito : credito, documento, unidade, centro, data,
                                      lado == 0 ? "D" : "C",
                                      QString("HIST LOTE %1 LINHA %2 DOC %3").arg(lote, nro, documento), cents});
                }
                // Added once per pair, so the header's value is the sum of one side, while its
                // line count covers both.
                total += cents;
            }
            const QString descricao = QString("LOTE %1 DE %2").arg(codigo).arg(inicio.toString("MM/yyyy"));
            cabecalho.texto(1, lote).texto(2, descricao).inteiro(3, n).valor(4, total).executa();
            lotesCsv() << "01,001," << lote << ',' << descricao << ',' << n << ',' << centavos(total) << ",N\n";
            for (const Linha& l : doLote) {
                linha.texto(1, lote).texto(2, l.nro).texto(3, l.conta).texto(4, l.documento).texto(5, l.unidade).texto(6, l.centro).texto(7, l.data).valor(8, l.cents).texto(9, l.sinal).executa();
                historico.texto(1, lote).texto(2, l.nro).texto(3, l.texto).executa();
                // Same values as the database row, without the document columns, in the column
                // order of the load script's LOTEDETALHE.
                linhasCsv() << "01,001," << lote << ',' << l.nro << ',' << l.conta << ',' << l.unidade << ','
                            << l.centro << ',' << l.data << ',' << centavos(l.cents) << ',' << l.sinal << '\n';
                historicosCsv() << "01,001," << lote << ',' << l.nro << ",001," << l.texto << '\n';
            }
            feitas += n;
            ++d.lotes;
        }
    }
    // The text outputs still open are finished after this, when the function returns. If the
    // commit throws, they are destroyed during unwinding and stay unfinished.
    t.commit();
    d.linhas = linhas;
    return d;
}

// Counts batch headers whose first or last date differs from the earliest or latest date of their
// lines; zero means that all agree. IS NOT also compares nulls, so a header without dates counts
// when it has lines, and passes when it has none.
long cabecalhosSemDatas(const QString& arquivo) {
    abreComoSessao(arquivo);
    // Shared tail of both subqueries, including the parenthesis that closes each one.
    const QString linhas = "FROM LOTEDETALHE D WHERE D.CODIGOEMP = H.CODIGOEMP AND D.CODIGOPLANO = H.CODIGOPLANO AND "
                           "D.CODIGOLOTE = H.CODIGOLOTE AND D.LINHALOTE IS NOT NULL)";
    return long(banco()
                    .snapshot("SELECT COUNT(*) FROM LOTECONTABIL H WHERE H.DATAPRIMEIRA IS NOT (SELECT "
                              "MIN(D.DATALANCAMENTO) " +
                              linhas + " OR H.DATAULTIMA IS NOT (SELECT MAX(D.DATALANCAMENTO) " + linhas)
                    .field(0)
                    .toInt());
}

TotaisMensais totaisDoBanco(const QString& arquivo) {
    abreComoSessao(arquivo);
    TotaisMensais t;
    for (db::Recordset rs = banco().snapshot(
             "SELECT strftime('%Y-%m', DATALANCAMENTO), substr(CODIGOCONTA, 1, 1), SINAL, SUM(VALOR) FROM LOTEDETALHE "
             "GROUP BY 1, 2, 3");
         !rs.eof(); rs.moveNext()) {
        // Debits and credits come as separate rows of the grouping and meet in the same entry,
        // keyed by month and first digit of the account.
        TotaisClasse& c = t[{rs.field(0).toString(), rs.field(1).toString()}];
        // Money counts in units of 1/Scale, so dividing by Scale / 100 leaves whole cents.
        const long long cents = rs.field(3).toMoney().units() / (Money::Scale / 100);
        (rs.field(2).toString() == "D" ? c.debito : c.credito) += cents;
    }
    return t;
}

TotaisMensais totaisDaCarga(const QString& pastaCarga) {
    // The script creates its tables unconditionally and would fail on a database left by an
    // earlier run.
    QFile::remove(pastaCarga + "/carga.db");
    executa("sqlite3", {"carga.db"}, pastaCarga, pastaCarga + "/carga.sql");
    // Each amount becomes whole cents before the sum, which keeps the addition exact. The rounding
    // is needed: 0.29 * 100 falls just below 29 in floating point, and a bare cast would give 28.
    const QString saida = executa(
        "sqlite3", {"-csv", "carga.db", "SELECT substr(DATALANCAMENTO, 1, 7), substr(CODIGOCONTA, 1, 1), "
                                        "SUM(CASE WHEN SINAL = 'D' THEN CAST(round(VALOR * 100) AS INTEGER) ELSE 0 END), "
                                        "SUM(CASE WHEN SINAL = 'C' THEN CAST(round(VALOR * 100) AS INTEGER) ELSE 0 END) "
                                        "FROM LOTEDETALHE GROUP BY 1, 2"},
        pastaCarga);
    TotaisMensais t;
    for (const QString& l : saida.split('\n', Qt::SkipEmptyParts)) {
        const QStringList c = l.trimmed().split(',');
        if (c.size() == 4) t[{c[0], c[1]}] = {c[2].toLongLong(), c[3].toLongLong()};
    }
    return t;
}

namespace {

// Accepts a cell as the reports print it, with quotes or thousands separators: "1,234.50" gives
// 123450. The decimal mark must therefore be a point. Text that is not an amount throws rather
// than counting as zero.
long long centavosDe(QString texto) {
    texto.remove('"').remove(',');
    const auto m = Money::parse(texto.trimmed());
    if (!m) throw std::runtime_error("unreadable amount: " + texto.toStdString());
    return m->units() / (Money::Scale / 100);
}

} // namespace

// The report gives one signed balance per account and month, so the net goes into debito and
// credito stays zero, the same shape liquidos() produces.
TotaisMensais totaisHledger(const QString& diario) {
    const QString saida = executa("hledger", {"-f", diario, "balance", "-M", "--depth", "1", "-O", "csv"});
    const QStringList linhas = saida.split('\n', Qt::SkipEmptyParts);
    TotaisMensais t;
    if (linhas.isEmpty()) return t;
    QStringList meses = linhas[0].split(',');
    for (QString& m : meses) m.remove('"');
    for (int i = 1; i < linhas.size(); ++i) {
        // Split on the quotes around the comma, so a comma inside an amount does not break the
        // cell. The outer quotes left on the first and last cells are removed afterwards.
        const QStringList c = linhas[i].split("\",\"");
        const QString conta = QString(c[0]).remove('"');
        if (conta == "total") continue;
        for (int j = 1; j < c.size() && j < meses.size(); ++j) {
            const long long v = centavosDe(c[j]);
            // Zero balances are left out, as in liquidos(), so that both maps hold the same keys.
            if (v) t[{meses[j], conta}] = {v, 0};
        }
    }
    return t;
}

TotaisMensais totaisLedger(const QString& diario) {
    // The format prints month, account and bare quantity separated by blanks, which is what the
    // split into three fields below depends on.
    const QString saida =
        executa("ledger", {"-f", diario, "--depth", "1", "-M", "register", "--format",
                           "%(format_date(date, \"%Y-%m\")) %(account) %(quantity(display_amount))\n"});
    TotaisMensais t;
    for (const QString& l : saida.split('\n', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(' ', Qt::SkipEmptyParts);
        if (c.size() != 3) continue;
        const long long v = centavosDe(c[2]);
        // Several register lines for the same month and account add up to one net amount.
        if (v) t[{c[0], c[1]}].debito += v;
    }
    return t;
}

// Reduces both sides to one signed figure in debito: 500 against 700 becomes -200. Balanced
// entries are dropped, because the journal readers skip zero amounts too.
TotaisMensais liquidos(const TotaisMensais& t) {
    TotaisMensais r;
    for (const auto& [chave, v] : t)
        if (v.debito != v.credito) r[chave] = {v.debito - v.credito, 0};
    return r;
}

} // namespace zeko::bench
