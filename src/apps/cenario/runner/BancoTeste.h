#pragma once
// A fresh database for one test or scenario: the embedded file in the test's
// folder or, when the test runs on the test server (ZEKO_TESTE_NO_SERVIDOR=1,
// the ODBC connect string without DATABASE= in ZEKO_SERVIDOR_TESTE), a new
// database there, copied from a model that holds the schema.
#include "platform/db/Database.h"

#include <QString>
#include <memory>

namespace zeko::cenario {

bool testeNoServidor();

class BancoTeste {
public:
    // Creates the database; throws DbError when it cannot.
    explicit BancoTeste(const QString& pasta);
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    const QString& servidor() const { return servidor_; }
    const QString& conexao() const { return conexao_; }
    std::unique_ptr<db::Database> abre(int busyTimeoutMs) const;

private:
    QString pasta_, servidor_, conexao_, nome_;
};

} // namespace zeko::cenario
