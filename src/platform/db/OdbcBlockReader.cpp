#include "platform/db/OdbcBlockReader.h"

#include "platform/db/Database.h"
#include "platform/db/ObjetoFechado.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QLibrary>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <cstdio>
#include <cstring>

namespace zeko::db {

struct OdbcBlockReader::Valor {
    short ctype = 0, sqltype = 0;
    unsigned long tamanho = 0;
    QByteArray dados;
    long indicador = 0;
};

namespace {

// The driver manager's calls and values used here (unixODBC, 64-bit lengths).
using SqlLen = long;
using SqlULen = unsigned long;
using Ret = short;
constexpr Ret SqlSuccess = 0, SqlSuccessWithInfo = 1, SqlNoData = 100;
constexpr SqlLen SqlNullData = -1, SqlNoTotal = -4;
constexpr short HandleStmt = 3;
constexpr int AttrRowArraySize = 27, AttrRowsFetchedPtr = 26;
constexpr short FetchNext = 1;
constexpr unsigned short Position = 0, LockNoChange = 0, Close = 0, Unbind = 2;
constexpr short CChar = 1, CWChar = -8, CTimestamp = 93;
constexpr short CLong = -16, CBigInt = -25, CDate = 9;
constexpr short SqlInteger = 4, SqlBigInt = -5, SqlDate = 9, SqlWVarchar = -9, SqlWLongVarchar = -10;
constexpr short ParamInput = 1;
constexpr int AttrCursorType = 6;
constexpr unsigned short DescType = 1002, DescLength = 1003;
constexpr short SqlDatetime = 9, SqlTypeDate = 91, SqlTypeTimestamp = 93;

struct Odbc {
    Ret (*setStmtAttr)(void*, int, void*, int) = nullptr;
    Ret (*bindCol)(void*, unsigned short, short, void*, SqlLen, SqlLen*) = nullptr;
    Ret (*fetchScroll)(void*, short, SqlLen) = nullptr;
    Ret (*setPos)(void*, SqlULen, unsigned short, unsigned short) = nullptr;
    Ret (*getData)(void*, unsigned short, short, void*, SqlLen, SqlLen*) = nullptr;
    Ret (*freeStmt)(void*, unsigned short) = nullptr;
    Ret (*getDiagRec)(short, void*, short, char16_t*, int*, char16_t*, short, short*) = nullptr;
    Ret (*allocHandle)(short, void*, void**) = nullptr;
    Ret (*freeHandle)(short, void*) = nullptr;
    Ret (*prepare)(void*, const char16_t*, int) = nullptr;
    Ret (*execDirect)(void*, const char16_t*, int) = nullptr;
    Ret (*execute)(void*) = nullptr;
    Ret (*bindParameter)(void*, unsigned short, short, short, short, SqlULen, short, void*, SqlLen, SqlLen*) = nullptr;
    Ret (*numResultCols)(void*, short*) = nullptr;
    Ret (*colAttribute)(void*, unsigned short, unsigned short, void*, short, short*, SqlLen*) = nullptr;
    Ret (*rowCount)(void*, SqlLen*) = nullptr;
    bool ok() const { return setStmtAttr && bindCol && fetchScroll && setPos && getData && freeStmt && getDiagRec; }
    bool runs() const {
        return allocHandle && freeHandle && prepare && execDirect && execute && bindParameter && numResultCols &&
               colAttribute;
    }
};

const Odbc& odbc() {
    static const Odbc o = [] {
        QLibrary l("odbc", 2);
        Odbc r;
        r.setStmtAttr = reinterpret_cast<decltype(r.setStmtAttr)>(l.resolve("SQLSetStmtAttr"));
        r.bindCol = reinterpret_cast<decltype(r.bindCol)>(l.resolve("SQLBindCol"));
        r.fetchScroll = reinterpret_cast<decltype(r.fetchScroll)>(l.resolve("SQLFetchScroll"));
        r.setPos = reinterpret_cast<decltype(r.setPos)>(l.resolve("SQLSetPos"));
        r.getData = reinterpret_cast<decltype(r.getData)>(l.resolve("SQLGetData"));
        r.freeStmt = reinterpret_cast<decltype(r.freeStmt)>(l.resolve("SQLFreeStmt"));
        r.getDiagRec = reinterpret_cast<decltype(r.getDiagRec)>(l.resolve("SQLGetDiagRecW"));
        r.allocHandle = reinterpret_cast<decltype(r.allocHandle)>(l.resolve("SQLAllocHandle"));
        r.freeHandle = reinterpret_cast<decltype(r.freeHandle)>(l.resolve("SQLFreeHandle"));
        r.prepare = reinterpret_cast<decltype(r.prepare)>(l.resolve("SQLPrepareW"));
        r.execDirect = reinterpret_cast<decltype(r.execDirect)>(l.resolve("SQLExecDirectW"));
        r.execute = reinterpret_cast<decltype(r.execute)>(l.resolve("SQLExecute"));
        r.bindParameter = reinterpret_cast<decltype(r.bindParameter)>(l.resolve("SQLBindParameter"));
        r.numResultCols = reinterpret_cast<decltype(r.numResultCols)>(l.resolve("SQLNumResultCols"));
        r.colAttribute = reinterpret_cast<decltype(r.colAttribute)>(l.resolve("SQLColAttributeW"));
        r.rowCount = reinterpret_cast<decltype(r.rowCount)>(l.resolve("SQLRowCount"));
        return r;
    }();
    return o;
}

bool ok(Ret r) { return r == SqlSuccess || r == SqlSuccessWithInfo; }

// How a column's values become the Cursor's texts.
enum class Kind {
    Text,      // as stored
    FixedText, // without the blanks that fill it
    Decimal,   // as the embedded database gives an amount
    Number,    // the server's digits (integers; floating point read as text, as the Cursor reads it)
    Date,      // "YYYY-MM-DD 00:00:00"
    DateTime,  // "YYYY-MM-DD HH:MM:SS"
};

// The kind by the column's ODBC type; false for a kind only the Cursor reads.
bool kindOf(int odbcType, Kind& kind) {
    switch (odbcType) {
    case 1:  // SQL_CHAR
    case -8: // SQL_WCHAR
        kind = Kind::FixedText;
        return true;
    case 12:  // SQL_VARCHAR
    case -1:  // SQL_LONGVARCHAR
    case -9:  // SQL_WVARCHAR
    case -10: // SQL_WLONGVARCHAR
        kind = Kind::Text;
        return true;
    case 2: // SQL_NUMERIC
    case 3: // SQL_DECIMAL
        kind = Kind::Decimal;
        return true;
    case -6: // SQL_TINYINT
    case 5:  // SQL_SMALLINT
    case 4:  // SQL_INTEGER
    case -5: // SQL_BIGINT
    case 6:  // SQL_FLOAT
    case 7:  // SQL_REAL
    case 8:  // SQL_DOUBLE
        kind = Kind::Number;
        return true;
    case 9:  // SQL_DATE
    case 91: // SQL_TYPE_DATE
        kind = Kind::Date;
        return true;
    case 11: // SQL_TIMESTAMP
    case 93: // SQL_TYPE_TIMESTAMP
        kind = Kind::DateTime;
        return true;
    default:
        return false;
    }
}

struct Timestamp {
    short year;
    unsigned short month, day, hour, minute, second;
    unsigned int fraction;
};

// A value of a fixed size, bound as its bytes.
template <typename T>
bool fixo(const T& valor, short ctype, short sqltype, OdbcBlockReader::Valor& l) {
    l.dados = QByteArray(reinterpret_cast<const char*>(&valor), sizeof valor);
    l.ctype = ctype;
    l.sqltype = sqltype;
    return true;
}

// A value bound as Qt's ODBC driver binds it on a Unicode driver: a text as
// UTF-16, wide varchar up to 254 bytes; an integer, a date. False for a null and
// any other kind: Qt's driver runs that statement.
bool ligavel(const QVariant& v, OdbcBlockReader::Valor& l) {
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString* t = static_cast<const QString*>(v.constData());
        if (t->isNull()) return false;
        l.dados = QByteArray(reinterpret_cast<const char*>(t->utf16()), t->size() * qsizetype(sizeof(char16_t)));
        l.ctype = CWChar;
        l.sqltype = l.dados.size() > 254 ? SqlWLongVarchar : SqlWVarchar;
        l.tamanho = SqlULen(l.dados.size());
        l.indicador = l.dados.size();
        return true;
    }
    case QMetaType::Int:
        return fixo(qint32(v.toInt()), CLong, SqlInteger, l);
    case QMetaType::LongLong:
        return fixo(qint64(v.toLongLong()), CBigInt, SqlBigInt, l);
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        struct Data {
            short ano;
            unsigned short mes, dia;
        };
        return d.isValid() && fixo(Data{short(d.year()), static_cast<unsigned short>(d.month()),
                                        static_cast<unsigned short>(d.day())},
                                   CDate, SqlDate, l);
    }
    default:
        return false;
    }
}

