#pragma once
// A lock named by a text that ends with its holder, so that a holder killed
// mid-way leaves nothing held: on the embedded database a lock on one byte of
// the database's own file (the system drops it with the process), on a server
// a session advisory lock (the server drops it with the session). A name is
// held once per process, whatever its connections.
#include <QString>

namespace zeko::db {

class Database;

class TravaDoDono {
public:
    TravaDoDono(Database& db, const QString& nome);
    ~TravaDoDono();
    TravaDoDono(const TravaDoDono&) = delete;
    TravaDoDono& operator=(const TravaDoDono&) = delete;

    // Held by this object: no other holder lives.
    bool tomada() const { return tomada_; }
    // Whether a live holder can be told at all (a server without advisory
    // locks cannot): when not, tomada() is false and says nothing.
    bool conhecida() const { return conhecida_; }

private:
    Database& db_;
    QString nome_;
    QString chaveProcesso_; // the name in this process's set: per database
    qint64 chave_ = 0;
    int fd_ = -1; // the database's descriptor the lock lies on (never closed here)
    bool tomada_ = false, conhecida_ = false;
};

} // namespace zeko::db
