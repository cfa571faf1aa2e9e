#pragma once
// The state-registration check report: the selected parties whose state
// registration the party register's check refuses (or cannot check), and on
// request the Brazilian parties without one, as printed blocks.
#include "registers/parties/RelatorioEmpresas.h"

namespace zeko::registers {

// Whether a party is printed: a Brazilian party with a registration and a
// state when the check does not answer valid; with `semInscricao`, also a
// Brazilian party without a registration. A foreign party never is.
bool EmpresaCriticada(const QString& pais, const QString& inscricao, const QString& estado, bool semInscricao);

// The printed parties, one block at a time, in the selection's order.
class LeituraCritica {
public:
    LeituraCritica(db::Database& db, const SelecaoEmpresas& s, bool semInscricao);
    bool proxima(BlocoEmpresa& bloco);

private:
    db::Cursor empresas_;
    int ordem_;
    bool semInscricao_;
};

reports::ParametrosRelatorio ParametrosCriticaInscricao();
// The page header, counted as 11 lines.
void CabecalhoCriticaInscricao(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const QDateTime& agora);

} // namespace zeko::registers