bool digitsOnly(QByteArrayView t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return !t.isEmpty();
}

// The server's decimal text as the Cursor gives it. The server writes a
// decimal plainly ("-12.3400"); one of up to four decimals and 15 digits is
// its own text without trailing zeros (the double the Cursor goes through
// stands for it exactly). Any other goes the Cursor's own way.
QByteArray decimalText(QByteArrayView t) {
    QByteArrayView s = t;
    const qsizetype ponto = s.indexOf('.');
    if (ponto >= 0) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    const bool negativo = s.startsWith('-');
    const QByteArrayView numero = negativo ? s.sliced(1) : s;
    const qsizetype p = numero.indexOf('.');
    const QByteArrayView inteira = p < 0 ? numero : numero.first(p);
    const QByteArrayView fracao = p < 0 ? QByteArrayView() : numero.sliced(p + 1);
    const bool canonico = digitsOnly(inteira) && (inteira.size() == 1 || inteira[0] != '0') &&
                          (p < 0 || digitsOnly(fracao)) && !(negativo && inteira == "0" && p < 0);
    if (canonico && inteira.size() + fracao.size() <= MaxExactDigits && fracao.size() <= 4) return s.toByteArray();
    return Value(serverDecimal(QString::fromLatin1(t))).toString().toUtf8();
}

