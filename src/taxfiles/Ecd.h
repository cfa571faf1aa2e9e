#pragma once
// The digital accounting book file, in any layout LeiautesEcd.h describes:
// one company, plan, period and book kind, written in one streamed pass to a
// working file and copied whole to its place with the book's line count filled
// in. Memory stays flat in the
// number of lines: each record family is one ordered read.
#include "taxfiles/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zeko {
class Money;
}
namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

// The book kinds in the order of the window's options; the index is also the
// kind of the book's opening term (TERMOABERTURA.TIPOARQUIVO).
enum class LivroEcd {
    G = 0,
    R = 1,
    A = 2,
    B = 3,
    Z = 4
};

QChar LetraLivroEcd(LivroEcd livro);
// The book's nature, as its option reads (trimmed).
QString NaturezaLivroEcd(LivroEcd livro);

struct ParametrosEcd {
    int leiaute = 9; // of LeiautesEcd()
    QString empresa;
    QString plano; // 3 characters
    QDate inicio, fim;
    LivroEcd livro = LivroEcd::G;
    QString nire = "00000000000";
    int indSitEsp = 0;      // 0 none, 1-5
    int indSitIniPer = 0;   // 0-3
    int indFinalidade = 0;  // 0 original, 1-3 substitute
    int indGrandePorte = 0; // 0-1
    int codPlanRef = 0;     // 0 none, 1-10
    QString hashSubstituido;
    bool soContasUsadas = false;
    bool mudancaPlano = false;
    bool descentralizada = false;
    bool filial = false; // with descentralizada: the units' lines, else the head office's
    bool consolidada = false;
    bool centroContabil = false;
    QDate validadeCrc;
    QString auditorDocumento; // CPF or CNPJ digits; all zeros: none
    QString auditorNome, auditorRegistro;
    QString numeroTermo; // of the opening term of company, kind and exact period
    QString novoNire;    // layouts 4 to 2: of a substitute book with a new NIRE; zeros: none
    // A substitute book (layouts 9 to 5): the reason code (001-005, 099; not in
    // layout 5) and the verification term, an RTF file.
    QString motivoSubstituicao;
    QString termoVerificacao;
};

// The reasons a substitute book may give (J801).
const QStringList& MotivosSubstituicaoEcd();
// The qualification codes a J930 signer may carry.
const QStringList& QualificacoesJ930();

// A field of the signers' record (J930) that the registers fill and that no
// book goes without: those the layout's record table requires, and the
// accountant's (900) CRC and its state, e-mail and telephone, which the
// authority's validation wants though the table calls them optional.
struct CampoSignatarioEcd {
    const char* campo; // as the layout names it
    bool soContador;   // on the accountant's line (900) only
    bool documento;    // a CPF or CNPJ: all zeros is none
    // The message: %1 who ("contador JOSE"), %2 where the registers keep it, %3 the qualification.
    const char* falta;
};
// The fields of layout `leiaute`'s J930 that FaltasEcd asks for: one table per
// layout, taken from one list by the fields its J930 names.
std::vector<CampoSignatarioEcd> CamposExigidosSignatariosEcd(int leiaute);

// The verification term's RTF as J801 carries it on one line: its line breaks
// (which RTF ignores) left out, a "|" written as the RTF escape \'7c. Throws
// ErroRegistro, in the system's words, for a path that is blank, unreadable or
// not an RTF file.
QString TermoVerificacaoRtf(const QString& caminho);

// The end of the fiscal year the book declares (I030): the book's own end
// when a special situation (1-4: cisão, fusão, incorporação, extinção) ends
// it, the company's period ending with the event; else 31/12 of its final year.
QDate FimDoExercicioEcd(const ParametrosEcd& p);

// What keeps the file from being written, each in the system's words; empty
// when nothing does.
QStringList FaltasEcd(db::Database& banco, const ParametrosEcd& p);
// Of FaltasEcd, what every digital book needs of the registers: the company,
// its accounting parameters, its city's IBGE code, the accountant's qualification.
QStringList FaltasCadastroSped(db::Database& banco, const QString& empresa);
// The signers: each qualification one a J930 takes; with `responsavelLegal`,
// exactly one signing holder marked the company's legal responsible; with
// `soCpf` (a J930 that takes a CPF only), no signing holder that is a company.
QStringList FaltasSignatariosSped(db::Database& banco, const QString& empresa, bool responsavelLegal,
                                  bool soCpf = false);

// Why the year's closing batch `lote`, its lines dated `dia`, leaves the result
// account `conta` at `depois` (debit positive) after it, in the system's words,
// naming the batch and line behind it: a batch effectuated after the closing,
// or after the closing was generated (the closing effectuated again without
// being generated anew); a closing without a line of the account
// (`semContaResultado`: and the account names no result account); a batch
// undone after it. Shared by the book and the FCONT.
struct CausaEncerramentoSped {
    QString texto;
    bool semContaResultado = false;
};
CausaEncerramentoSped CausaContaForaDoEncerramentoSped(db::Database& banco, const QString& empresa,
                                                       const QString& plano, const QString& lote, const QDate& dia,
                                                       const QString& conta, const Money& depois);

// Writes the file at `caminho` (used as chosen). Throws ErroRegistro, naming
// record and key, on a refusal or failure: then no file is left behind and the
// opening term is not touched. The progress texts go to `progresso`.
void GeraArquivoEcd(db::Database& banco, const ParametrosEcd& p, const QString& caminho,
                    const std::function<void(const QString&)>& progresso = {});

// Marks the book's opening term generated, in one transaction: generation day,
// sent mark and user. Database errors (a locked row) propagate.
void MarcaTermoEcd(db::Database& banco, const ParametrosEcd& p, const QString& matricula, const QDate& hoje);

} // namespace zeko::taxfiles
