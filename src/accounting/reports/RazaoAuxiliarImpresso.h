#pragma once
// The printed auxiliary ledger of pending entries on the page frame:
// landscape, 134 columns of Courier New 8, per account its line with the
// opening, then each entry with its history lines, running balance and the
// account's total ("Analítico"), or its debit and credit sums ("Sintético").
// The entries flagged as imported without their link, which no choice lists,
// are counted on a closing line.
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/reports/QuadroRelatorio.h"

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosRazaoAuxiliarImpressao {
    CriteriosRazaoAuxiliarImpresso leitura;
    QString descricaoPlano, moeda; // as the window shows them
};

reports::ParametrosRelatorio ParametrosRazaoAuxiliarImpresso();
reports::QuadroRelatorio::Cabecalho CabecalhoRazaoAuxiliarImpresso(const CriteriosRazaoAuxiliarImpressao& c);

// Reads and prints the ledger on the frame (already started); nothing at all
// when nothing qualifies. Throws the database's errors.
void ImprimeRazaoAuxiliar(reports::QuadroRelatorio& q, db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c);

} // namespace zeko::accounting