// UTF-16 units into UTF-8, ASCII copied as it is.
void utf8(const char16_t* p, qsizetype n, QByteArray& out) {
    qsizetype i = 0;
    while (i < n && p[i] < 0x80) ++i;
    if (i < n) {
        out = QStringView(p, n).toUtf8();
        return;
    }
    out.resize(n);
    char* d = out.data();
    for (qsizetype k = 0; k < n; ++k) d[k] = char(p[k]);
}

// A text column's UTF-16 units as the Cursor's text: a fixed-width one without
// the blanks that fill it.
void textoDaColuna(const char16_t* u, qsizetype k, Kind kind, QByteArray& out) {
    if (kind == Kind::FixedText)
        while (k > 0 && u[k - 1] == u' ') --k;
    utf8(u, k, out);
}

} // namespace

struct OdbcBlockReader::Column {
    Kind kind = Kind::Text;
    short ctype = CWChar;
    SqlLen width = 0; // bytes a row takes in the block
    std::vector<char> data;
    std::vector<SqlLen> length;
    QByteArray text;
    bool null = true;
};

OdbcBlockReader::OdbcBlockReader(Database& db, const QString& sql, std::unique_ptr<QSqlQuery> q)
    : db_(db), sql_(sql), q_(std::move(q)) {}

std::unique_ptr<OdbcBlockReader> OdbcBlockReader::open(Database& db, const QString& sql, const Params& params) {
    // PostgreSQL's driver holds a result whole once run, so other statements may run
    // between the rows; another server's driver may not take them while rows remain.
    if (!db.postgres_ || !odbc().ok()) return nullptr;
    std::vector<Valor> valores(params.size());
    bool proprio = odbc().runs();
    for (size_t i = 0; proprio && i < params.size(); ++i) proprio = ligavel(db.bindValue(params[i]), valores[i]);
    return proprio ? run(db, sql, params, valores) : viaQt(db, sql, params);
}

