#include "platform/db/Database.h"
#include "platform/db/BibliotecaDriver.h"
#include "platform/db/EmbeddedStatement.h"
#include "platform/db/ObjetoFechado.h"
#include "platform/db/FalhaDisco.h"
#include "platform/db/OdbcBlockReader.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <dlfcn.h>

namespace zeko::db {

namespace detail {

// What the database layer's own pieces reach inside a Database.
struct AcessoBanco {
    static void marcaFalhaDisco(const Database& db) { db.falhaDisco_ = true; }
    static bool falhaDisco(const Database& db) { return db.falhaDisco_; }
    static bool contaFalhaDisco(const Database& db) { return db.falhaDisco_ && !db.falhaDiscoContada_.exchange(true); }
    static Sentenca prepara(Database& db, const QString& sql, const Params& params, bool duravel) {
        return db.prepara(sql, params, duravel);
    }
    static bool passo(Database& db, Sentenca& st, const QString& sql) { return db.passo(st, sql); }
};

} // namespace detail

namespace {

QAtomicInt connectionCounter;
const char* Source = "DAO.Database";

// A statement that fires a trigger keeps a journal of the pages it changes, so
// that its failure undoes it alone; every write of an entry line fires the
// header's mark of line writes. SQLite keeps that journal in memory up to 64 KiB,
// then in a temporary file for the rest of the transaction, where every later
// statement wrote its pages again: a bulk write of lines cost 1.6-2.4x its
// statements without the mark. Kept in memory whatever its size (a larger
// threshold failed its spill with SQLITE_FULL, SQLite 3.40): a journal holds each
// page a statement changes once, and no statement of the system changes many
// pages while firing a trigger (a batch's deletion of 20,000 lines, some
// megabytes). Process-wide, so set before SQLite starts: it refuses once
// started, and the bulk writes would then slow down unseen, so a refusal ends
// the program here.
[[maybe_unused]] const bool StatementJournalSet = [] {
    const int rc = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "SQLite recusou manter em memória o diário de instruções (código %d).\n", rc);
        std::abort();
    }
    return true;
}();

sqlite3* handleOf(const QSqlDatabase& db) {
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The schema's refusing triggers raise this text; SQLite reports every
// trigger's refusal with one code, so the text tells theirs apart.
const char* const TriggerRefusal = "FOREIGN KEY constraint failed";

long mapEmbedded(int code, const QString& text) {
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return ErrDuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrReferential;
    case SQLITE_CONSTRAINT_TRIGGER:
        return text == QLatin1String(TriggerRefusal) ? ErrReferential : ErrOdbcCallFailed;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_RECOVERY:
    case SQLITE_LOCKED_SHAREDCACHE:
        return ErrRecordLocked;
    default:
        return ErrOdbcCallFailed;
    }
}

// The SQLSTATE of the failure (the standard's five characters, which every
// ODBC driver passes on, PostgreSQL's own included), read from the handle that
// failed; empty when there is none.
QString odbcState(const QVariant& handle, bool statement) {
    using GetDiagRec = short (*)(short, void*, short, unsigned char*, int*, unsigned char*, short, short*);
    static const GetDiagRec getDiagRec = [] {
        QLibrary odbc("odbc", 2);
        return reinterpret_cast<GetDiagRec>(odbc.resolve("SQLGetDiagRec"));
    }();
    if (!getDiagRec || !handle.isValid() || handle.metaType().sizeOf() != sizeof(void*)) return {};
    void* h = *static_cast<void* const*>(handle.constData());
    if (!h) return {};
    unsigned char state[6] = {};
    int native = 0;
    short length = 0;
    const short SqlHandleDbc = 2, SqlHandleStmt = 3;
    const short r = getDiagRec(statement ? SqlHandleStmt : SqlHandleDbc, h, 1, state, &native, nullptr, 0, &length);
    // SQL_SUCCESS or SQL_SUCCESS_WITH_INFO: the message was not asked for.
    if (r != 0 && r != 1) return {};
    return QString::fromLatin1(reinterpret_cast<const char*>(state), 5);
}

// By SQLSTATE: the server's own classes, the same on every ODBC driver that
// passes them (PostgreSQL's driver passes no number of the server's own).
long mapState(const QString& state) {
    static const QHash<QString, long> known = {
        {"23505", ErrDuplicateKey}, // unique violation
        {"23503", ErrReferential},  // foreign key violation, and the schema's refusing triggers
        {"40P01", ErrRecordLocked}, // deadlock
        {"55P03", ErrRecordLocked}, // lock not available (lock time-out)
        {"40001", ErrRecordLocked}, // serialization failure
        {"HYT00", ErrRecordLocked}, // time-out expired
    };
    return known.value(state, ErrOdbcCallFailed);
}

// Whether the driver holds the connection for dead (SQL_ATTR_CONNECTION_DEAD):
// a failure the server could not even word (its socket closed mid-statement)
// comes without a state of class 08.
bool connectionDead(const QVariant& handle) {
    using GetConnectAttr = short (*)(void*, int, void*, int, int*);
    static const GetConnectAttr getConnectAttr = [] {
        QLibrary odbc("odbc", 2);
        return reinterpret_cast<GetConnectAttr>(odbc.resolve("SQLGetConnectAttrW"));
    }();
    if (!getConnectAttr || !handle.isValid() || handle.metaType().sizeOf() != sizeof(void*)) return false;
    void* h = *static_cast<void* const*>(handle.constData());
    if (!h) return false;
    const int SqlAttrConnectionDead = 1209;
    unsigned int morta = 0;
    int tamanho = 0;
    const short r = getConnectAttr(h, SqlAttrConnectionDead, &morta, sizeof(morta), &tamanho);
    return (r == 0 || r == 1) && morta == 1;
}

// The connection itself broke: class 08 (connection exception) and the
// server's shutdown of the session (57P01-57P03).
bool connectionBroken(const QString& state) {
    return state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

// Other servers' drivers: their native numbers.
long mapOdbc(const QString& state, const QString& native, const QString& text) {
    if (const long n = mapState(state); n != ErrOdbcCallFailed) return n;
    static const QHash<QString, long> known = {
        {"2627", ErrDuplicateKey},
        {"2601", ErrDuplicateKey},
        {"547", ErrReferential},
        {"1222", ErrRecordLocked},
        {"1", ErrDuplicateKey},
        {"2292", ErrReferential},
        {"54", ErrRecordLocked},
    };
    const QString n = native.trimmed();
    if (known.contains(n)) return known.value(n);
    if (text.contains("ORA-00001")) return ErrDuplicateKey;
    if (text.contains("ORA-02292")) return ErrReferential;
    return ErrOdbcCallFailed;
}

// PostgreSQL's driver wraps the server's message ("ERROR: <message>;\nError
// while executing the query"): the message alone, as the embedded database gives its own.
QString serverMessage(QString text) {
    static const QRegularExpression severity(R"(^(ERROR|FATAL|PANIC):\s+)");
    static const QRegularExpression driverTail(R"(;\s*Error while [^;]*\s*$)");
    text.remove(severity);
    text.remove(driverTail);
    return text.trimmed();
}

// A server's failure as a DbError, by its SQLSTATE (the embedded database's
// go by SQLite's code: failEmbeddedCode).
[[noreturn]] void throwFailure(const QSqlError& e, const QString& sql, bool postgres, const QString& state) {
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (postgres) text = serverMessage(text);
    const long number = postgres ? mapState(state) : mapOdbc(state, e.nativeErrorCode(), text);
    throw DbError(number, text, Source, sql);
}

// The SQLSTATE of a server statement that failed.
QString statementState(const QSqlQuery& q) { return odbcState(q.result()->handle(), true); }

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// Oracle writes SYSDATE without parentheses; the embedded database and the
// compatibility functions of PostgreSQL need a call.
QString translateSysdate(const QString& sql) {
    if (!sql.contains("SYSDATE", Qt::CaseInsensitive)) return sql;
    QString out;
    out.reserve(sql.size() + 8);
    bool inString = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'') inString = !inString;
        if (!inString && (i == 0 || !isWordChar(sql[i - 1])) &&
            sql.mid(i, 7).compare("SYSDATE", Qt::CaseInsensitive) == 0 &&
            (i + 7 >= sql.size() || !isWordChar(sql[i + 7]))) {
            int j = i + 7;
            while (j < sql.size() && sql[j].isSpace()) ++j;
            out += sql.mid(i, 7);
            if (j >= sql.size() || sql[j] != '(') out += "()";
            i += 6;
            continue;
        }
        out += c;
    }
    return out;
}

