#pragma once
// The chart-of-accounts check on the page frame: every account of a code
// range, or only the analytic accounts that carry the ticked attributes, as a
// summary (one line per account) or in detail (each analytic account followed
// by its attributes, its classifications, its equivalences both ways and the
// apportionment rules it takes part in, both ways). A page begun inside an
// account's details starts with that account's line again.
#include "common/reports/QuadroRelatorio.h"

#include <QString>
#include <array>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

// The attribute boxes, by their index in the window.
enum AtributoPlano {
    Resultado = 0,
    IncideIR = 1,
    ExigeCentro = 2,
    ExigeAplicacao = 3,
    PossuiEquivalencia = 4,
    EhEquivalente = 5,
    ARatear = 6,
    DeRateio = 7,
    Encerramento = 8
};

struct CriteriosConferenciaPlano {
    QString empresa;
    QString plano;                    // padded to 3
    QString descricaoPlano, moeda;    // as the window shows them
    QString contaInicial, contaFinal; // padded to 10
    bool detalhado = true;
    std::array<bool, 9> atributos{};
};

// "-TODAS", or the markers of the ticked boxes in the order the filters apply.
QString MarcadoresAtributos(const std::array<bool, 9>& atributos);

reports::ParametrosRelatorio ParametrosConferenciaPlano(int paginaInicial = 1);
reports::QuadroRelatorio::Cabecalho CabecalhoConferenciaPlano(const CriteriosConferenciaPlano& c);

// Reads and prints the accounts on the frame (already started); nothing at
// all when no account qualifies. Throws the database's errors.
void ImprimeConferenciaPlano(reports::QuadroRelatorio& q, db::Database& banco, const CriteriosConferenciaPlano& c);

} // namespace zeko::accounting
