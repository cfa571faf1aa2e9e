#pragma once
// The pending entries of goods receipts ("Recebimento") or of outgoing invoices
// ("Faturamento"), grouped per unit, document and receipt or invoice number:
// the group's own entries (linked to the number), then the entries of its
// items' stock movements, then those of its payables or receivables
// instalments, each block with its subtotal; a group total that counts only
// the group's own entries, and a general total of those.
//
// Each kind of link is one read for the whole result (not one per group), and
// the history lines one more. The item and instalment entries ignore the
// date and party bounds: they belong to their receipt or invoice whenever
// that is listed. An entry linked twice to one number counts twice, as the
// links say.
#include "accounting/queries/EstadoImportacao.h"
#include "platform/db/Fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::accounting {

struct CriteriosRecebimento {
    QString empresa;
    QString plano;
    bool sintetico = false;
    bool faturamento = false;
    // Receipt or invoice numbers, compared as text.
    QString numeroInicial, numeroFinal = QStringLiteral("ZZZZZZZZZZ");
    QDate inicio, fim; // an invalid date leaves that end open
    QString partidaInicial = QStringLiteral("C00000"), partidaFinal = QStringLiteral("T99999");
    EstadoImportacao estado;
};

// 12 columns ("Analítico") or 10 ("Sintético").
QStringList TitulosRecebimento(bool sintetico);

struct ResultadoRecebimento {
    std::vector<QStringList> linhas; // empty when no group was found
    std::vector<int> negrito;        // the group totals and the general total
};

ResultadoRecebimento LeRecebimento(db::Database& banco, const CriteriosRecebimento& c);

} // namespace zeko::accounting
