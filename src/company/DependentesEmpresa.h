#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zeko::company {

// The tables keyed by company, by what deleting a company does to their rows
// (a table named twice is keyed by two columns). Together they hold every table
// of the schema with a company key; a new one joins one of the lists.
struct TabelaEmpresa {
    const char* tabela;
    const char* coluna;
};

// Rows that belong only to the company (its parameters, holders, closing dates,
// users' permissions, signatures and limits, authorisations, output folders,
// version stamps, statutory-file staging): deleted with it, in this order.
const std::vector<TabelaEmpresa>& TabelasExcluidasComEmpresa();
// Rows of its business: while any is left the company is in use and its delete
// is refused (the schema's triggers on Empresa enforce it).
const std::vector<TabelaEmpresa>& TabelasQueRetemEmpresa();
// Rows that outlive the company: the change logs and the process locks.
const std::vector<TabelaEmpresa>& TabelasQueSobrevivemEmpresa();

// The tables of the business rows that still hold the company, by name, once
// each: what keeps it from being deleted.
QStringList RegistrosQueRetemEmpresa(const QString& codigo);

} // namespace zeko::company
