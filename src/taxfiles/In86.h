#pragma once
// The IN86 accounting files written from the staged ledger: entries ("Lanc"),
// monthly balances ("Sald"), chart of accounts ("Plan") and cost centres
// ("Cust"), fixed-width lines without header or trailer, each file with its
// ".lst" listing beside it. A kind without records gets no file.
#include "taxfiles/PreparacaoFinanceiro.h"
#include "taxfiles/PreparacaoRazao.h"
#include "taxfiles/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::sys {
class ArquivoInteiro;
}

namespace zeko::taxfiles {

// The data file's name for a kind: the kind goes before the chosen name's
// extension (its last ".", whole): "arq.txt" gives "arqLanc.txt"; a name without
// extension gets the kind at its end.
QString NomeArquivoIn86(const QString& escolhido, const QString& tipo);
// The listing beside a data file: its name up to the last "." and ".lst".
QString NomeListagem(const QString& arquivo);

// The record layouts, by kind ("Lanc", "Sald", "Plan", "Cust", "Forn", "Clie", "PJPF", "PlaF").
const Leiaute& LeiauteIn86(const QString& tipo);

// The first 30 records and the last 30 (a ring kept while writing).
struct AmostraRegistros {
    static constexpr int Tamanho = 30;
    QStringList primeiros;
    std::deque<QString> ultimos;
    int total = 0;
    void acrescenta(const QString& linha);
};

// One IN86 data file being built: its records in a working file, the sample of
// its listing and what the listing says of it.
struct ArquivoIn86 {
    QString tipo;      // "Lanc", ...
    QString tabela;    // the staging table that fed it, which names the listing's kind
    QString subtipo;   // "0" for the accounting chart
    QString periodo;   // the period text of the listing
    QDate inicio, fim; // the months the balances cover
    std::unique_ptr<ArquivoRegistros> registros;
    AmostraRegistros amostra;
    void registro(const QStringList& valores, const QString& chave);
};

// The four accounting kinds from the company's staged rows of the period, in
// order Lanc, Sald, Plan, Cust; a kind without records is left out.
std::vector<ArquivoIn86> MontaArquivosIn86(db::Database& db, const QString& empresa, const QDate& inicio,
                                           const QDate& fim);

// The payables and receivables files from the company's staged operations of
// the period, in order Forn, Clie, PJPF (the parties of those operations),
// PlaF (their accounts with every ancestor, each once); a kind without records
// is left out.
// `etapa` hears the text announcing each file.
std::vector<ArquivoIn86> MontaArquivosFinanceiro(db::Database& db, const QString& empresa, const QDate& inicio,
                                                 const QDate& fim,
                                                 const std::function<void(const QString&)>& etapa = {});

// The runs of the two sets: the company's rows staged for the period at one
// moment, then the kinds built from them; `contagem` gets the rows staged,
// `etapa` hears the text of each step.
std::vector<ArquivoIn86> PreparaArquivosIn86(db::Database& db, const PeriodoRazao& periodo,
                                             ContagemPreparacao& contagem,
                                             const std::function<void(const QString&)>& etapa = {});
std::vector<ArquivoIn86> PreparaArquivosFinanceiro(db::Database& db, const PeriodoFinanceiro& periodo,
                                                   ContagemFinanceiro& contagem,
                                                   const std::function<void(const QString&)>& etapa = {});

// What the listing's delivery report says of the company.
struct EmpresaListagem {
    QString cnpj;
    QString nome;
    QString cidade;
};

// The listing's lines (without line ends).
QStringList LinhasListagem(const AmostraRegistros& amostra, const QString& tabela, const QString& subtipo,
                           const QString& periodo, const EmpresaListagem& empresa, const QDate& hoje);

// The period texts of the listings: "1/01/2020 até 31/01/2020" and, for the
// balances, "1/2020 até 1/2020".
QString PeriodoListagem(const QDate& inicio, const QDate& fim);
QString PeriodoListagemMeses(const QDate& inicio, const QDate& fim);

// Files that appear together: each is written whole beside its name, and only
// once all are on the disk do they take their names. A failure leaves none of
// them behind (earlier files of those names stay as they were, or are put
// back) and names the file and the cause.
//
// With an anchor (the name chosen for the set) the names are taken after a
// record of them beside it, locked while the run is alive: a run killed while
// they were taken leaves the set for the next run, whose recompoe() of that
// anchor gives every member its new file (all were on the disk) and removes
// what the killed run left.
class ConjuntoArquivos {
public:
    ConjuntoArquivos();
    explicit ConjuntoArquivos(const QString& ancora);
    ~ConjuntoArquivos();
    // Refuses, before anything is written, a name its folder cannot take.
    static void confereNomes(const QStringList& caminhos);
    // Completes the sets of `ancora` whose run was killed; the names of their
    // members (none when there was no such set).
    static QStringList recompoe(const QString& ancora);
    // `escreve` writes the file's bytes into the output it gets; throws on failure.
    void acrescenta(const QString& caminho, const std::function<void(sys::ArquivoInteiro&)>& escreve);
    // `tomou` hears the number of members that took their names so far (0
    // once all are on the disk, before the first takes its name).
    void conclui(const std::function<void(int)>& tomou = {});
    const QStringList& caminhos() const { return finais_; }

private:
    QString ancora_;
    QStringList finais_;
    std::vector<std::unique_ptr<sys::ArquivoInteiro>> arquivos_;
};

// Text lines in ISO 8859-1 ended by CR LF (their characters checked before).
void EscreveLinhasLatin1(sys::ArquivoInteiro& saida, const QStringList& linhas);

// A listing and the name it is written under.
struct Listagem {
    QString caminho;
    QStringList linhas;
};
// The listings of a run, one per data file. A character still outside ISO
// 8859-1 (the company's typographic punctuation is made plain) refuses the run
// naming each such line and its listing at once, before anything is written:
// the window calls it before asking.
QList<Listagem> ListagensIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido,
                              const EmpresaListagem& empresa, const QDate& hoje);

// The data files and listings of a run: every name it will write.
QStringList NomesArquivosIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido);
// Writes every data file with its listing, all appearing together, each
// readable by its user only (CPFs, addresses); a set of the chosen name that a
// killed run left half-named is completed first. `tomou` as in
// ConjuntoArquivos::conclui().
void GravaArquivosIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido,
                       const EmpresaListagem& empresa, const QDate& hoje,
                       const std::function<void(int)>& tomou = {});

} // namespace zeko::taxfiles
