#pragma once
// The posting-account rules of a company, as the posting of the modules'
// transactions reads them: the account and standard history of each posting
// event (PARAMCONTAS, one row per company), when each withheld tax is posted
// (PARAMCTBIMP) and the accounts of a category with an application
// (CCategoriaAplicacao), with its copies over ranges. The routines show no box:
// database errors reach the window, which runs the writes inside its
// transaction. Codes arrive normalized (blank-padded to their columns).
#include "platform/db/Fwd.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

namespace zeko::accounting {

// ---- Accounts and histories per posting event ------------------------------

constexpr int EventosContabeis = 29;

struct EventoContabil {
    const char* sufixo; // the controls' suffix: txtCC<sufixo>, txtHist<sufixo>
    const char* grupo;  // the group title on its first row, else nullptr
    const char* rotulo; // the row caption
    const char* dicaConta;
    const char* dicaHistorico;
};

// The events in the window's order (top to bottom).
const std::array<EventoContabil, EventosContabeis>& Eventos();
// Window rows in the order of the table's columns, and in the order of the
// record check (settlements first, then taxes, then exchange variation).
const std::array<int, EventosContabeis>& OrdemColunasEventos();
const std::array<int, EventosContabeis>& OrdemVerificacaoEventos();

// The company's row; every array in the window's order.
struct ParamContas {
    QString plano;
    std::array<QString, EventosContabeis> contas;
    std::array<QString, EventosContabeis> historicos;
};

// The account as its column holds it: apostrophes to blanks, blank-padded to
// 10. A longer code stays whole (and is found nowhere), never cut.
QString ContaDigitada(const QString& texto);
// "7" is history "007"; a longer code stays whole.
QString HistoricoDigitado(const QString& texto);

// The company's row (the first, should several exist); none without one.
std::optional<ParamContas> LeParamContas(const QString& empresa);
// The name of a standard history of the company; none without it.
std::optional<QString> NomeHistorico(const QString& empresa, const QString& codigo);
// The first code of the row that the chart or the histories refuse, in the
// order of the record check: accounts before histories. Index into Eventos(),
// with `historico` telling which of the two; none when all pass.
struct CodigoRecusado {
    int evento;
    bool historico;
};
std::optional<CodigoRecusado> PrimeiroCodigoRecusado(const QString& empresa, const ParamContas& p);

// One statement each, inside the caller's transaction.
void InsereParamContas(const QString& empresa, const ParamContas& p);
int AlteraParamContas(const QString& empresa, const ParamContas& p);
int ExcluiParamContas(const QString& empresa);

// ---- Tax posting timing -----------------------------------------------------

constexpr int ImpostosRetidos = 15;

struct ImpostoRetido {
    const char* coluna;   // PerCPAIRRF ...
    const char* controle; // optDataCPAIRRF: controle(0) registration, controle(1) settlement
    const char* rotulo;
    bool pagar; // payables (else receivables)
};
const std::array<ImpostoRetido, ImpostosRetidos>& Impostos();

// true: posted at the registration ('R'); anything else is the settlement.
using MomentosImpostos = std::array<bool, ImpostosRetidos>;
std::optional<MomentosImpostos> LeParamCtbImp(const QString& empresa);
void InsereParamCtbImp(const QString& empresa, const MomentosImpostos& m, const QDate& data, const QString& usuario);
int AlteraParamCtbImp(const QString& empresa, const MomentosImpostos& m, const QDate& data, const QString& usuario);
int ExcluiParamCtbImp(const QString& empresa);

// ---- Category x application accounts ----------------------------------------

struct CategoriaAplicacao {
    QString categoria; // 2
    QString aplicacao; // 15
    QString plano;     // 3
    QString contaCredito;
    QString contaDebito;
    QString observacao; // 80
};

std::optional<CategoriaAplicacao> LeCategoriaAplicacao(const QString& empresa, const QString& categoria,
                                                       const QString& aplicacao);
void InsereCategoriaAplicacao(const QString& empresa, const CategoriaAplicacao& c, const QDate& data,
                              const QString& usuario);
int AlteraCategoriaAplicacao(const QString& empresa, const CategoriaAplicacao& c, const QDate& data,
                             const QString& usuario);
int ExcluiCategoriaAplicacao(const QString& empresa, const QString& categoria, const QString& aplicacao);
// Every application of the category.
int ExcluiCategoria(const QString& empresa, const QString& categoria);

// A range of codes, both ends blank-padded to the column ("" .. "ZZ...": all).
struct Faixa {
    QString inicial;
    QString final_;
};

// The accounts of one record to every application of a range that the company
// may use (a GRLAAPDT row, optionally with its accounting centre in a range)
// and that has no row of the category yet.
struct CopiaPorAplicacao {
    QString empresa, categoria, plano, contaCredito, contaDebito;
    Faixa aplicacoes;
    std::optional<Faixa> centros;
    QDate data;
    QString usuario;
};

// The rows of a category to the active categories of a range chosen by their
// attributes; a pair whose two boxes are equal sets no condition. The source
// rows are bounded by both application ranges.
struct CopiaPorCategoria {
    QString empresa, categoria;
    Faixa categorias, aplicacoes, aplicacoesOrigem;
    std::optional<Faixa> centros;
    bool receita = false, despesa = false;
    bool adiantamento = false, semAdiantamento = false;
    bool transferencia = false, semTransferencia = false;
    QDate data;
    QString usuario;
};

// Each copy runs in one transaction of its own and adds only missing rows.
// `selecionados` is what qualified (applications or new categories): none
// means there was nothing to copy; `gravados` the rows written.
struct ResultadoCopiaFaixa {
    int selecionados = 0;
    int gravados = 0;
};
ResultadoCopiaFaixa CopiaFaixaAplicacoes(const CopiaPorAplicacao& c);
ResultadoCopiaFaixa CopiaFaixaCategorias(const CopiaPorCategoria& c);

// ---- Copy to other companies ---------------------------------------------------

// A target company done by a copy and the rows it got.
using CopiaFeita = QPair<QString, long>;

// The company's rows of "PARAMCTBIMP", "CCATEGORIAAPLICACAO" or
// "CCTIPOEMPRESAVM" into every
// company of the range that the user may open (`EmpresasPermitidas`), stamped
// with `data` and the user. Only rows the target lacks; a category row only
// when the target's chart holds its plan with both accounts and the target
// uses its application; a party's row only when the target's chart holds its
// plan with its four accounts. One statement, committed on its own, per target; each
// target done is appended to `feitas`, so a failed target throws with the ones
// before it kept (and listed). Any other table copies nothing.
void CopiaRegrasEmpresas(const QString& tabela, const QString& atual, const QString& inicial, const QString& final,
                         const QString& matricula, const QDate& data, QList<CopiaFeita>& feitas);

} // namespace zeko::accounting
