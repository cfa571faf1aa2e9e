#pragma once
// The debit/credit check of one batch per document and number: the batch's
// lines grouped by document type and number, and every group whose credits
// differ from its debits with its line numbers and the difference; and the
// printed list of those groups.
#include "accounting/batches/LinhaLote.h"
#include "common/reports/QuadroRelatorio.h"

#include <QList>
#include <QStringList>

namespace zeko::accounting {

struct DiferencaDocumento {
    QString documento, numero; // as stored, trailing blanks dropped
    QString linhas;            // "- 00001 - 00002 - 00007"
    Money diferenca;           // credits minus debits
};

struct SaldoPorDocumento {
    bool temLancamentos = false;
    QList<DiferencaDocumento> diferencas; // in document, number order
};

// One read of the batch's lines; lines without document form one group. A
// sign other than 'D' or 'C' counts in neither sum.
SaldoPorDocumento ConsultaSaldoDocumento(const ContextoLote& lote);

inline constexpr int ColunasSaldoDocumento = 5;
inline const QString SemDiferencas = QString::fromUtf8("Sem diferenças a analisar ");
inline const QString SemLancamentos = QString::fromUtf8("Sem lançamentos a analisar ");

// The grid rows: "Documento", "Número", "Linhas", "Diferença" ("##,###,##0.00")
// and the hidden sort key ("#######0.00"); the single row saying why there is
// nothing when no group differs.
QList<QStringList> LinhasSaldoDocumento(const SaldoPorDocumento& s);

// The printed list's layout: 100 columns of Courier New 8 upright, the page
// number at 96 and the date at 85, eleven lines of page header.
reports::ParametrosRelatorio ParametrosSaldoDocumento();

// Prints the grid rows as they stand (their order is the grid's): two lines
// per group, the line numbers in 43 columns carried over to further lines
// rather than cut; then ends with the frame's closing font.
void ImprimeSaldoDocumento(reports::QuadroRelatorio& q, const QList<QStringList>& linhas);

// The page header of the list: the frame's common lines, plan, batch and headings.
void CabecalhoSaldoDocumento(reports::QuadroRelatorio& q, const QString& plano, const QString& lote);

} // namespace zeko::accounting
