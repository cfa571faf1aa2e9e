#pragma once
// The journal book of a plan over a range of entry dates, plain or official.
// The plain book prints every entry line of the range; the official book only
// the lines of effectuated batches that no book holds yet, on the company's
// running sheet numbers, followed by its opening and closing terms, and is
// registered (DIARIO, PARAMCONTABIL) only once the whole document has printed.
// The rows are read as they are printed, so that a year of entries needs no
// more memory than a page.
#include "common/reports/QuadroRelatorio.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// The company's data a book prints and continues.
struct DadosLivro {
    bool temEmpresa = false, temParametros = false;
    QString cgc, endereco, cidade;
    QString localRegistro, numeroRegistro;
    QDate dataRegistro;
    long ultimoLivro = 0;     // PARAMCONTABIL.NUMDIARIO
    long ultimaFolha = 0;     // PARAMCONTABIL.PAGDIARIO
    QString numerosInvalidos; // the stored numbers that are not whole numbers

    long livro() const { return ultimoLivro + 1; }
    long primeiraFolha() const { return ultimaFolha + 1; }
};

// Reads Empresa and PARAMCONTABIL; a missing row leaves its values blank.
DadosLivro LeDadosLivro(db::Database& banco, const QString& empresa);

// Empty when the company can issue an official book, else the message that
// names what is missing.
QString FaltaParaLivroOficial(const DadosLivro& d);

// Whether book number `livro` already has register rows in any plan of the
// company (the number runs per company).
bool VerificaNumeroDiario(db::Database& banco, const QString& empresa, long livro);

struct CriteriosLivro {
    QString empresa, plano;
    QDate inicial, final; // entry dates, both included
    bool oficial = false;
};

// What one print run printed, for the registration to check against.
struct ResultadoLivro {
    long linhas = 0;       // printed entry and history lines
    long lancamentos = 0;  // entry lines
    Money debito, credito; // of the entry lines
    int paginas = 0;       // entry pages
    long folhaFinal = 0;   // official: the closing term's sheet
};

// The window was closed during the run.
struct LivroInterrompido : std::runtime_error {
    LivroInterrompido() : std::runtime_error("interrompido") {}
};

inline const QString LegendaLivroDiario = QString::fromUtf8("7.4.6- Diário");
inline const QString SemHistoricoLivro = QString::fromUtf8("LANÇAMENTO SEM HISTÓRICO");

// The page frame of the book: portrait, Courier New 7 in 121 columns, "FOLHA : ".
reports::ParametrosRelatorio ParametrosLivroDiario(const CriteriosLivro& c, const DadosLivro& d);

class LivroDiario {
public:
    // `agora` is the workstation's time (plain pages), `servidor` the server's
    // (the date of the terms). `aoPagina` runs before each new page; it may
    // throw LivroInterrompido.
    LivroDiario(db::Database& banco, print::Printer& impressora, CriteriosLivro c, DadosLivro d,
                QString empresaNome, QDateTime agora, QDateTime servidor, std::function<void()> aoPagina = {});
    ~LivroDiario();

    // The entry pages and, in an official book with lines, both terms. Throws
    // the database's and the printer's errors.
    ResultadoLivro imprime();
    reports::QuadroRelatorio& quadro() { return quadro_; }

private:
    struct Leitura;
    // The header of an entry page (8 lines charged).
    void ImprimeCabecalhoDiario(reports::QuadroRelatorio& q);
    void ImprimeCabecalhoTermoDiario();
    void termo(bool abertura, const ResultadoLivro& r);
    void enchimento();

    db::Database& banco_;
    print::Printer& p_;
    CriteriosLivro c_;
    DadosLivro d_;
    QString empresaNome_;
    QDateTime agora_, servidor_;
    std::function<void()> aoPagina_;
    reports::QuadroRelatorio quadro_;
    QDate diaCabecalho_; // month and year of the pages being printed
    QDate ultimoDia_;
};

// Why a printed book could not be registered (its message).
struct RecusaRegistroLivro : std::runtime_error {
    explicit RecusaRegistroLivro(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// Registers a printed official book in one transaction: every printed line in
// DIARIO under the book's number, numbered in print order, and the book and
// closing sheet numbers in PARAMCONTABIL. The lines are selected again and
// must match the printed ones in count and totals, and the stored numbers must
// be those the book continued: otherwise RecusaRegistroLivro and nothing
// changes. Database errors propagate, with nothing changed.
void RegistraLivroDiario(db::Database& banco, const CriteriosLivro& c, const DadosLivro& d, const ResultadoLivro& r);

} // namespace zeko::accounting
