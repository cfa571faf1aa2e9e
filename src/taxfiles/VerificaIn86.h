#pragma once
// The program's own check of an IN86 data file before the set takes its
// names: every record against its kind's layout (the width of the line, the
// digits of each number, the dates, the required fields, the indicators and
// kinds their lists allow), a party's CNPJ or CPF with its check digits, and
// each entry of the entries file (a batch's lines of one day) balanced. The
// file is read a line at a time.
#include <QString>
#include <QStringList>

namespace zeko::taxfiles {

// Every fault of the file of kind `tipo` ("Lanc", "Sald", "Plan", "Cust",
// "Forn", "Clie", "PJPF", "PlaF") at `caminho`, one per text, "registro 12
// (Lanc), campo Valor: ..."; empty when it passes.
QStringList VerificaIn86(const QString& caminho, const QString& tipo);

} // namespace zeko::taxfiles
