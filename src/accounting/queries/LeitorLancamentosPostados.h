#pragma once
// The posted entry lines of a plan (LOTEDETALHE) as grid rows, for the five
// entry queries: by batch, by history text, by unit / centre / application /
// document, by document and number, and by date kind and user.
//
// Every criterion is bound. A range's lower bound is bound without trailing
// blanks and its upper bound padded, so that a stored code matches whether or
// not it was stored padded. The final date of every date kind is "before the
// next day": lines stamped on the final day after midnight are listed.
// An entry line without history rows is listed and counted with
// "LANÇAMENTO SEM HISTÓRICO"; one with several history rows counts once.
// Each query reads with one statement (lines joined with their history lines),
// page by page; the totals are exact Money sums.
#include "accounting/queries/LeitorRazaoParametros.h"
#include "common/Paginas.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

enum class LayoutLancamentos {
    Analitico = 0,
    Sintetico = 1
};

// What the five queries share: company, plan, account range, optional dates.
struct CriteriosLancamentosBase {
    QString empresa;
    QString plano;
    QString contaInicial;
    QString contaFinal = QStringLiteral("ZZZZZZZZZZ");
    QDate inicio, fim; // each optional
    LayoutLancamentos layout = LayoutLancamentos::Analitico;
};

// The four origins of an entry line (MANUAL): typed, imported, generated,
// imported or generated and then changed by hand.
using OrigensLancamento = std::array<bool, 4>;
inline constexpr const char* CodigosOrigem = "SIGA";

// By batch: batch range, amount between or equal, sign.
struct CriteriosPorLote : CriteriosLancamentosBase {
    QString loteInicial;
    QString loteFinal = QStringLiteral("ZZZZZZZZZZ");
    bool igualA = false;
    Money valorInicial;
    Money valorFinal = Money::fromUnits(99999999999900);
    bool debito = true, credito = true;
};
QStringList TitulosPorLote(LayoutLancamentos l);
Paginas PaginasPorLote(db::Database& banco, CriteriosPorLote c);
std::vector<QStringList> LePorLote(db::Database& banco, const CriteriosPorLote& c);

// By history text: the entry lines with a history line between two texts or
// like a pattern, each with all its history lines.
struct CriteriosPorHistorico : CriteriosLancamentosBase {
    QString loteInicial;
    QString loteFinal = QStringLiteral("ZZZZZZZZZZ");
    bool como = false;
    QString historicoInicial; // the pattern under "Como"
    QString historicoFinal = QString(50, 'Z');
};
QStringList TitulosPorHistorico();
Paginas PaginasPorHistorico(db::Database& banco, CriteriosPorHistorico c);
std::vector<QStringList> LePorHistorico(db::Database& banco, const CriteriosPorHistorico& c);

// By unit, cost centre, application or document type, with origins and the
// totals of the five account groups after each code: the first four
// groupings of the ledger by parameter.
enum class ParametroLancamento {
    Unidade = int(AgrupamentoRazao::Unidade),
    Centro = int(AgrupamentoRazao::Centro),
    Aplicacao = int(AgrupamentoRazao::Aplicacao),
    Documento = int(AgrupamentoRazao::Documento)
};
struct DadosParametro : DadosAgrupamento {
    QString total; // "Total Aplicação "
};
const DadosParametro& Parametro(ParametroLancamento p);
struct CriteriosPorParametro : CriteriosLancamentosBase {
    ParametroLancamento parametro = ParametroLancamento::Aplicacao;
    QString codigoInicial;
    QString codigoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
    OrigensLancamento origens{true, true, true, true};
};
QStringList TitulosPorParametro(ParametroLancamento p, LayoutLancamentos l);
Paginas PaginasPorParametro(db::Database& banco, CriteriosPorParametro c);
std::vector<QStringList> LePorParametro(db::Database& banco, const CriteriosPorParametro& c);

// By document type and number, subtotals per document and per type.
struct CriteriosPorDocumento : CriteriosLancamentosBase {
    QString documentoInicial;
    QString documentoFinal = QStringLiteral("ZZZZZZZZZZ");
    bool como = false;
    QString numeroInicial; // the pattern under "Como"
    QString numeroFinal = QStringLiteral("ZZZZZZZZZZ");
};
QStringList TitulosPorDocumento(LayoutLancamentos l);
Paginas PaginasPorDocumento(db::Database& banco, CriteriosPorDocumento c);
std::vector<QStringList> LePorDocumento(db::Database& banco, const CriteriosPorDocumento& c);

// By one of four dates and its user, with origins and batch status. The rows
// have 24 columns: 14 shown, 10 hidden keys (sort keys, batch and line).
enum class TipoDataLancamento {
    Lancamento = 0,
    Referencia = 1,
    Cadastro = 2,
    Alteracao = 3
};
QString LegendaTipoData(TipoDataLancamento t);
struct CriteriosPorDataUsuario : CriteriosLancamentosBase {
    TipoDataLancamento tipo = TipoDataLancamento::Lancamento;
    QString matriculaInicial;
    QString matriculaFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
    OrigensLancamento origens{true, true, true, true};
    bool aEfetivar = true, efetivados = false;
};
QStringList TitulosPorDataUsuario(TipoDataLancamento t);
inline constexpr int ColunaLoteDataUsuario = 16;
inline constexpr int ColunaLinhaDataUsuario = 17;
Paginas PaginasPorDataUsuario(db::Database& banco, CriteriosPorDataUsuario c);
std::vector<QStringList> LePorDataUsuario(db::Database& banco, const CriteriosPorDataUsuario& c);

} // namespace zeko::accounting
