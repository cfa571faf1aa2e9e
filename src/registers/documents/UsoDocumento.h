#pragma once
// Whether the records of the suite's modules name a document type of a
// company, and what deleting a type does to them. Each answer is one statement
// of indexed existence tests; a database failure reaches the caller.
#include <QString>
#include <QStringList>

#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// A column naming a document type, with the column of its company.
struct TabelaDocumento {
    const char* tabela;
    const char* empresa;
    const char* coluna;
};

// The tables with a column naming a document type, by what deleting the type
// does to their rows (a table named twice names it in two columns). Together
// they hold every such table of the schema; a new one joins one of the lists.
// Rows that describe only the type (its species per bank, its bank-expense
// application and category): deleted with it, so that a type created again
// under the code inherits none.
const std::vector<TabelaDocumento>& TabelasExcluidasComDocumento();
// Every record of the business that names it (instalments, documents, bank
// movements, batches, pending entries, parameters and the other modules'
// rows): while any is left the type is not deleted.
const std::vector<TabelaDocumento>& TabelasQueRetemDocumento();
// Rows that only mention a document of that code in passing (the e-mail
// queue, the parties' follow-up notes): they outlive the type.
const std::vector<TabelaDocumento>& TabelasQueSobrevivemDocumento();

// Instalments (as their document or their settlement document), bank
// movements, divergence rows (also as the reference document) and cancelled
// payables: while any names the document its sign stays, and its type unless
// generic.
bool DocumentoEmUso(const QString& empresa, const QString& codigo);
// Pending entries of the posting origins (payables, receivables, payments,
// receipts, bank movements) name the document.
bool DocumentoContabilizado(const QString& empresa, const QString& codigo);
// The tables of `TabelasQueRetemDocumento` that name the document, by name,
// once each: what keeps it from being deleted.
QStringList RegistrosQueRetemDocumento(const QString& empresa, const QString& codigo);
// Any record names the document: such a document stays.
bool DocumentoReferenciado(const QString& empresa, const QString& codigo);
// Deletes the rows of `TabelasExcluidasComDocumento` (inside the caller's
// transaction, before the type itself).
void ExcluiDependentesDocumento(db::Database& db, const QString& empresa, const QString& codigo);

} // namespace zeko::registers
