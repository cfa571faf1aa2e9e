#pragma once
// The embedded database's prepared statements, kept per connection and keyed by
// their SQL text: a statement run again is only reset, bound and stepped, not
// parsed again. A statement is handed to one run at a time; a run of the same
// text while it is out (a nested read beside an open cursor) gets one of its own.
#include "platform/db/Fwd.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zeko::db::detail {

class CacheSentencas {
public:
    // Enough for every statement a window runs over and over; memory stays flat.
    static constexpr int Limite = 256;

    explicit CacheSentencas(sqlite3* h) : h_(h) {}
    ~CacheSentencas() { fecha(); }
    CacheSentencas(const CacheSentencas&) = delete;
    CacheSentencas& operator=(const CacheSentencas&) = delete;

    // The idle statement of that text, now out; nullptr when none.
    sqlite3_stmt* toma(const QString& sql);
    // A statement just prepared for that text, now out.
    void registra(const QString& sql, sqlite3_stmt* st);
    // Back from its run: reset, unbound and kept; finalized when it failed or
    // its text already has one.
    void devolve(const QString& sql, sqlite3_stmt* st, bool falhou);
    // Idle statements finalized (the schema changed).
    void esvazia();
    // Every statement finalized, out or not, before the connection closes.
    void fecha();
    bool fechado() const { return fechado_; }
    sqlite3* handle() const { return h_; }
    int ociosas() const;

private:
    struct Entrada {
        sqlite3_stmt* st = nullptr;
        bool fora = false;
        uint64_t uso = 0;
    };
    void descartaMaisAntiga();

    sqlite3* h_;
    QHash<QString, Entrada> entradas_;
    std::vector<sqlite3_stmt*> avulsas_; // out beside its text's kept one
    uint64_t relogio_ = 0;
    bool fechado_ = false;
};

// A statement out of the cache for one run: given back when it goes.
class Sentenca {
public:
    Sentenca() = default;
    Sentenca(std::shared_ptr<CacheSentencas> cache, const QString& sql, sqlite3_stmt* st)
        : cache_(std::move(cache)), sql_(sql), st_(st) {}
    Sentenca(Sentenca&& o) noexcept;
    Sentenca& operator=(Sentenca&& o) noexcept;
    ~Sentenca() { devolve(); }
    Sentenca(const Sentenca&) = delete;
    Sentenca& operator=(const Sentenca&) = delete;

    // nullptr once given back or after the database closed.
    sqlite3_stmt* get() const { return st_ && !cache_->fechado() ? st_ : nullptr; }
    // The database closed while it was out.
    bool perdida() const { return st_ && cache_->fechado(); }
    void falhou() { falhou_ = true; }
    void devolve();

private:
    std::shared_ptr<CacheSentencas> cache_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    bool falhou_ = false;
};

// The statement of that text with its values bound, as Database binds them.
// `duravel`: it outlives the call (its texts are copied).
Sentenca prepareEmbedded(Database& db, const QString& sql, const Params& params, bool duravel);
// Its next step, as Database steps its own: true on a row, false after the last;
// a failure is raised (the statement not kept), as is the database closed under it.
bool stepEmbedded(Database& db, Sentenca& st, const QString& sql);

} // namespace zeko::db::detail
