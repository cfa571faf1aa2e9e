#pragma once
// The tests read every delimited statutory file with the program's own check
// of the authority's record tables and rules (taxfiles/VerificadorLeiaute.h).
#include "taxfiles/VerificadorLeiaute.h"

#include <QString>
#include <QStringList>

namespace zeko::test {

using taxfiles::CampoLeiaute;
using taxfiles::RegistroLeiaute;
using taxfiles::VerificadorLeiaute;

// The faults of a file on disk, for EXPECT_EQ(..., QStringList()).
QStringList VerificaArquivoEcd(const QString& caminho);
QStringList VerificaArquivoEcf(const QString& caminho, const QString& leiaute = "9");
// The repository's folder of the record tables and the rules' list (dados/leiautes).
QString PastaLeiautes();

} // namespace zeko::test
