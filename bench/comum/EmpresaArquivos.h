#pragma once
// What the statutory files need of company 01 on a database made by
// zeko-bench-contabil (its name, CNPJ and city, the city's IBGE code, the
// accountant in its accounting parameters), written once before a run.
#include <QMap>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::bench {

// The "--banco F --arquivo out.txt" pairs of a file's bench; false, the use
// printed, when one is missing.
bool OpcoesBancoArquivo(int argc, char** argv, QMap<QString, QString>& o);
// The session on the embedded database `banco`, company 01.
db::Database& AbreSessaoEmpresa(const QString& banco);

void PreparaEmpresaArquivos(db::Database& b);

} // namespace zeko::bench
