#pragma once
// The statements an embedded connection runs, watched for one that folds the
// case of a user id column (docs/ARCHITECTURE.md, "User ids"): UPPER, LOWER,
// UCASE, LCASE or INITCAP over a column named with MATRICULA, MATR or USUARIO,
// maybe inside RTRIM, LTRIM or TRIM. The statement's text as the database
// prepared it, however the program put it together.
#include "platform/db/Database.h"

#include <QStringList>
#include <functional>

namespace zeko::test {

class CaixaDeMatricula {
public:
    // Watches `db` until `para` or until the connection closes (it must not
    // outlive this object while watched); nothing on a server connection.
    explicit CaixaDeMatricula(db::Database& db);
    // Stops watching; the connection must still be open.
    void para();
    CaixaDeMatricula(const CaixaDeMatricula&) = delete;
    CaixaDeMatricula& operator=(const CaixaDeMatricula&) = delete;

    // `antes` hears each statement's text as it begins to run (before its
    // first read), on this connection's thread: a test holds the program there.
    void aoComecar(std::function<void(const QString&)> antes) { antes_ = std::move(antes); }

    // The statements seen that fold an id column's case, each once.
    const QStringList& achadas() const { return achadas_; }
    // Whether a statement does.
    static bool DobraMatricula(const QString& sql);

private:
    static int aoExecutar(unsigned tipo, void* contexto, void* sentenca, void*);
    void* handle_ = nullptr;
    QStringList achadas_;
    std::function<void(const QString&)> antes_;
};

} // namespace zeko::test