// A subquery in FROM without a name: PostgreSQL (before 16) wants one.
QString nameSubqueries(const QString& sql) {
    if (!sql.contains("FROM", Qt::CaseInsensitive)) return sql;
    static const QStringList notAName = {"WHERE", "GROUP", "ORDER", "UNION", "HAVING", "INNER", "LEFT", "RIGHT",
                                         "JOIN", "CROSS", "FULL", "ON", "MINUS", "INTERSECT", "EXCEPT", "LIMIT",
                                         "FOR", "WINDOW", "OFFSET", "FETCH", ""};
    QString out;
    out.reserve(sql.size() + 16);
    std::vector<bool> fromParen; // per open parenthesis: does it follow FROM or ","  in a FROM list
    bool inString = false;
    int named = 0;
    QString lastWord, wordBefore;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        out += c;
        if (c == '\'') {
            inString = !inString;
            continue;
        }
        if (inString) continue;
        if (isWordChar(c)) {
            if (i == 0 || !isWordChar(sql[i - 1])) {
                if (!lastWord.isEmpty()) wordBefore = lastWord;
                lastWord.clear();
            }
            lastWord += c;
            continue;
        }
        if (c == '(') {
            // "IS [NOT] DISTINCT FROM (...)" compares with an expression: no table to name.
            fromParen.push_back(lastWord.compare("FROM", Qt::CaseInsensitive) == 0 &&
                                wordBefore.compare("DISTINCT", Qt::CaseInsensitive) != 0);
        } else if (c == ')') {
            const bool wasFrom = !fromParen.empty() && fromParen.back();
            if (!fromParen.empty()) fromParen.pop_back();
            if (wasFrom) {
                qsizetype j = i + 1;
                while (j < sql.size() && sql[j].isSpace()) ++j;
                qsizetype k = j;
                while (k < sql.size() && isWordChar(sql[k])) ++k;
                if (notAName.contains(sql.mid(j, k - j).toUpper())) out += QString(" ZK_SUB%1").arg(++named);
            }
        }
        // Only blanks may stand between the two words ("DISTINCT COUNT(*) FROM (" opens a table).
        if (!c.isSpace()) lastWord.clear(), wordBefore.clear();
    }
    return out;
}

// What the server gives back, as the embedded database gives it: a fixed-width
// text without the blanks that fill it, a decimal as a whole number when it is
// one and otherwise as a double where that holds every digit.
enum class ServerType {
    Other,
    FixedText,
    Decimal
};

ServerType serverType(int odbcType) {
    switch (odbcType) {
    case 1:  // SQL_CHAR
    case -8: // SQL_WCHAR
        return ServerType::FixedText;
    case 2: // SQL_NUMERIC
    case 3: // SQL_DECIMAL
        return ServerType::Decimal;
    default:
        return ServerType::Other;
    }
}

QVariant asEmbedded(const QVariant& v, ServerType type) {
    if (type == ServerType::Other || v.isNull() || v.typeId() != QMetaType::QString) return v;
    QString t = v.toString();
    if (type == ServerType::FixedText) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == ' ') --n;
        return n == t.size() ? v : QVariant(t.left(n));
    }
    return serverDecimal(t);
}

// The pieces of a list split at its top-level commas (outside parentheses and
// quotes); `fim`: where the list ends (its closing parenthesis, or the end).
QStringList splitTopLevel(const QString& sql, qsizetype inicio, qsizetype* fim) {
    QStringList partes;
    int nivel = 0;
    bool texto = false;
    qsizetype de = inicio, i = inicio;
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'') texto = !texto;
        if (texto) continue;
        if (c == '(') ++nivel;
        else if (c == ')' && nivel-- == 0) break;
        else if (c == ',' && nivel == 0) {
            partes << sql.mid(de, i - de);
            de = i + 1;
        }
    }
    partes << sql.mid(de, i - de);
    if (fim) *fim = i;
    return partes;
}

int placeholders(const QString& texto) {
    int n = 0;
    bool aspas = false;
    for (QChar c : texto) {
        if (c == '\'') aspas = !aspas;
        else if (c == '?' && !aspas) ++n;
    }
    return n;
}

// Where the word FROM of a select list starts, outside parentheses and quotes
// (the list's end); the text's size when it has none ("SELECT ?, ?").
qsizetype topLevelFrom(const QString& sql, qsizetype inicio) {
    const auto letra = [&sql](qsizetype i) {
        return i >= 0 && i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == '_');
    };
    int nivel = 0;
    bool texto = false;
    for (qsizetype i = inicio; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'') texto = !texto;
        if (texto) continue;
        if (c == '(') ++nivel;
        else if (c == ')') --nivel;
        else if (nivel == 0 && !letra(i - 1) && !letra(i + 4) &&
                 QStringView(sql).mid(i, 4).compare(u"FROM", Qt::CaseInsensitive) == 0)
            return i;
    }
    return sql.size();
}

// The column each "?" of one written item goes to: every "?" of a value or an
// expression written to the column (a computed value is rounded by the column
// as a plain one is), none of a subquery's (those only choose rows).
void itemColumns(const QString& item, const QString& coluna, QStringList& colunas) {
    static const QRegularExpression subconsulta(R"(\bSELECT\b)", QRegularExpression::CaseInsensitiveOption);
    const bool escrito = !subconsulta.match(item).hasMatch();
    for (int k = placeholders(item); k > 0; --k) colunas << (escrito ? coluna : QString());
}

