#pragma once
// What the statutory files need of company 01 on a database made by
// zeko-bench-contabil (its name, CNPJ and city, the city's IBGE code, the
// accountant in its accounting parameters), written once before a run.
namespace zeko::db {
class Database;
}

namespace zeko::bench {

void PreparaEmpresaArquivos(db::Database& b);

} // namespace zeko::bench