std::unique_ptr<OdbcBlockReader> OdbcBlockReader::viaQt(Database& db, const QString& sql, const Params& params) {
    std::unique_ptr<OdbcBlockReader> r(new OdbcBlockReader(db, sql, std::make_unique<QSqlQuery>(db.run(sql, params))));
    const QVariant h = r->q_->result()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(void*)) return nullptr;
    r->stmt_ = *static_cast<void* const*>(h.constData());
    const QSqlRecord rec = r->q_->record();
    std::vector<std::pair<int, int>> colunas;
    for (int i = 0; i < rec.count(); ++i) colunas.emplace_back(rec.field(i).typeID(), rec.field(i).length());
    if (!r->stmt_ || !r->bind(colunas)) return nullptr;
    return r;
}

void* OdbcBlockReader::handle(Database& db) {
    const QVariant conexao = db.db_.driver()->handle();
    void* dbc = conexao.isValid() && conexao.metaType().sizeOf() == sizeof(void*)
                    ? *static_cast<void* const*>(conexao.constData())
                    : nullptr;
    void* stmt = nullptr;
    return dbc && ok(odbc().allocHandle(HandleStmt, dbc, &stmt)) ? stmt : nullptr;
}

// The values bound first and the statement run at once: PostgreSQL's driver then sends it,
// its values and the request for its rows in one exchange, with no named plan to prepare,
// describe and drop afterwards (three exchanges more, each a wait on the server). Qt's
// driver takes only a plain success of each binding.
short OdbcBlockReader::bindAndRun(void* stmt, const QString& texto, std::vector<Valor>& valores) {
    const auto* u = reinterpret_cast<const char16_t*>(texto.utf16());
    odbc().setStmtAttr(stmt, AttrCursorType, nullptr, 0); // forward only, as Qt's driver asks
    Ret rc = SqlSuccess;
    for (size_t i = 0; rc == SqlSuccess && i < valores.size(); ++i) {
        Valor& v = valores[i];
        rc = odbc().bindParameter(stmt, static_cast<unsigned short>(i + 1), ParamInput, v.ctype, v.sqltype, v.tamanho,
                                  0, v.dados.data(), v.ctype == CWChar ? SqlLen(v.dados.size()) : 0,
                                  v.ctype == CWChar ? &v.indicador : nullptr);
    }
    if (rc == SqlSuccess) return odbc().execDirect(stmt, u, int(texto.size()));
    return rc == SqlSuccessWithInfo ? Ret(-1) : rc;
}