// The table and, per "?" of the statement in order, the column its value is
// written to ("INSERT INTO T (cols) VALUES (...)", "INSERT INTO T (cols)
// SELECT ... FROM ...", "UPDATE T SET c = ... WHERE ..."); empty where the
// value is not written to a column.
std::pair<QString, QStringList> boundColumns(const QString& sql) {
    static const QRegularExpression insere(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression valores(R"(^\s*VALUES\s*\()", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression seleciona(R"(^\s*SELECT\s+(?:DISTINCT\s+|ALL\s+)?)",
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression atualiza(R"(^\s*UPDATE\s+(\w+)\s+SET\s+)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression onde(R"(\sWHERE\s)", QRegularExpression::CaseInsensitiveOption);
    QStringList colunas;
    if (const auto m = insere.match(sql); m.hasMatch()) {
        qsizetype fim = 0;
        const QStringList nomes = splitTopLevel(sql, m.capturedEnd(), &fim);
        QStringList itens;
        if (const auto v = valores.match(sql.mid(fim + 1)); v.hasMatch()) {
            itens = splitTopLevel(sql, fim + 1 + v.capturedEnd(), nullptr);
        } else if (const auto s = seleciona.match(sql.mid(fim + 1)); s.hasMatch()) {
            const qsizetype de = fim + 1 + s.capturedEnd();
            itens = splitTopLevel(sql.left(topLevelFrom(sql, de)), de, nullptr);
        } else {
            return {};
        }
        for (qsizetype i = 0; i < itens.size(); ++i)
            itemColumns(itens[i], i < nomes.size() ? nomes[i].trimmed() : QString(), colunas);
        return {m.captured(1), colunas};
    }
    if (const auto m = atualiza.match(sql); m.hasMatch()) {
        QString lista = sql.mid(m.capturedEnd());
        if (const auto w = onde.match(lista); w.hasMatch()) lista.truncate(w.capturedStart());
        for (const QString& item : splitTopLevel(lista, 0, nullptr))
            itemColumns(item.section('=', 1), item.section('=', 0, 0).trimmed(), colunas);
        return {m.captured(1), colunas};
    }
    return {};
}

// An amount with more decimals than its column keeps is refused on either
// database: the server would round it, the embedded database keep it as it is.
void refuseAmountsPastTheirScale(const QString& sql, const Params& params) {
    bool fracao = false;
    for (const Param& p : params) fracao = fracao || (p.isMoney() && p.money().units() % 100 != 0);
    if (!fracao) return;
    const auto [tabela, colunas] = boundColumns(sql);
    for (qsizetype i = 0; i < colunas.size() && i < qsizetype(params.size()); ++i) {
        const Param& p = params[size_t(i)];
        if (!p.isMoney() || colunas[i].isEmpty()) continue;
        const int escala = columnScale(tabela, colunas[i]);
        if (escala < 0 || escala >= 4) continue;
        int64_t passo = 1;
        for (int k = escala; k < 4; ++k) passo *= 10;
        if (p.money().units() % passo != 0)
            throw DbError(ErrOdbcCallFailed,
                          QString::fromUtf8("O valor %1 tem mais casas decimais do que a coluna %2 admite (%3): "
                                            "não é gravado arredondado.")
                              .arg(p.money().toPlain(4), colunas[i])
                              .arg(escala),
                          Source, sql);
    }
}

// The embedded database's disk faults, in the system's words and naming the
// file (or its folder); none for any other code.
std::optional<std::pair<long, QString>> diskFaultOf(int code, int systemErrno, const QString& file) {
    const QString arquivo = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    const QString encerra = QString::fromUtf8(" O programa será encerrado.");
    const QString nadaPerdido =
        QString::fromUtf8(" O que já estava gravado não se perdeu; a operação em curso não foi gravada.");
    // SQLite writes its log and shared-memory files beside the database.
    const bool pastaSoLeitura = access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0;
    auto pasta = [&] {
        return std::make_pair(long(ErrReadOnly),
                              QString::fromUtf8("A pasta do banco de dados está somente para leitura: %1. O sistema "
                                                "grava nela, ao lado do banco, os arquivos %2-wal e %2-shm: peça ao "
                                                "administrador permissão de gravação na pasta.")
                                      .arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName()) +
                                  encerra);
    };
    auto cheio = [&] {
        return std::make_pair(long(ErrDiskFull), QString::fromUtf8("O disco está cheio: o banco de dados %1 não pôde "
                                                                   "ser gravado.")
                                                         .arg(arquivo) +
                                                     nadaPerdido +
                                                     QString::fromUtf8(" Libere espaço no disco antes de usar o "
                                                                       "sistema de novo.") +
                                                     encerra);
    };
    switch (code & 0xff) {
    case SQLITE_FULL:
        return cheio();
    case SQLITE_READONLY:
        if (code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_DIRECTORY || pastaSoLeitura) return pasta();
        return std::make_pair(long(ErrReadOnly),
                              QString::fromUtf8("O arquivo do banco de dados está somente para leitura: %1. Nada foi "
                                                "gravado nele: peça ao administrador permissão de gravação no arquivo.")
                                      .arg(arquivo) +
                                  encerra);
    case SQLITE_CANTOPEN:
        if (pastaSoLeitura) return pasta();
        break;
    case SQLITE_IOERR:
        if (systemErrno == ENOSPC) return cheio();
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return std::make_pair(long(ErrCorrupted),
                              QString::fromUtf8("O arquivo do banco de dados está danificado: %1. Nada mais foi "
                                                "gravado nele: restaure a última cópia de segurança antes de usar o "
                                                "sistema de novo.")
                                      .arg(arquivo) +
                                  encerra);
    default:
        return std::nullopt;
    }
    // Any other failure of the disk: its reason as the system gives it.
    return std::make_pair(long(ErrDiskIo),
                          QString::fromUtf8("O disco não completou uma leitura ou gravação do banco de dados %1 (%2).")
                                  .arg(arquivo, systemErrno ? QString::fromLocal8Bit(strerror(systemErrno))
                                                            : QString::fromUtf8("erro de E/S")) +
                              nadaPerdido + encerra);
}

// The failure of SQLite code `code` (its extended code) on the embedded
// database: a disk fault in the system's words, naming the file; anything else
// by its number with SQLite's text.
[[noreturn]] void failEmbeddedCode(const Database& db, int code, const QString& text, const QString& sql) {
    auto* h = static_cast<sqlite3*>(db.sqliteHandle());
    const char* arquivo = h ? sqlite3_db_filename(h, "main") : nullptr;
    if (const auto falha = diskFaultOf(code, h ? sqlite3_system_errno(h) : 0, QString::fromUtf8(arquivo ? arquivo : ""))) {
        detail::AcessoBanco::marcaFalhaDisco(db);
        throw DbError(falha->first, falha->second, Source, sql);
    }
    throw DbError(mapEmbedded(code, text), text, Source, sql);
}

DbError notOurs(const QString& file) {
    return DbError(ErrOpenFailed,
                   QString::fromUtf8("O arquivo não é um banco de dados do sistema: ") + QDir::toNativeSeparators(file),
                   Source);
}

// Looks for the one-row table DUAL, created first by the schema: SQLITE_ROW
// when there, SQLITE_DONE when not, or the read's failure (SQLITE_NOTADB for a
// file that is no SQLite database).
int readBaseTable(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    int r = sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'DUAL'", -1, &st,
                               nullptr);
    if (r == SQLITE_OK) r = sqlite3_step(st);
    sqlite3_finalize(st);
    return r;
}

} // namespace

QString connectionFailure(const QString& driverText) {
    const QString t = driverText.simplified();
    auto any = [&t](std::initializer_list<const char*> parts) {
        for (const char* p : parts)
            if (t.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
        return false;
    };
    QString what;
    if (any({"Data source name not found", "Can't open lib", "IM002", "IM003"}))
        what = QString::fromUtf8("A string de conexão não indica um driver ODBC instalado nem uma fonte de dados "
                                 "conhecida (DRIVER= ou DSN=).");
    else if (any({"password authentication failed", "authentication failed", "no password supplied",
                  "no pg_hba.conf entry", "Login failed", "ORA-01017"}) ||
             QRegularExpression(R"(role "[^"]*" does not exist)").match(t).hasMatch())
        what = QString::fromUtf8("O servidor de banco de dados recusou o usuário ou a senha da string de conexão "
                                 "(UID=, PWD=).");
    else if (QRegularExpression(R"(database "[^"]*" does not exist)").match(t).hasMatch())
        what = QString::fromUtf8("O banco de dados indicado na string de conexão não existe no servidor (DATABASE=).");
    else if (any({"Connection refused", "could not connect", "timeout expired", "could not translate host name",
                  "No route to host", "Network is unreachable", "server closed the connection"}))
        what = QString::fromUtf8("O servidor de banco de dados não respondeu: verifique se ele está no ar e o "
                                 "endereço e a porta da string de conexão (SERVER=, PORT=).");
    else
        what = QString::fromUtf8("Não foi possível abrir o banco de dados.");
    return what + QString::fromUtf8(" Resposta do driver: ") + t;
}

QString connectionLostMessage(const QString& driverText) {
    return QString::fromUtf8("A conexão com o servidor de banco de dados foi perdida (o servidor parou ou a rede "
                             "caiu). O programa será encerrado; o que não foi gravado deverá ser digitado de novo "
                             "depois que o servidor estiver no ar. Resposta do driver: ") +
           driverText.simplified();
}

QString connectStringValue(const QString& connectString, const QString& key) {
    const QString prefix = key.toUpper() + "=";
    for (const QString& part : connectString.split(';')) {
        const QString p = part.trimmed();
        if (p.toUpper().startsWith(prefix)) return p.mid(prefix.size()).trimmed();
    }
    return {};
}

QString odbcSettingsWithoutLogs(const QString& settings) {
    QStringList lines = settings.split('\n');
    for (QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        if (key.compare(QLatin1String("CommLog"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Debug"), Qt::CaseInsensitive) == 0)
            line = line.left(eq + 1) + (line.endsWith('\r') ? "0\r" : "0");
    }
    return lines.join('\n');
}

bool writeOwnerOnlyFile(const QString& file, const QByteArray& content) {
    // Writing the same again would cost every start two waits for the disk.
    struct stat atual {};
    QFile antes(file);
    if (lstat(QFile::encodeName(file).constData(), &atual) == 0 && S_ISREG(atual.st_mode) &&
        atual.st_uid == getuid() && (atual.st_mode & 077) == 0 && atual.st_size == content.size() &&
        antes.open(QIODevice::ReadOnly) && antes.readAll() == content)
        return true;
    try {
        sys::ArquivoInteiro::Grava(file, content);
        return true;
    } catch (const sys::ErroGravacao&) {
        return false;
    }
}

namespace {

// The driver takes its global log switches from the system's driver settings
// (Debian's turn the communication log on) and applies them while no
// connection is open, whatever the connect string says: each run would leave
// a log file in /tmp. The driver manager is pointed once, before the first
// connection, at a private copy of the system's settings with the logs off.
// A user who points it elsewhere himself (ODBCSYSINI, ODBCINSTINI) is left alone.
void privateDriverSettings() {
    static const bool done = [] {
        if (qEnvironmentVariableIsSet("ODBCSYSINI") || qEnvironmentVariableIsSet("ODBCINSTINI")) return true;
        QFile drivers("/etc/odbcinst.ini");
        if (!drivers.open(QIODevice::ReadOnly)) return true;
        const QString original = QString::fromUtf8(drivers.readAll());
        const QString quiet = odbcSettingsWithoutLogs(original);
        if (quiet == original) return true;
        // A folder of this user's only: one found of another owner is not used.
        const QString dir = QDir::temp().filePath(QString("zeko-odbc-%1").arg(getuid()));
        mkdir(QFile::encodeName(dir).constData(), 0700);
        struct stat st {};
        if (lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
            (st.st_mode & 077) != 0)
            return true;
        auto write = [&dir](const char* name, const QByteArray& content) {
            return writeOwnerOnlyFile(QDir(dir).filePath(name), content);
        };
        QFile sources("/etc/odbc.ini");
        const QByteArray dataSources = sources.open(QIODevice::ReadOnly) ? sources.readAll() : QByteArray();
        if (write("odbcinst.ini", quiet.toUtf8()) && write("odbc.ini", dataSources))
            qputenv("ODBCSYSINI", QFile::encodeName(dir));
        return true;
    }();
    (void)done;
}

} // namespace

namespace {

// The value of `key` (any case) in section `section` of an ini text; empty when absent.
QString iniValue(const QString& text, const QString& section, const QString& key) {
    bool inside = false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            inside = line.endsWith(']') && line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inside && eq > 0 && !line.startsWith(';') && !line.startsWith('#') &&
            line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace

QString odbcDriverLibrary(const QString& connectString, const QString& odbcinst, const QString& odbc) {
    QString driver = connectStringValue(connectString, "DRIVER");
    if (driver.isEmpty()) {
        const QString dsn = connectStringValue(connectString, "DSN");
        if (dsn.isEmpty()) return {};
        driver = iniValue(odbc, dsn, "Driver");
    }
    if (driver.startsWith('{') && driver.endsWith('}')) driver = driver.mid(1, driver.size() - 2).trimmed();
    if (driver.isEmpty() || driver.contains('/')) return driver;
    for (const char* key : {"Driver64", "Driver"})
        if (const QString lib = iniValue(odbcinst, driver, key); !lib.isEmpty()) return lib;
    return {};
}

namespace {

// The server's driver (psqlODBC, with libpq and its TLS, Kerberos and LDAP
// libraries) loaded before the driver manager loads it, each library bound
// first to its own dependencies: loaded plainly, every symbol of those
// libraries was looked up through the sixty libraries the program already
// holds, which made the open cost a sixth more than it needs. The driver
// manager then finds the driver loaded and uses it as it is. Where the
// library is not found the driver manager loads it as ever. A sanitizer's
// runtime must see every library's calls, so its build loads them plainly.
void driverLoadedApart(const QString& connectString) {
#if defined(__SANITIZE_ADDRESS__)
    (void)connectString;
#else
    static QStringList loaded;
    auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QByteArray sysini = qgetenv("ODBCSYSINI");
    const QString dir = sysini.isEmpty() ? QStringLiteral("/etc") : QFile::decodeName(sysini);
    const QByteArray instini = qgetenv("ODBCINSTINI");
    const QString odbcinst =
        instini.isEmpty() ? QDir(dir).filePath("odbcinst.ini") : QDir(dir).filePath(QFile::decodeName(instini));
    QString lib = odbcDriverLibrary(connectString, read(odbcinst),
                                    read(QDir::home().filePath(".odbc.ini")) + '\n' + read(QDir(dir).filePath("odbc.ini")));
    if (lib.isEmpty() || loaded.contains(lib)) return;
    loaded.append(lib);
    const int flags = RTLD_LAZY | RTLD_LOCAL | RTLD_DEEPBIND;
    if (dlopen(QFile::encodeName(lib).constData(), flags) || lib.contains('/')) return;
    // A bare name is the driver manager's to find: it looks in the "odbc" folder beside its
    // own library (which Qt's driver loads next in any case).
    Dl_info onde{};
    void* gerenciador = dlopen("libodbc.so.2", flags);
    void* simbolo = gerenciador ? dlsym(gerenciador, "SQLAllocHandle") : nullptr;
    if (simbolo && dladdr(simbolo, &onde) && onde.dli_fname)
        dlopen(QFile::encodeName(QFileInfo(QFile::decodeName(onde.dli_fname)).dir().filePath("odbc/" + lib)).constData(),
               flags);
#endif
}

} // namespace

QString odbcConnectString(const QString& connectString) {
    QString s = connectString.trimmed();
    for (const char* key : {"CommLog", "Debug"}) {
        bool named = false;
        for (const QString& part : s.split(';'))
            named = named || part.trimmed().section('=', 0, 0).trimmed().compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
        if (named) continue;
        if (!s.isEmpty() && !s.endsWith(';')) s += ';';
        s += QLatin1String(key) + QLatin1String("=0;");
    }
    return s;
}

std::unique_ptr<Database> Database::open(const QString& serverKind, const QString& connectString,
                                         const QString& programDir, OpenOptions options) {
    std::unique_ptr<Database> d(new Database);
    d->serverKind_ = serverKind;
    d->embedded_ = isEmbedded(serverKind);
    d->connectionName_ = QString("zeko-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    if (d->embedded_) {
        QString file = connectStringValue(connectString, "DATABASE");
        if (file.isEmpty())
            throw DbError(ErrOpenFailed, "A string de conexão não indica o banco de dados (DATABASE=).", Source);
        if (QFileInfo(file).isRelative()) file = QDir(programDir).filePath(file);
        if (!QFileInfo::exists(file))
            throw DbError(ErrOpenFailed, "Banco de dados não encontrado: " + file, Source);
        // SQLite takes an empty file for an empty database and would write to it.
        if (!options.creating && QFileInfo(file).size() == 0) throw notOurs(file);
        // Named before SQLite opens it; close() takes the name back. Never
        // opened unguarded: anything else in the process could drop its locks
        // or replace it.
        if (const QString falha = sys::RegistraBancoAberto(file); !falha.isEmpty())
            throw DbError(ErrOpenFailed,
                          QString::fromUtf8("O banco de dados %1 não foi aberto: a proteção dos seus arquivos não "
                                            "pôde ser instalada (%2).")
                              .arg(QDir::toNativeSeparators(file), falha),
                          Source);
        d->db_ = QSqlDatabase::addDatabase("QSQLITE", d->connectionName_);
        d->db_.setDatabaseName(file);
        d->db_.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs));
    } else {
        privateDriverSettings();
        driverLoadedApart(connectString);
        d->db_ = QSqlDatabase::addDatabase("QODBC", d->connectionName_);
        d->db_.setDatabaseName(odbcConnectString(connectString));
    }
    if (!d->db_.open()) {
        const QSqlError e = d->db_.lastError();
        if (d->embedded_) throw DbError(ErrOpenFailed, "Não foi possível abrir o banco de dados: " + e.text(), Source);
        throw DbError(ErrOpenFailed, connectionFailure(e.databaseText().isEmpty() ? e.text() : e.databaseText()),
                      Source);
    }
    if (d->embedded_) {
        sqlite3* h = handleOf(d->db_);
        if (!h) throw DbError(ErrOpenFailed, "Driver SQLite sem acesso ao banco.", Source);
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, options.busyTimeoutMs);
        d->sentencas_ = std::make_shared<detail::CacheSentencas>(h);
        const QString name = d->db_.databaseName();
        // SQLite opens a file it may not write for reading alone: every write
        // would fail later, so the start refuses it now.
        if (sqlite3_db_readonly(h, "main") == 1) {
            d->close();
            const auto falha = diskFaultOf(SQLITE_READONLY, 0, name);
            throw DbError(falha->first, falha->second, Source);
        }
        // A file of something else is left as it is: nothing is written before
        // the file shows the table every database of this system has.
        if (const int r = options.creating ? SQLITE_ROW : readBaseTable(h); r != SQLITE_ROW) {
            const auto falha = r == SQLITE_DONE || r == SQLITE_NOTADB ? std::nullopt
                                                                      : diskFaultOf(r, sqlite3_system_errno(h), name);
            d->close();
            if (!falha) throw notOurs(name);
            throw DbError(falha->first, falha->second, Source);
        }
        registerSqliteFunctions(h);
        // Every commit reaches the disk before it is reported: a batch the user
        // saw effectuated survives a power failure too.
        d->execute("PRAGMA synchronous = FULL");
        // An older file gets the schema's later steps before anything else is
        // written to it; a refused upgrade leaves it as it was.
        if (!options.creating) upgradeSchemaWhenOlder(*d);
        d->execute("PRAGMA foreign_keys = ON");
        // Readers never wait for a writer, and a killed program leaves a log
        // that the next open replays whole or not at all.
        d->snapshot("PRAGMA journal_mode = WAL");
    } else {
        d->prepareServer(options);
        if (!options.creating) upgradeSchemaWhenOlder(*d);
    }
    return d;
}

// PostgreSQL speaks the Oracle dialect through its compatibility extension,
// whose schema comes before the built-in one (DATE holds date and time, TO_DATE
// takes Oracle's formats). A write waits for a row another station holds as long
// as on the embedded database.
void Database::prepareServer(const OpenOptions& options) {
    postgres_ = db_.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    if (!postgres_) return;
    // One exchange: whether orafce is there, and the session's settings.
    const Recordset rs = snapshot(QString("SELECT (SELECT 1 FROM pg_catalog.pg_extension WHERE extname = 'orafce'), "
                                          "pg_catalog.set_config('search_path', '\"$user\", public, oracle, pg_catalog', "
                                          "false), pg_catalog.set_config('lock_timeout', '%1', false)")
                                      .arg(options.busyTimeoutMs));
    if (rs.eof() || rs.field(0).isNull()) {
        close();
        throw DbError(ErrOpenFailed,
                      QString::fromUtf8("O servidor de banco de dados não tem a extensão de compatibilidade orafce "
                                        "neste banco: o administrador deve criá-la (CREATE EXTENSION orafce)."),
                      Source);
    }
}

Database::~Database() { close(); }

void Database::close() {
    falhaDisco_ = false;
    falhaDiscoContada_ = false;
    // SQLite closes no connection that still has statements.
    if (sentencas_) sentencas_->fecha();
    if (connectionName_.isEmpty()) return;
    // Named when its files were guarded, just before SQLite opened it.
    const QString guardado = embedded_ ? db_.databaseName() : QString();
    if (db_.isOpen()) {
        if (depth_ > 0) {
            if (embedded_) QSqlQuery(db_).exec("ROLLBACK");
            else db_.rollback();
            depth_ = 0;
        }
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    // Only once SQLite has closed it (and rolled back what was left open):
    // until then its files are still SQLite's.
    if (!guardado.isEmpty()) sys::RetiraBancoAberto(guardado);
}

void* Database::sqliteHandle() const { return embedded_ ? handleOf(db_) : nullptr; }

// A value as the embedded database stores it.
static QVariant embeddedValue(const Param& p) {
    if (p.isMoney()) {
        const Money m = p.money();
        // A whole amount is an integer; any other is the double nearest its
        // decimal, which stands for that decimal alone while it has at most 15
        // significant digits (read back by decimalText). A wider one would be
        // stored as another number: refused.
        if (m.units() % Money::Scale == 0) return qint64(m.units() / Money::Scale);
        if (significantDigits(m) > MaxExactDigits)
            throw DbError(ErrOdbcCallFailed,
                          QString::fromUtf8("O valor %1 tem mais de %2 algarismos e não pode ser gravado exato.")
                              .arg(m.toPlain(4))
                              .arg(MaxExactDigits),
                          Source);
        return m.toPlain(4).toDouble();
    }
    const QVariant& v = p.value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd") + " 00:00:00";
    return v;
}

// Whether Qt's driver would bind the value as NULL: a null text, bytes, date or time too.
static bool nuloAoLigar(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    default:
        return false;
    }
}

// Binds one value straight into the statement, each type as Qt's driver binds
// it; a text of the caller's is copied only when the statement outlives the call.
static int ligaValor(sqlite3_stmt* st, int i, const QVariant& v, bool duravel) {
    if (nuloAoLigar(v)) return sqlite3_bind_null(st, i);
    const auto texto = [&](const QString& t, bool copia) {
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)),
                                   copia ? SQLITE_TRANSIENT : SQLITE_STATIC);
    };
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), duravel ? SQLITE_TRANSIENT : SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime:
        return texto(v.toDateTime().toString(Qt::ISODateWithMs), true);
    case QMetaType::QTime:
        return texto(v.toTime().toString(u"hh:mm:ss.zzz"), true);
    case QMetaType::QString:
        return texto(*static_cast<const QString*>(v.constData()), duravel);
    default:
        return texto(v.toString(), true);
    }
}

// A column of the current row as Qt's driver reads it.
static QVariant valorEmbutido(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, c);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                       sqlite3_column_bytes16(st, c) / qsizetype(sizeof(QChar)));
    }
}

