#pragma once
// Whether the records of the suite's modules name a document type of a
// company. Each answer is one statement of indexed existence tests; a database
// failure reaches the caller.
#include <QString>

namespace zeko::registers {

// Instalments (as their document or their settlement document), bank
// movements, divergence rows (also as the reference document) and cancelled
// payables: while any names the document its sign stays, and its type unless
// generic.
bool DocumentoEmUso(const QString& empresa, const QString& codigo);
// Pending entries of the posting origins (payables, receivables, payments,
// receipts, bank movements) name the document.
bool DocumentoContabilizado(const QString& empresa, const QString& codigo);
// Any record names the document: those of `DocumentoEmUso` and payables and
// receivables documents, commission movements, journal-entry lines, pending
// entries of any origin and statement history codes. Such a document stays.
bool DocumentoReferenciado(const QString& empresa, const QString& codigo);

} // namespace zeko::registers
