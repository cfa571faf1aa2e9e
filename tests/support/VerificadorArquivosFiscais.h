#pragma once
// Reads back the IN86 and MANAD files the tests write and lists every fault
// found (empty when the file passes): line ends, characters (printable ISO
// 8859-1 only), widths, dates,
// numbers and fixed values of each field.
#include <QString>
#include <QStringList>

namespace zeko::test {

// An IN86 data file of a kind ("Lanc", "Sald", "Plan", "Cust", "Forn", "Clie",
// "PJPF", "PlaF"), checked against its record layout; a party's CNPJ or CPF
// must carry its check digits, or be blank (never zeros).
QStringList VerificaIn86(const QString& caminho, const QString& tipo);

// The MANAD layout table kept beside the checker (manad.tsv: record, field,
// type, size, decimals, required, fixed size, valid values).
QString TabelaManad();

// A MANAD file against the layout table: fields per record, sizes, types,
// fixed values, the order of blocks and every count of the closing records and
// block 9; each I250 the end month's I150 closing of its account with that
// month's closing entries (I200 "E") taken back; the entries of each account
// and whole month of the period adding up to its I150 debits and credits.
QStringList VerificaManad(const QString& caminho, const QString& tabela = TabelaManad());

} // namespace zeko::test