std::optional<long> OdbcBlockReader::execute(Database& db, const QString& sql, const Params& params) {
    if (!db.postgres_ || !odbc().ok() || !odbc().runs() || !odbc().rowCount) return std::nullopt;
    std::vector<Valor> valores(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        if (!ligavel(db.bindValue(params[i]), valores[i])) return std::nullopt;
    const QString texto = db.serverSql(sql, params);
    void* stmt = handle(db);
    if (!stmt) return std::nullopt;
    OdbcBlockReader r(db, sql, nullptr);
    r.stmt_ = stmt;
    r.proprio_ = true;
    const Ret rc = bindAndRun(stmt, texto, valores);
    // A write that changed no row answers "no data".
    if (!ok(rc) && rc != SqlNoData) r.fail("SQLExecute");
    SqlLen linhas = 0;
    if (rc != SqlNoData && !ok(odbc().rowCount(stmt, &linhas))) r.fail("SQLRowCount");
    return long(linhas);
}

// The statement run on a handle of our own, as Qt's driver runs it, but without
// asking for each column's base table: on a row of one table PostgreSQL's driver
// answers that with a question to the server's catalogue.
std::unique_ptr<OdbcBlockReader> OdbcBlockReader::run(Database& db, const QString& sql, const Params& params,
                                                      std::vector<Valor>& valores) {
    const QString texto = db.serverSql(sql, params);
    void* stmt = handle(db);
    // Without a handle of its own Qt's driver runs it, and tells why it cannot.
    if (!stmt) return viaQt(db, sql, params);
    std::unique_ptr<OdbcBlockReader> r(new OdbcBlockReader(db, sql, nullptr));
    r->stmt_ = stmt;
    r->proprio_ = true;
    const Ret rc = bindAndRun(stmt, texto, valores);
    if (!ok(rc) && rc != SqlNoData) r->fail("SQLExecute");
    short n = 0;
    if (!ok(odbc().numResultCols(stmt, &n))) r->fail("SQLNumResultCols");
    // Each column's type and length as Qt's driver reads them, asked so that the driver
    // does not look the columns up in the catalogue (as it does to describe them). A
    // date, a time of day and a timestamp share one general type (the driver gives no
    // subcode): their lengths tell them apart ("YYYY-MM-DD", "HH:MM:SS[.f]",
    // "YYYY-MM-DD HH:MM:SS[.f]"); a time of day is left to the Cursor.
    std::vector<std::pair<int, int>> colunas;
    for (unsigned short i = 1; i <= static_cast<unsigned short>(n); ++i) {
        SqlLen tipo = 0, tamanho = 0;
        if (!ok(odbc().colAttribute(stmt, i, DescType, nullptr, 0, nullptr, &tipo)) ||
            !ok(odbc().colAttribute(stmt, i, DescLength, nullptr, 0, nullptr, &tamanho)))
            r->fail("SQLColAttribute");
        if (tipo == SqlDatetime) tipo = tamanho == 10 ? SqlTypeDate : tamanho >= 19 ? SqlTypeTimestamp
                                                                                    : 0;
        colunas.emplace_back(int(tipo), tamanho <= 0 ? -1 : int(tamanho));
    }
    if (!r->bind(colunas)) return nullptr;
    if (n == 0) r->release();
    return r;
}

bool OdbcBlockReader::bind(const std::vector<std::pair<int, int>>& colunas) {
    columns_.resize(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        Column& c = columns_[i];
        if (!kindOf(colunas[i].first, c.kind)) {
            release();
            return false;
        }
        switch (c.kind) {
        case Kind::Text:
        case Kind::FixedText: {
            const int n = colunas[i].second;
            c.ctype = CWChar;
            c.width = SqlLen(((n > 0 && n < TextChars ? n : TextChars) + 1) * 2);
            break;
        }
        case Kind::Decimal:
        case Kind::Number:
            c.ctype = CChar;
            c.width = 48;
            break;
        case Kind::Date:
        case Kind::DateTime:
            c.ctype = CTimestamp;
            c.width = sizeof(Timestamp);
            break;
        }
        c.data.resize(size_t(c.width) * BlockRows);
        c.length.resize(BlockRows);
    }
    // The statement leaves as it came (Qt reads a row at a time) whenever the reader ends.
    if (!ok(odbc().setStmtAttr(stmt_, AttrRowArraySize, reinterpret_cast<void*>(SqlULen(BlockRows)), 0)) ||
        !ok(odbc().setStmtAttr(stmt_, AttrRowsFetchedPtr, &fetched_, 0))) {
        release();
        return false;
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        if (!ok(odbc().bindCol(stmt_, static_cast<unsigned short>(i + 1), c.ctype, c.data.data(), c.width,
                               c.length.data()))) {
            release();
            return false;
        }
    }
    return true;
}

OdbcBlockReader::~OdbcBlockReader() { release(); }

void OdbcBlockReader::release() {
    if (!stmt_) return;
    // A database closed under the read took its statements with it.
    if (db_.db_.isOpen() && proprio_) {
        odbc().freeHandle(HandleStmt, stmt_);
    } else if (db_.db_.isOpen()) {
        odbc().freeStmt(stmt_, Close);
        odbc().freeStmt(stmt_, Unbind);
        odbc().setStmtAttr(stmt_, AttrRowsFetchedPtr, nullptr, 0);
        odbc().setStmtAttr(stmt_, AttrRowArraySize, reinterpret_cast<void*>(SqlULen(1)), 0);
    }
    stmt_ = nullptr;
    done_ = true;
}

void OdbcBlockReader::fail(const char* step) {
    char16_t state[6] = {};
    char16_t texto[1024] = {};
    int nativo = 0;
    short n = 0;
    QString mensagem, estado;
    // Every record of the statement's, joined as Qt's driver joins them.
    for (short i = 1; ok(odbc().getDiagRec(HandleStmt, stmt_, i, state, &nativo, texto, 1024, &n)); ++i) {
        if (i == 1) estado = QString::fromUtf16(state, 5);
        if (!mensagem.isEmpty()) mensagem += ' ';
        mensagem += QString::fromUtf16(texto, qMin<int>(n, 1023));
    }
    if (mensagem.isEmpty()) mensagem = QString::fromLatin1(step);
    release();
    db_.failStatement(QSqlError(mensagem, mensagem, QSqlError::StatementError, QString::number(nativo)), sql_, estado);
}

bool OdbcBlockReader::fetchBlock() {
    fetched_ = 0;
    row_ = 0;
    const Ret r = odbc().fetchScroll(stmt_, FetchNext, 0);
    if (r == SqlNoData || (ok(r) && fetched_ == 0)) {
        release();
        return false;
    }
    if (!ok(r)) fail("SQLFetchScroll");
    return true;
}

bool OdbcBlockReader::next() {
    if (done_) return false;
    if (!db_.db_.isOpen()) {
        release();
        throw objetoFechado(sql_);
    }
    if (row_ >= fetched_ && !fetchBlock()) return false;
    readRow();
    ++row_;
    return true;
}

void OdbcBlockReader::readRow() {
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        const SqlLen n = c.length[row_];
        const char* p = c.data.data() + row_ * SqlULen(c.width);
        c.null = n == SqlNullData;
        if (c.null) {
            c.text.clear();
            continue;
        }
        // A value past its buffer (the driver kept what fit) is read whole from its row.
        const SqlLen cabe = c.ctype == CWChar ? c.width - 2 : c.width - 1;
        if (c.ctype != CTimestamp && (n == SqlNoTotal || n > cabe)) {
            whole(int(i), c);
            continue;
        }
        switch (c.kind) {
        case Kind::Text:
        case Kind::FixedText:
            textoDaColuna(reinterpret_cast<const char16_t*>(p), n / 2, c.kind, c.text);
            break;
        case Kind::Decimal:
            c.text = decimalText(QByteArrayView(p, n));
            break;
        case Kind::Number:
            c.text.resize(n);
            std::memcpy(c.text.data(), p, size_t(n));
            break;
        case Kind::Date:
        case Kind::DateTime: {
            Timestamp t;
            std::memcpy(&t, p, sizeof t);
            // As the Cursor makes it: a date, or the day and time as a local date-time, written out.
            const QDate dia(t.year, t.month, t.day);
            const QVariant v = c.kind == Kind::Date
                                   ? QVariant(dia)
                                   : QVariant(QDateTime(dia, QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
            c.text = Value(v).toString().toUtf8();
            break;
        }
        }
    }
}

void OdbcBlockReader::whole(int column, Column& c) {
    if (!ok(odbc().setPos(stmt_, row_ + 1, Position, LockNoChange))) fail("SQLSetPos");
    QByteArray bytes;
    char pedaco[4096];
    for (;;) {
        SqlLen n = 0;
        const Ret r = odbc().getData(stmt_, static_cast<unsigned short>(column + 1), c.ctype, pedaco, sizeof pedaco, &n);
        if (r == SqlNoData) break;
        if (!ok(r)) fail("SQLGetData");
        const SqlLen terminador = c.ctype == CWChar ? 2 : 1;
        const SqlLen veio = n == SqlNoTotal || n > SqlLen(sizeof pedaco) - terminador ? SqlLen(sizeof pedaco) - terminador : n;
        bytes.append(pedaco, veio);
        if (r == SqlSuccess) break;
    }
    if (c.ctype == CWChar) {
        textoDaColuna(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2, c.kind, c.text);
    } else {
        c.text = c.kind == Kind::Decimal ? decimalText(bytes) : bytes;
    }
}

int OdbcBlockReader::columnCount() const { return int(columns_.size()); }

QByteArrayView OdbcBlockReader::text(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    return columns_[size_t(column)].text;
}

bool OdbcBlockReader::isNull(int column) const {
    if (column < 0 || column >= columnCount()) return true;
    return columns_[size_t(column)].null;
}

} // namespace zeko::db
