#pragma once
// The entry lines of a batch as the batch window's grid shows them, with the
// typed-line count, the debit and credit totals and their differences from the
// header's declared figures. Amounts stay in the money type until formatted.
#include "accounting/batches/LinhaLote.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace zeko::accounting {

inline constexpr int ColunasGradeLote = 14;
// By reduced code "C.Reduzida" follows "Linha".
inline constexpr int ColunasGradeLoteReduzido = 15;

struct GradeLote {
    // One row of 14 cells per line, in line order: "Linha" to "S", then the
    // hidden sort keys (dates "YYYYMMDD", value "#########0.00").
    QList<QStringList> linhas;
    int quantidade = 0;
    Money debito, credito; // lines of sign 'D' and 'C'; any other sign counts in neither
};

// With `reduzido`, each row also carries the reduced code of its account as
// its second cell (blank for an account the plan no longer has: the line still
// shows and counts).
GradeLote CarregaGradeLote(const ContextoLote& lote, bool reduzido = false);
// The same for the lines named only, as stored ("00001"): a saved line's row.
GradeLote CarregaGradeLote(const ContextoLote& lote, bool reduzido, const QStringList& linhas);

// Where the rows go as they are read (a grid's blocks, a list of texts).
class DestinoGradeLote {
public:
    virtual ~DestinoGradeLote() = default;
    // One row: its cells' UTF-8 texts in column order, valid during the call
    // only. False stops the reading (the row is not counted).
    virtual bool linha(const QByteArrayView* celulas, int colunas) = 0;
    // The rows taken and their amounts by sign ('D' and 'C'; any other sign counts in neither).
    int quantidade = 0;
    Money debito, credito;
};
// The rows of CarregaGradeLote handed to `destino` (only the lines named, when
// `linhas` is given).
void PercorreGradeLote(const ContextoLote& lote, bool reduzido, const QStringList* linhas, DestinoGradeLote& destino);

// The totals shown under the grid, against the header's declared figures.
struct TotaisLote {
    QString linhasDigitadas, diferencaLinhas, debito, diferencaDebito, credito, diferencaCredito;
    bool linhasAbaixo = false, debitoAbaixo = false, creditoAbaixo = false; // painted red
};
TotaisLote CalculaTotaisLote(const GradeLote& g, int linhasDeclaradas, Money valorDeclarado);

// "#,###,###,##0.00" as the workstation writes it; counts go through FormataQuantidade.
QString FormataValorLote(Money v);

} // namespace zeko::accounting
