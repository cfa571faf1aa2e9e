#pragma once
// The printed trial balances and the monthly balance sheet on the page frame:
// portrait, 130 columns of Courier New 7 centred, "FOLHA :" numbered from the
// first page field. The lines are composed from the balance readers' rows
// first and then printed, so a page break never splits an account's line
// from its blank line and a synthetic line from its group.
//
// From the entry lines ("Balancete de Verificação"): analytic runs closed by
// a blank line, each synthetic line followed by one, a new page when a group
// of accounts with entries in the month begins, then the grade-1 summary and
// "Totais Gerais". From the stored balances ("Balancete") and the monthly
// balance sheet: a blank line before every account line.
#include "accounting/queries/LeitorBalancete.h"
#include "common/reports/QuadroRelatorio.h"

#include <vector>

namespace zeko::accounting {

// A composed line: text from column 1 or a rule across the block.
struct LinhaImpressa {
    QString texto;
    bool regua = false;
    int reserva = 1;         // lines that must still fit on the page
    bool novaPagina = false; // opens a page of its own
    QString grupo;           // the annual sheet: the group named in the page header
};
using LinhasImpressas = std::vector<LinhaImpressa>;

// Prints the lines; `grupo`, when given, takes each line's group before its
// page test, so that a new page's header names it.
void ImprimeLinhas(reports::QuadroRelatorio& q, const LinhasImpressas& linhas, QString* grupo = nullptr);

struct OpcoesBalancete {
    bool resumido = false;  // "Resumido" (trial balances) or "Mensal" (balance sheet)
    bool sintetico = false; // "Sintético": grades up to `grau`
    int grau = 1;
};

// "Balancete de Verificação": `linhas` as LeBalancete gives them (zero lines
// left out); `gruposMovimento` the first characters of the groups with
// entries in the month.
LinhasImpressas MontaBalanceteVerificacao(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o,
                                          const QString& gruposMovimento);
// "Balancete": `linhas` as LeBalanceteSaldos gives them.
LinhasImpressas MontaBalanceteSaldos(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o);

// "Balanço Patrimonial" of a month: the accounts of groups 1 and 2 of
// `linhas` (LeBalanceteSaldos). The analytic layouts print a second document
// with the grade-1 accounts and the totals; the synthetic one ends with the
// totals of its grade-1 lines.
struct BalancoMensal {
    LinhasImpressas primeiro, segundo;
};
BalancoMensal MontaBalancoMensal(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o);

// The page headers, for the month `mes`.
reports::QuadroRelatorio::Cabecalho CabecalhoBalanceteVerificacao(bool resumido, const QDate& mes);
reports::QuadroRelatorio::Cabecalho CabecalhoBalanceteSaldos(bool resumido, const QDate& mes);
reports::QuadroRelatorio::Cabecalho CabecalhoBalancoMensal(bool mensal, const QDate& mes);

// Prints the monthly balance sheet; the second document starts on a new
// sheet numbered from the first page again.
void ImprimeBalancoMensal(reports::QuadroRelatorio& q, const BalancoMensal& b, const QString& legendaMenu,
                          const QString& empresa, const QDateTime& agora,
                          const reports::QuadroRelatorio::Cabecalho& cabecalho);

} // namespace zeko::accounting
