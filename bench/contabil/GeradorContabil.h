#pragma once
// A year of journal batches for the accounting benchmarks, the same data written
// three ways: into an embedded database made by our schema, as CSV files with a
// load script for the sqlite3 shell, and as a journal that hledger and ledger
// read. Deterministic: the same seed and size give the same files.
//
// Company "01", plan "001", the 5,000-account chart of GeradorPlano; units
// "01".."04" with ten cost centres each; every month of 2025 gets an equal share
// of the lines in open batches of 200 lines, each pair of lines one debit and
// one credit of the same amount on the same day, each line with one history
// line. One analytic account (the "heavy" one) takes the debit of a fifth of the
// pairs, a tenth of all lines, so that a ledger of one account has 100,000
// lines in the million-line run.
#include <QString>

#include <map>
#include <tuple>

namespace zeko::bench {

struct DadosContabeis {
    QString banco;       // zeko.db: every batch open
    QString pastaCarga;  // CSV files and carga.sql for the sqlite3 shell
    QString diario;      // diario.journal
    QString contaPesada; // the heavy account
    long linhas = 0;
    long lotes = 0;
};

// Writes the three forms into `pasta` (created when missing; its files replaced).
DadosContabeis geraContabil(const QString& pasta, long linhas, unsigned long long semente);

// The headers of the database whose dates of their lines (DATAPRIMEIRA,
// DATAULTIMA) are not their lines' earliest and latest: none where the data
// holds what the programs write.
long cabecalhosSemDatas(const QString& banco);

// Monthly totals per top-level account (the code's first digit): debits and
// credits in cents. The key is ("YYYY-MM", digit).
struct TotaisClasse {
    long long debito = 0, credito = 0;
    bool operator==(const TotaisClasse&) const = default;
};
using TotaisMensais = std::map<std::pair<QString, QString>, TotaisClasse>;

// The totals read from each form: our database through our database layer, the
// CSV load through the sqlite3 shell, the journal through hledger and through
// ledger (these two know only net amounts: debit minus credit, in `debito`).
TotaisMensais totaisDoBanco(const QString& banco);
TotaisMensais totaisDaCarga(const QString& pastaCarga);
TotaisMensais totaisHledger(const QString& diario);
TotaisMensais totaisLedger(const QString& diario);

// Net only (debit minus credit in `debito`, `credito` zero), to compare with
// the journal tools.
TotaisMensais liquidos(const TotaisMensais& t);

} // namespace zeko::bench