static QStringList nomesEmbutidos(sqlite3_stmt* st) {
    QStringList nomes;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        nomes << QString::fromUtf8(sqlite3_column_name(st, i)).remove(QLatin1Char('"'));
    return nomes;
}

// A statement that writes the schema: the kept statements are prepared again.
static bool mudaEsquema(const QString& sql) {
    const QStringView t = QStringView(sql).trimmed();
    for (const char* w : {"CREATE", "DROP", "ALTER"})
        if (t.startsWith(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

detail::Sentenca Database::prepara(const QString& sql, const Params& params, bool duravel) {
    if (!db_.isOpen() || !sentencas_ || sentencas_->fechado())
        throw objetoFechado(sql);
    refuseAmountsPastTheirScale(sql, params);
    sqlite3* h = sentencas_->handle();
    sqlite3_stmt* st = sentencas_->toma(sql);
    if (!st) {
        const QByteArray texto = translateSysdate(sql).toUtf8();
        const char* resto = nullptr;
        if (const int r = sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, &resto); r != SQLITE_OK)
            failEmbeddedCode(*this, r, QString::fromUtf8(sqlite3_errmsg(h)), sql);
        if (resto && !QByteArrayView(resto).trimmed().isEmpty()) {
            sqlite3_finalize(st);
            failEmbeddedCode(*this, SQLITE_MISUSE, QString::fromUtf8(sqlite3_errmsg(h)), sql);
        }
        // A blank text or a lone comment prepares no statement.
        if (!st) {
            if (!params.empty())
                failEmbeddedCode(*this, 0, QStringLiteral("Parameter count mismatch"), sql);
            return {};
        }
        sentencas_->registra(sql, st);
    }
    detail::Sentenca s(sentencas_, sql, st);
    if (sqlite3_bind_parameter_count(st) != int(params.size())) {
        s.falhou();
        failEmbeddedCode(*this, 0, QStringLiteral("Parameter count mismatch"), sql);
    }
    int i = 0;
    for (const Param& p : params) {
        ++i;
        int r;
        if (p.isMoney() || p.value().typeId() == QMetaType::QDateTime || p.value().typeId() == QMetaType::QDate) {
            QVariant v;
            try {
                v = embeddedValue(p);
            } catch (...) {
                s.falhou();
                throw;
            }
            r = ligaValor(st, i, v, true);
        } else {
            r = ligaValor(st, i, p.value(), duravel);
        }
        if (r != SQLITE_OK) {
            s.falhou();
            failEmbeddedCode(*this, r, QString::fromUtf8(sqlite3_errmsg(h)), sql);
        }
    }
    return s;
}

bool Database::passo(detail::Sentenca& s, const QString& sql) {
    sqlite3_stmt* st = s.get();
    if (!st) {
        if (s.perdida())
            throw objetoFechado(sql);
        return false;
    }
    const int r = sqlite3_step(st);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    s.falhou();
    failEmbeddedCode(*this, r, QString::fromUtf8(sqlite3_errmsg(sentencas_->handle())), sql);
}

// A value bound for the server (the embedded database binds in `prepara`).
QVariant Database::bindValue(const Param& p) const {
    // An amount travels as its exact decimal text: a double would reach the
    // server as the driver prints it ("2190670.8599999999").
    if (p.isMoney()) return p.money().toPlain(4);
    return p.value();
}

void Database::fail(const QSqlError& e, const QString& sql) {
    failStatement(e, sql, embedded_ ? QString() : odbcState(db_.driver()->handle(), false));
}

void Database::failStatement(const QSqlError& e, const QString& sql, const QString& state) {
    if (embedded_)
        failEmbeddedCode(*this, e.nativeErrorCode().toInt(), e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                         sql);
    if (connectionBroken(state) || connectionDead(db_.driver()->handle())) {
        lost_ = true;
        const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        throw DbError(ErrConnectionLost, connectionLostMessage(postgres_ ? serverMessage(text) : text), Source, sql);
    }
    throwFailure(e, sql, postgres_, state);
}

// A statement on the server; the embedded database runs its statements
// through `prepara` and `passo`.
QString Database::serverSql(const QString& sql, const Params& params) {
    if (!db_.isOpen()) throw objetoFechado(sql);
    if (lost_) throw DbError(ErrConnectionLost, connectionLostMessage(QString()), Source, sql);
    refuseAmountsPastTheirScale(sql, params);
    return postgres_ ? nameSubqueries(translateSysdate(sql)) : sql;
}

QSqlQuery Database::run(const QString& sqlIn, const Params& params) {
    const QString sql = serverSql(sqlIn, params);
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // Through ODBC a decimal would come back as a double, which loses cents
    // past fifteen digits (a year's sums): as its text instead.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (params.empty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql)) failStatement(q.lastError(), sqlIn, statementState(q));
        for (const Param& p : params) q.addBindValue(bindValue(p));
        ok = q.exec();
    }
    if (!ok) failStatement(q.lastError(), sqlIn, statementState(q));
    return q;
}

Recordset Database::snapshot(const QString& sql, const Params& params) {
    if (embedded_) {
        detail::Sentenca s = prepara(sql, params, false);
        sqlite3_stmt* st = s.get();
        if (!st) return Recordset();
        std::vector<std::vector<QVariant>> linhas;
        const int colunas = sqlite3_column_count(st);
        while (passo(s, sql)) {
            std::vector<QVariant> linha;
            linha.reserve(size_t(colunas));
            for (int i = 0; i < colunas; ++i) linha.push_back(valorEmbutido(st, i));
            linhas.push_back(std::move(linha));
        }
        return Recordset(nomesEmbutidos(st), std::move(linhas));
    }
    QSqlQuery q = run(sql, params);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    std::vector<std::vector<QVariant>> rows;
    std::vector<ServerType> types;
    if (postgres_)
        for (int i = 0; i < rec.count(); ++i) types.push_back(serverType(rec.field(i).typeID()));
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(rec.count()));
        for (int i = 0; i < rec.count(); ++i)
            row.push_back(postgres_ ? asEmbedded(q.value(i), types[size_t(i)]) : q.value(i));
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid()) failStatement(q.lastError(), sql, statementState(q));
    return Recordset(names, std::move(rows));
}

