#pragma once
// The monthly movements per cost centre (SALDOCENTROC) and per application
// (SALDOAPLICACAO) that the suite's other modules record: the opening balance
// of an item before a month and the grid rows of the two cost queries. The
// criteria travel as one typed value, so that the grid, its printout and its
// chart read the same query whatever the window's fields hold meanwhile.
//
// The opening, the listing and the chart count the same rows: those of the
// user's companies whose centre is in CENTRODECUSTO (whose application is in
// GRLAAPLC), so that a listed running balance always adds up.
#include "platform/db/Database.h"
#include "platform/money/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::accounting {

// (0) "Geral": every company the user may open; (1) "Empresa"; (2) "Unidade":
// the current company, centre per unit.
enum class PosicaoCustos {
    Geral = 0,
    Empresa = 1,
    Unidade = 2
};

struct CriteriosCustos {
    QString empresa;
    QString usuario;
    QString plano;      // as typed, 3 characters
    QString mesInicial; // "YYYYMM"
    QString mesFinal;
    PosicaoCustos posicao = PosicaoCustos::Unidade;
    bool mensal = true; // false: "Total", one line per item over the months
    QString unidadeInicial, unidadeFinal;
    QString centroInicial, centroFinal;
    QString aplicacaoInicial, aplicacaoFinal;
};

inline constexpr int LarguraUnidade = 8;
inline constexpr int LarguraCentro = 10;
inline constexpr int LarguraAplicacao = 15;

// The opening balance of a centre over a unit range before a month ("YYYYMM"):
// the debits less the credits of the earlier months.
Money SaldoInicialCentro(db::Database& db, const CriteriosCustos& c, const QString& unidadeInicial,
                         const QString& unidadeFinal, const QString& centro, const QString& mes);
Money SaldoInicialAplicacao(db::Database& db, const CriteriosCustos& c, const QString& aplicacao,
                            const QString& mes);

// The grid rows. Centres, positions "Geral" and "Empresa" (6 columns): per
// centre the opening line, one line per month (or one for the period), the
// centre's total line and an empty line. Position "Unidade" (8 columns): the
// same per unit and centre, and after each unit its total line.
std::vector<QStringList> LinhasCustosCentro(db::Database& db, const CriteriosCustos& c);
// Applications (6 columns), as the centres without units.
std::vector<QStringList> LinhasCustosAplicacao(db::Database& db, const CriteriosCustos& c);

// "202403" -> "03/2024".
QString MesAnoCustos(const QString& anoMes);

} // namespace zeko::accounting
