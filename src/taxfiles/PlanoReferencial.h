#pragma once
// The referential charts of accounts, their import from a published text file,
// the periods of the opening terms and the balances of a month by referential
// account: the routines the windows of the digital bookkeeping tables call.
// They show no box: they answer a result or throw.
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

// The twelve referential charts as the windows list them.
const QStringList& PlanosReferenciais();
// The chart code of a list item: its first two characters, a number from 1 to
// 20; empty when the item is refused.
QString CodigoPlanoReferencial(const QString& item);
extern const QString MsgPlanoReferencialInvalido;

// A referential account code and a company account as stored.
inline constexpr int LarguraContaReferencial = 30;
inline constexpr int LarguraContaEquivalente = 28;
// The company account of a mapping: the 10-character code followed by 18 blanks.
QString ContaEquivalente(const QString& conta);

// ---- Import of a referential chart file ----

// A file refused before anything was written; the text names the faulty lines.
class ErroArquivoPlano : public std::runtime_error {
public:
    explicit ErroArquivoPlano(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

struct ResultadoImportacao {
    int lidas = 0, incluidas = 0, alteradas = 0, ignoradas = 0;
};

// Reads the chart file `arquivo` a line at a time (UTF-8 or UTF-16 when it is
// so, otherwise Windows-1252) and stores its accounts in chart `plano`, in one
// transaction: new accounts inserted with no remark, stored ones updated
// (description and type; the dates replaced, or merged for chart "11"; the
// remark kept). Lines without ";" or without a description are skipped. A code
// over 30 characters, a date given that is no date (DDMMYYYY) or a NUL
// character refuses the whole file, naming up to ten such lines: nothing is
// kept then (ErroArquivoPlano), nor on the database's error. `ocorrencia`
// hears each account before it is written.
ResultadoImportacao ImportaPlanoReferencial(db::Database& banco, const QString& plano, QIODevice& arquivo,
                                            const std::function<void(const QString&)>& ocorrencia = {});

// ---- Opening terms ----

// The number of another term of the company and kind whose period contains
// `data`; empty when none.
QString TermoQueContem(db::Database& banco, const QString& empresa, const QString& tipo, const QString& numero,
                       const QDate& data);
// The number of another term of the company and kind whose period meets
// [inicio, fim]; empty when none.
QString TermoSobreposto(db::Database& banco, const QString& empresa, const QString& tipo, const QString& numero,
                        const QDate& inicio, const QDate& fim);

// ---- Balances by referential account ----

enum class TipoSaldosRef {
    SemReferencia,  // accounts without a mapping in the chart
    ForaDaVigencia, // mapped accounts, with their referential accounts out of validity
    Todos
};
enum class VigenciaRef {
    DozeMeses, // the twelve months ending with the chosen one
    Mes
};

struct CriteriosSaldosRef {
    QString empresa;
    QString plano;
    QString planoRef;
    QDate mes;                              // any day of the month
    QString contaInicial, contaFinal;       // padded to 10
    QString contaRefInicial, contaRefFinal; // padded to 30
    TipoSaldosRef tipo = TipoSaldosRef::Todos;
    VigenciaRef vigencia = VigenciaRef::DozeMeses;
    bool calculado = false; // from the entry lines up to the month's end, else the stored balances
};

// True when a validity [inicio, fim] (missing ends open) does not cover the
// month, or the twelve months ending with it.
bool ForaDaVigencia(const std::optional<QDate>& inicio, const std::optional<QDate>& fim, const QDate& mes,
                    VigenciaRef vigencia);

// The grid rows (13 columns): account code (masked), description, balance, a
// blank, referential code, type, start and end ("DD/MM/YYYY" or 10 blanks),
// description, and the hidden account as stored, balance, start and end keys.
std::vector<QStringList> LeSaldosReferenciais(db::Database& banco, const CriteriosSaldosRef& c);

} // namespace zeko::taxfiles
