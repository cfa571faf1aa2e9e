#pragma once
// The one write of a new row of the batch tables: an entry line (LOTEDETALHE)
// and a batch header (LOTECONTABIL), typed, imported, copied or generated
// alike, and the header's totals. Each row is a record of typed fields given
// by name: a caller that leaves one out, or gives a code of another kind,
// does not build. The set-based statements (the copy's histories, the
// deletions of a whole batch) stay in their routines.
#include "accounting/common/ChaveLote.h"
#include "common/Codigos.h"
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <span>

namespace zeko::codigo {
// The other codes of a batch's entry line, and the user of a stamp.
using LinhaLote = CodigoColuna<5, Enchimento::ZerosAEsquerda, struct MarcaLinhaLote>;
using Documento = CodigoColuna<10, Enchimento::BrancosADireita, struct MarcaDocumento>;
using NumeroDocumento = CodigoColuna<10, Enchimento::BrancosADireita, struct MarcaNumeroDocumento>;
using Unidade = CodigoColuna<8, Enchimento::BrancosADireita, struct MarcaUnidade>;
using Centro = CodigoColuna<10, Enchimento::BrancosADireita, struct MarcaCentro>;
using Aplicacao = CodigoColuna<15, Enchimento::BrancosADireita, struct MarcaAplicacao>;
using Usuario = CodigoColuna<15, Enchimento::BrancosADireita, struct MarcaUsuario>;
} // namespace zeko::codigo

namespace zeko::accounting {

// Origin of an entry line (MANUAL); an edit of an imported or generated line makes it 'A'.
enum class OrigemLinha : char {
    Digitada = 'S',
    Importada = 'I',
    Gerada = 'G',
};

enum class Sinal : char {
    Debito = 'D',
    Credito = 'C',
};
// "D" or "C" (trailing blanks ignored); anything else is error 5.
Sinal SinalDoTexto(const QString& texto);
inline Sinal SinalOposto(Sinal s) { return s == Sinal::Debito ? Sinal::Credito : Sinal::Debito; }
inline QString TextoDoSinal(Sinal s) { return QString(QChar(char(s))); }

// A new entry line: the codes padded to their columns (a code too wide for its
// column raised ErroCodigoLargo where it was made), the dates (an invalid one
// is stored as NULL), the amount (error 6 when it does not fit its column).
struct NovaLinhaLote {
    ContextoLote lote;
    codigo::LinhaLote linha;
    codigo::Conta conta;
    codigo::Documento documento;
    codigo::NumeroDocumento numero;
    codigo::Unidade unidade;
    codigo::Centro centro;
    codigo::Aplicacao aplicacao;
    QDate lancamento;
    QDate referencia;
    Money valor;
    Sinal sinal;
    OrigemLinha origem;
    QDateTime cadastro; // DATACAD, to the minute
    codigo::Usuario usuario;
};

// Inserts the line, never altered (no alteration stamp).
void InsereLinhaLote(db::Database& db, const NovaLinhaLote& l);

// The lines of a bulk write, in their order, as InsereLinhaLote writes each,
// LinhasPorComando to a statement: a statement a line cost a bulk writer its
// round trip and the header's mark of line writes each (on a server a trigger
// run per statement, on the embedded database a statement journal per
// statement).
inline constexpr size_t LinhasPorComando = 100;
void InsereLinhasLote(db::Database& db, std::span<const NovaLinhaLote> linhas);

// Moves the batch's mark of line writes and reads its header's dates of its
// lines again (two probes of the index by batch and date) under the header's
// lock, whether the triggers are on or off: what a bulk writer that held them
// off does once per batch after its lines.
void MarcaLinhasLote(db::Database& db, const ContextoLote& lote);

// A new open batch header. The description is stored as given (the closing's
// is not padded); wider than its 50 characters is error 13, never cut.
struct NovoCabecalhoLote {
    ContextoLote lote;
    QString descricao;
    int linhas;
    Money valor;
    bool rateio;             // LOTERATEIO: an apportionment batch
    bool encerramentoAnual;  // LOTEENCANUAL: the year's closing batch
    QDateTime cadastro;      // CADASTRO, to the minute
    codigo::Usuario usuario; // MATRCAD
};

// Inserts the header, open (PROCESSADO 'N') and with no movement or
// effectuation stamp. A code already taken raises the duplicate-key error.
void InsereCabecalhoLote(db::Database& db, const NovoCabecalhoLote& c);

// The header's line count and value (error 6 when the value does not fit).
void GravaTotaisLote(db::Database& db, const ContextoLote& lote, int linhas, Money valor);

} // namespace zeko::accounting
