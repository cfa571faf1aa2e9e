#pragma once
// A fresh database for one test or scenario: the embedded file in the test's
// folder or, when the test runs on the test server (ZEKO_TESTE_NO_SERVIDOR=1,
// the ODBC connect string without DATABASE= in ZEKO_SERVIDOR_TESTE), a new
// database there. Either is copied from a model that holds the schema (and,
// when asked, the initial data), made once: the embedded model once per build
// of the test program, the server's once per server and schema.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QString>
#include <memory>
#include <vector>

namespace zeko::cenario {

bool testeNoServidor();

// The name of the server's model of the base and these steps: their version and a
// digest of their texts. A server kept across builds holds one model per schema,
// so a new or edited step never runs on an older model, and a build without it
// never meets a newer one.
QString ModeloServidor(const std::vector<db::SchemaStep>& passos = db::schemaSteps());

class BancoTeste {
public:
    enum class Conteudo {
        Esquema,
        DadosIniciais
    };
    // Creates the database; throws DbError when it cannot. DadosIniciais holds
    // what registers::CriaBancoInicial writes, as if it had run on it today.
    explicit BancoTeste(const QString& pasta, Conteudo conteudo = Conteudo::Esquema);
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    const QString& servidor() const { return servidor_; }
    const QString& conexao() const { return conexao_; }
    std::unique_ptr<db::Database> abre(int busyTimeoutMs) const;
    // The embedded file made anew with the schema as it stood at `versao` (the
    // base is 1) and opened as it is, not upgraded: an older database for the
    // next start to upgrade. Throws DbError on a server or for a version the
    // program does not have.
    std::unique_ptr<db::Database> refazNaVersao(int versao) const;

private:
    QString pasta_, servidor_, conexao_, nome_;
};

} // namespace zeko::cenario