Recordset Database::snapshotForUpdate(const QString& sql, const Params& params) {
    if (embedded_ || dialect() != Dialect::Oracle) return snapshot(sql, params);
    return snapshot(sql + " FOR UPDATE", params);
}

long Database::execute(const QString& sql, const Params& params) {
    // The embedded database has no users to grant rights to.
    if (embedded_ && sql.trimmed().startsWith("GRANT ", Qt::CaseInsensitive)) return 0;
    if (embedded_) {
        {
            detail::Sentenca s = prepara(sql, params, false);
            passo(s, sql);
        }
        if (mudaEsquema(sql)) sentencas_->esvazia();
        return sqlite3_changes(sentencas_->handle());
    }
    // A write with values in one exchange with the server, not four (a named plan
    // prepared, described, run and dropped).
    if (!params.empty())
        if (const std::optional<long> linhas = OdbcBlockReader::execute(*this, sql, params)) return *linhas;
    QSqlQuery q = run(sql, params);
    return q.numRowsAffected();
}

void Database::executeScript(const QString& script) {
    if (embedded_) {
        sqlite3* h = handleOf(db_);
        char* err = nullptr;
        const QByteArray utf8 = script.toUtf8();
        if (sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString text = QString::fromUtf8(err ? err : "erro");
            sqlite3_free(err);
            sentencas_->esvazia();
            failEmbeddedCode(*this, sqlite3_extended_errcode(h), text, script.left(200));
        }
        sentencas_->esvazia();
        return;
    }
    for (const QString& stmt : postgres_ ? serverSchemaStatements(script) : schemaStatements(script)) execute(stmt);
}

