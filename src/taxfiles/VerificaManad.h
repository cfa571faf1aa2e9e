#pragma once
// The program's own check of a MANAD file (layout "003") before it takes its
// name: every line against the layout's record table (dados/leiautes/
// manad.tsv: the record codes, the number of fields, required fields, sizes,
// numbers, dates and the lists of values), the CNPJs and CPFs with their check
// digits, the municipality code in the IBGE list, the order of the file and
// every count of its closing records and block 9, and each entry (a batch's
// lines of one day) balanced. The file is read a line at a time.
#include <QString>
#include <QStringList>

namespace zeko::taxfiles {

// Every fault of the file at `caminho`, one per text, "linha 12 (registro
// I200): ..."; empty when it passes.
QStringList VerificaManad(const QString& caminho);

// Documents and codes the fiscal files' checks share: a CNPJ of 14 places or a
// CPF of 11 with their check digits (never all zeros); a municipality code of
// the IBGE list; a federation unit's abbreviation.
bool CnpjValido(const QString& cnpj);
bool CpfValido(const QString& cpf);
bool MunicipioIbge(const QString& codigo);
bool UfValida(const QString& uf);

// The refusal of a file its check failed (the older file kept), the first
// faults named.
QString TextoRecusaVerificacao(const QString& arquivo, const QStringList& faltas);

} // namespace zeko::taxfiles
