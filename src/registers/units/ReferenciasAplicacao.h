#pragma once
// Where an application is used: the reference checks that refuse deleting an
// application or one of its unit rows, and the usage summary shown before an
// application is saved. Every count reads one table of the suite; a table the
// database's catalogue does not hold (a module never installed) counts zero,
// any other failure is raised to the caller.
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// The five module flags of a unit row as the window captured them: "S", "N",
// or empty while none was captured.
struct FlagsUsoAplicacao {
    QString pagar, receber, contabilidade, orcamento, ativo;
};

// Empty when the application may be deleted; otherwise the refusal's text.
QString RecusaExclusaoAplicacao(db::Database& db, const QString& aplicacao);

// "Existem n ..." lines for the modules whose flag is "N"; `hojeServidor` is the
// server's date ("DDMMYYYY") that splits past and future budgets.
QString ResumoUsoAplicacao(db::Database& db, const QString& aplicacao, const FlagsUsoAplicacao& flags,
                           const QString& hojeServidor);

// The rows of the company's unit that still name the application; the
// company-wide tables count only for the company's first unit.
int UsosUnidadeAplicacao(db::Database& db, const QString& empresa, const QString& unidade, const QString& aplicacao,
                         const QString& primeiraUnidade);

} // namespace zeko::registers