GatilhosDesligados::GatilhosDesligados(Database& db) : db_(db) {
    if (db_.gatilhosDesligados_++ > 0) return;
    try {
        // Statements prepared before are prepared again, without the triggers.
        if (db_.embedded_) sqlite3_db_config(static_cast<sqlite3*>(db_.sqliteHandle()), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        else if (db_.postgres_) db_.snapshot("SELECT set_config('zeko.gatilhos', 'N', true)");
    } catch (...) {
        --db_.gatilhosDesligados_;
        throw;
    }
}

GatilhosDesligados::~GatilhosDesligados() {
    if (--db_.gatilhosDesligados_ > 0) return;
    if (db_.embedded_) {
        sqlite3_db_config(static_cast<sqlite3*>(db_.sqliteHandle()), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
        return;
    }
    // A transaction that failed takes the setting away as it rolls back.
    if (db_.postgres_) try {
            db_.snapshot("SELECT set_config('zeko.gatilhos', '', true)");
        } catch (...) {
        }
}

void Database::beginTrans() {
    if (embedded_) {
        if (depth_ == 0) execute("BEGIN IMMEDIATE");
        else execute(QString("SAVEPOINT zk%1").arg(depth_));
    } else if (depth_ == 0) {
        if (lost_) throw DbError(ErrConnectionLost, connectionLostMessage(QString()), Source, "BEGIN");
        if (!db_.transaction()) fail(db_.lastError(), "BEGIN");
    } else if (postgres_) {
        execute(QString("SAVEPOINT zk%1").arg(depth_));
    }
    ++depth_;
}

void Database::beginDeferred() {
    if (!embedded_ || depth_ > 0) return beginTrans();
    execute("BEGIN DEFERRED");
    ++depth_;
}

void Database::commitTrans() {
    if (depth_ == 0)
        throw DbError(3034, QString::fromUtf8("Você tentou confirmar ou reverter uma transação sem antes iniciar uma transação."),
                      Source);
    const int level = depth_ - 1;
    if (embedded_) {
        execute(level == 0 ? QString("COMMIT") : QString("RELEASE zk%1").arg(level));
    } else if (lost_) {
        throw DbError(ErrConnectionLost, connectionLostMessage(QString()), Source, "COMMIT");
    } else if (level == 0) {
        if (!db_.commit()) fail(db_.lastError(), "COMMIT");
    } else if (postgres_) {
        execute(QString("RELEASE SAVEPOINT zk%1").arg(level));
    }
    depth_ = level;
}

void Database::rollback() {
    if (depth_ == 0)
        throw DbError(3034, QString::fromUtf8("Você tentou confirmar ou reverter uma transação sem antes iniciar uma transação."),
                      Source);
    const int level = depth_ - 1;
    depth_ = level;
    // The server dropped the transaction with the connection.
    if (lost_) return;
    // SQLite rolls a transaction back itself on some failures (its disk full,
    // an I/O error): nothing is left to undo.
    if (sqlite3* h = embedded_ && db_.isOpen() ? handleOf(db_) : nullptr; h && sqlite3_get_autocommit(h)) return;
    if (embedded_) {
        if (level == 0) execute("ROLLBACK");
        else {
            execute(QString("ROLLBACK TO zk%1").arg(level));
            execute(QString("RELEASE zk%1").arg(level));
        }
    } else if (level > 0 && postgres_) {
        execute(QString("ROLLBACK TO SAVEPOINT zk%1").arg(level));
        execute(QString("RELEASE SAVEPOINT zk%1").arg(level));
    } else if (level > 0) {
        // ODBC has no savepoints here: undo everything, so the outer commit fails
        // instead of keeping half of the work.
        depth_ = 0;
        if (!db_.rollback()) fail(db_.lastError(), "ROLLBACK");
    } else if (!db_.rollback()) {
        fail(db_.lastError(), "ROLLBACK");
    }
}

Cursor::Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

Cursor Database::cursor(const QString& sql, const Params& params) {
    Cursor c;
    c.db_ = this;
    c.sql_ = sql;
    if (!embedded_) {
        c.todas_ = std::make_unique<Recordset>(snapshot(sql, params));
        c.names_ = c.todas_->fieldNames();
        for (int i = 0; i < c.names_.size(); ++i) {
            const QString key = c.names_[i].toUpper();
            if (!c.index_.contains(key)) c.index_.insert(key, i);
        }
        return c;
    }
    c.st_ = std::make_unique<detail::Sentenca>(prepara(sql, params, true));
    if (sqlite3_stmt* st = c.st_->get()) c.names_ = nomesEmbutidos(st);
    for (int i = 0; i < c.names_.size(); ++i) {
        const QString key = c.names_[i].toUpper();
        if (!c.index_.contains(key)) c.index_.insert(key, i);
    }
    // Its first row is stepped now, as every statement is run when it is opened.
    c.pendente_ = passo(*c.st_, sql);
    if (!c.pendente_) c.st_.reset();
    return c;
}

bool Cursor::eof() {
    if (!iniciado_) next();
    return !linha_;
}

void Cursor::moveNext() {
    if (!iniciado_) next();
    next();
}

Value Cursor::field(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    if (it == index_.constEnd())
        throw DbError(3265, QString::fromUtf8("Item não encontrado nesta coleção: ") + name, "DAO.Fields");
    return field(*it);
}

bool Cursor::next() {
    if (todas_) {
        if (iniciado_) todas_->moveNext();
        iniciado_ = true;
        return linha_ = !todas_->eof();
    }
    iniciado_ = true;
    if (!st_) return linha_ = false;
    if (std::exchange(pendente_, false)) return linha_ = true;
    linha_ = false;
    try {
        linha_ = db_->passo(*st_, sql_);
    } catch (...) {
        st_.reset();
        throw;
    }
    // The read ends with its last row: the database is not held further.
    if (!linha_) st_.reset();
    return linha_;
}

Value Cursor::field(int column) const {
    if (todas_ && linha_) return todas_->field(column);
    sqlite3_stmt* st = st_ ? st_->get() : nullptr;
    if (!linha_ || !st) throw DbError(ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    if (column < 0 || column >= int(names_.size()))
        throw DbError(3265, QString::fromUtf8("Item não encontrado nesta coleção."), "DAO.Fields");
    return Value(valorEmbutido(st, column));
}

int Cursor::indexOf(const QString& name) const { return index_.value(name.toUpper(), -1); }

} // namespace zeko::db

namespace zeko::db {

bool EndsTheProgram(long number) {
    return number == ErrConnectionLost || number == ErrDiskFull || number == ErrReadOnly || number == ErrDiskIo ||
           number == ErrCorrupted;
}

bool DiskFaultMet(const Database& db) { return detail::AcessoBanco::falhaDisco(db); }

bool NoticeDiskFault(const Database& db) { return detail::AcessoBanco::contaFalhaDisco(db); }

bool DevolveEspacoDoLog(Database& db) {
    auto* h = static_cast<sqlite3*>(db.sqliteHandle());
    return h && db.transactionDepth() == 0 &&
           sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

bool Database::hasTable(const QString& name) {
    if (embedded_) {
        return !snapshot("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
                         {name})
                    .eof();
    }
    const QStringList nomes = db_.tables(QSql::AllTables);
    for (const QString& n : nomes)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace zeko::db

namespace zeko::db::detail {

sqlite3_stmt* CacheSentencas::toma(const QString& sql) {
    const auto e = entradas_.find(sql);
    if (e == entradas_.end() || e->fora) return nullptr;
    e->fora = true;
    return e->st;
}

void CacheSentencas::registra(const QString& sql, sqlite3_stmt* st) {
    if (entradas_.contains(sql)) {
        avulsas_.push_back(st);
        return;
    }
    entradas_.insert(sql, Entrada{st, true, ++relogio_});
    if (entradas_.size() > Limite) descartaMaisAntiga();
}

void CacheSentencas::devolve(const QString& sql, sqlite3_stmt* st, bool falhou) {
    if (fechado_) return; // finalized with the connection
    const auto e = entradas_.find(sql);
    if (e == entradas_.end() || e->st != st) {
        avulsas_.erase(std::remove(avulsas_.begin(), avulsas_.end(), st), avulsas_.end());
        sqlite3_finalize(st);
        return;
    }
    if (falhou) {
        entradas_.erase(e);
        sqlite3_finalize(st);
        return;
    }
    // A read left unfinished would hold the database.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Its counters start again, as a fresh statement's would (profiles read them per run).
    for (const int contador : {SQLITE_STMTSTATUS_VM_STEP, SQLITE_STMTSTATUS_FULLSCAN_STEP, SQLITE_STMTSTATUS_SORT,
                               SQLITE_STMTSTATUS_AUTOINDEX})
        sqlite3_stmt_status(st, contador, 1);
    e->fora = false;
    e->uso = ++relogio_;
}

void CacheSentencas::descartaMaisAntiga() {
    auto velha = entradas_.end();
    for (auto e = entradas_.begin(); e != entradas_.end(); ++e)
        if (!e->fora && (velha == entradas_.end() || e->uso < velha->uso)) velha = e;
    if (velha == entradas_.end()) return;
    sqlite3_finalize(velha->st);
    entradas_.erase(velha);
}

void CacheSentencas::esvazia() {
    for (auto e = entradas_.begin(); e != entradas_.end();) {
        if (e->fora) {
            ++e;
            continue;
        }
        sqlite3_finalize(e->st);
        e = entradas_.erase(e);
    }
}

void CacheSentencas::fecha() {
    if (fechado_) return;
    for (const Entrada& e : std::as_const(entradas_)) sqlite3_finalize(e.st);
    for (sqlite3_stmt* st : avulsas_) sqlite3_finalize(st);
    entradas_.clear();
    avulsas_.clear();
    fechado_ = true;
}

int CacheSentencas::ociosas() const {
    int n = 0;
    for (const Entrada& e : entradas_) n += e.fora ? 0 : 1;
    return n;
}

Sentenca::Sentenca(Sentenca&& o) noexcept
    : cache_(std::move(o.cache_)), sql_(std::move(o.sql_)), st_(std::exchange(o.st_, nullptr)), falhou_(o.falhou_) {}

Sentenca& Sentenca::operator=(Sentenca&& o) noexcept {
    if (this != &o) {
        devolve();
        cache_ = std::move(o.cache_);
        sql_ = std::move(o.sql_);
        st_ = std::exchange(o.st_, nullptr);
        falhou_ = o.falhou_;
    }
    return *this;
}

void Sentenca::devolve() {
    if (!st_) return;
    cache_->devolve(sql_, std::exchange(st_, nullptr), falhou_);
    cache_.reset();
}

bool stepEmbedded(Database& db, Sentenca& st, const QString& sql) { return AcessoBanco::passo(db, st, sql); }

Sentenca prepareEmbedded(Database& db, const QString& sql, const Params& params, bool duravel) {
    return AcessoBanco::prepara(db, sql, params, duravel);
}

} // namespace zeko::db::detail
