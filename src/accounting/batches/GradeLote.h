#pragma once
// The entry lines of a batch as the batch window's grid shows them, with the
// typed-line count, the debit and credit totals and their differences from the
// header's declared figures. Amounts stay in the money type until formatted.
#include "accounting/batches/LinhaLote.h"

#include <QList>
#include <QStringList>

namespace zeko::accounting {

inline constexpr int ColunasGradeLote = 14;

struct GradeLote {
    // One row of 14 cells per line, in line order: "Linha" to "S", then the
    // hidden sort keys (dates "YYYYMMDD", value "#########0.00").
    QList<QStringList> linhas;
    int quantidade = 0;
    Money debito, credito;  // lines of sign 'D' and 'C'; any other sign counts in neither
};

GradeLote CarregaGradeLote(const ContextoLote& lote);

// The totals shown under the grid, against the header's declared figures.
struct TotaisLote {
    QString linhasDigitadas, diferencaLinhas, debito, diferencaDebito, credito, diferencaCredito;
    bool linhasAbaixo = false, debitoAbaixo = false, creditoAbaixo = false;  // painted red
};
TotaisLote CalculaTotaisLote(const GradeLote& g, int linhasDeclaradas, Money valorDeclarado);

// "#,###,###,##0.00" and "###,##0" as the workstation writes them.
QString FormataValorLote(Money v);
QString FormataQuantidade(qint64 n);

} // namespace zeko::accounting
