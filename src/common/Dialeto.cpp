/*
 * Spells SQL fragments for the kind of server the session is connected to, and reads digit-only
 * date texts into values. The session is asked anew at each call, so nothing is kept here between
 * calls. Texts pass through lerData or lerDataHora before they become literals, except on Access,
 * where only size and digits are checked; a bad one raises the conversion error. Several functions
 * answer an empty text for a dialect they have no spelling for, and callers must expect it. The
 * clock queries swallow database errors and fall back to a local value.
 */
#include "common/Dialeto.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

namespace zeko {
namespace {

db::Dialect dialeto() { return db::dialectOf(sessao().ConexaoServidor); }

// An empty text passes, so callers settle the length themselves. The check matters because toInt()
// would also take a sign: "+1" reads as 1.
bool soDigitos(const QString& s) {
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads the first eight characters as DDMMYYYY and ignores what follows, which lets lerDataHora
// hand over its whole text. QDate then refuses impossible days: "31022026" has eight digits but
// raises the error.
QDate lerData(const QString& t, const char* origem) {
    if (t.size() < 8 || !soDigitos(t.left(8))) throw erroConversao(origem);
    const QDate d(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid()) throw erroConversao(origem);
    return d;
}

QDateTime lerDataHora(const QString& t, const char* origem) {
    if (t.size() != 14) throw erroConversao(origem);
    const QDate d = lerData(t, origem);
    if (!soDigitos(t.mid(8, 6))) throw erroConversao(origem);
    const QTime h(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.mid(12, 2).toInt());
    if (!h.isValid()) throw erroConversao(origem);
    return QDateTime(d, h);
}

// `ms` is null, not merely empty, when there is no fraction: an empty non-null text would leave a
// lone dot after the seconds. With "31122024235959" and "123" SqlServer gets '2024/12/31
// 23:59:59.123'.
QString dataHora(const QString& texto, const QString& ms, const char* origem) {
    lerDataHora(texto, origem); // every kind reads the value first
    switch (dialeto()) {
    case db::Dialect::Oracle:
        return "TO_DATE('" + lerDataHora(texto, origem).toString("ddMMyyyy HHmmss") + "','DDMMYYYY HH24MISS')";
    case db::Dialect::SqlServer: {
        const QString v = lerDataHora(texto, origem).toString("yyyy/MM/dd HH:mm:ss");
        return "'" + v + (ms.isNull() ? QString() : "." + ms) + "'";
    }
    case db::Dialect::SybaseAny: {
        const QString v = lerDataHora(texto, origem).toString("yyyy/MM/dd HH:mm:ss");
        return "DATETIME ('" + v + (ms.isNull() ? QString() : "." + ms) + "')";
    }
    default:
        return {};
    }
}

// The expression must name its column Agora, the name read back here. An error, or an Empresa
// table with no rows, gives an empty text, so the caller supplies the fallback.
QString primeiraLinha(const QString& expressao) {
    try {
        db::Recordset rs = banco().snapshot("SELECT " + expressao + " FROM Empresa ");
        if (!rs.eof()) return rs["Agora"].toString();
    } catch (const std::exception&) {
    }
    return {};
}

} // namespace

QString DataParaSql(const QString& t) {
    // lerData would accept a longer text and drop its tail, so the exact size is settled here for
    // every kind.
    if (t.size() != 8) throw erroConversao("DataParaSql");
    switch (dialeto()) {
    case db::Dialect::Oracle:
        return "TO_DATE('" + lerData(t, "DataParaSql").toString("ddMMyyyy") + "','DDMMYYYY')";
    case db::Dialect::SqlServer:
        return "'" + lerData(t, "DataParaSql").toString("yyyy/MM/dd") + "'";
    case db::Dialect::SybaseAny:
        return "DATE ('" + lerData(t, "DataParaSql").toString("yyyy/MM/dd") + "')";
    case db::Dialect::SqlBase:
        return lerData(t, "DataParaSql").toString("MM/dd/yyyy");
    case db::Dialect::Access:
        // The calendar is not checked here, but only digits may reach the statement.
        if (!soDigitos(t)) throw erroConversao("DataParaSql");
        // Month and day change places: "05032024" becomes #03/05/2024#.
        return "#" + t.mid(2, 2) + "/" + t.left(2) + "/" + t.mid(4, 4) + "#";
    case db::Dialect::None:
        lerData(t, "DataParaSql");
        break;
    }
    return {};
}

QDate DataParaParametro(const QString& t) {
    if (t.size() != 8) throw erroConversao("DataParaParametro");
    return lerData(t, "DataParaParametro");
}

QDateTime DataHoraParaParametro(const QString& t) { return lerDataHora(t, "DataHoraParaParametro"); }

QString DataHoraParaSql(const QString& t) { return dataHora(t, QString(), "DataHoraParaSql"); }

QString DataHoraMsParaSql(const QString& t) {
    // Empty for a text of 14 characters or fewer, so the size test admits only 17 in all; dataHora
    // then checks the first 14.
    const QString ms = t.mid(14);
    if (ms.size() != 3 || !soDigitos(ms)) throw erroConversao("DataHoraMsParaSql");
    // Oracle drops the milliseconds.
    return dataHora(t.left(14), dialeto() == db::Dialect::Oracle ? QString() : ms, "DataHoraMsParaSql");
}

QDateTime ObtemDataHoraServidor() {
    QString expr;
    switch (dialeto()) {
    case db::Dialect::Oracle: expr = " DISTINCT SYSDATE as Agora "; break;
    case db::Dialect::SqlServer: expr = " DISTINCT GETDATE() as Agora "; break;
    case db::Dialect::SybaseAny: expr = " DISTINCT NOW(*) as Agora "; break;
    default: break;
    }
    try {
        // DISTINCT folds the rows of Empresa into one, since the clock has the same value in each.
        // An error, no rows or an invalid date all lead to the local clock below.
        db::Recordset rs = banco().snapshot("SELECT " + expr + " FROM Empresa ");
        if (!rs.eof()) {
            const QDateTime dt = rs["Agora"].toDateTime();
            if (dt.isValid()) return dt;
        }
    } catch (const std::exception&) {
    }
    return QDateTime::currentDateTime();
}

QString ExpressaoAgoraSql() {
    switch (dialeto()) {
    case db::Dialect::Oracle: return "SYSDATE";
    // The local clock's time, fixed when this is called; the server expressions are evaluated when
    // the statement runs.
    case db::Dialect::SqlBase: return QTime::currentTime().toString("HH:mm:ss");
    case db::Dialect::SqlServer: return "GETDATE()";
    case db::Dialect::SybaseAny: return "NOW(*)";
    default: return {};
    }
}

// The server expressions carry the time of day as well; SqlBase and Access get the local clock's
// date alone.
QString ExpressaoHojeSql() {
    const QDate hoje = QDate::currentDate();
    switch (dialeto()) {
    case db::Dialect::Oracle: return "SYSDATE";
    case db::Dialect::SqlBase: return hoje.toString("MM/dd/yyyy");
    case db::Dialect::Access: return "#" + hoje.toString("MM/dd/yyyy") + "#";
    case db::Dialect::SybaseAny: return "NOW(*)";
    case db::Dialect::SqlServer: return "GETDATE()";
    default: return {};
    }
}

QString SubstrSql(const QString& texto, const QString& inicio, const QString& tamanho) {
    const char* funcao = dialeto() == db::Dialect::SqlServer ? "SUBSTRING" : "SUBSTR";
    return QString("%1(%2, %3, %4)").arg(QLatin1String(funcao), texto, inicio, tamanho);
}

QString TamanhoSql(const QString& texto) {
    return (dialeto() == db::Dialect::SqlServer ? "LEN(" : "LENGTH(") + texto + ")";
}

QString ConcatenaSql(const QString& primeira, const QString& segunda) {
    switch (dialeto()) {
    case db::Dialect::SqlServer: return primeira + "+" + segunda;
    // + adds numbers as well as joining texts, so both sides are made text first.
    case db::Dialect::SybaseAny: return "CAST(" + primeira + " AS CHAR) + CAST(" + segunda + " AS CHAR)";
    default: return primeira + "||" + segunda;
    }
}

AnoMesSql AnoMesDaColuna(const QString& coluna) {
    switch (dialeto()) {
    case db::Dialect::SqlServer: {
        // Style 112 writes YYYYMMDD, whose first six characters are the year and month: 5 March
        // 2024 gives "20240305", then "202403".
        const QString v = "SUBSTRING(CONVERT(CHAR," + coluna + ",112),1,6)";
        return {v, v};
    }
    case db::Dialect::SybaseAny:
        // `coluna` carries the alias here, so it fits a select list only; `grupo` is the alias it
        // defines.
        return {"CAST(DATEFORMAT(" + coluna + ", 'YYYYMM') as CHAR) AnoMes", "AnoMes"};
    default: {
        const QString v = "TO_CHAR(" + coluna + ", 'YYYYMM')";
        return {v, v};
    }
    }
}

QString MesAnoComoServidor(const QDate& data) {
    if (!data.isValid()) return {};
    return data.toString(dialeto() == db::Dialect::Oracle ? "MM/yyyy" : "M/yyyy");
}

QString PorCaracteresSql(const QString& expressao) {
    // The server orders texts by its locale, which skips blanks and signs; the
    // embedded database compares them byte by byte already.
    if (!BancoEmbutido() && dialeto() == db::Dialect::Oracle) return expressao + " COLLATE \"C\"";
    return expressao;
}

// Each use puts two placeholders into the statement, so the pair is bound again wherever the
// expression is repeated.
QString OrdemTextoSql(const QString& expressao) { return PorCaracteresSql("RTRIM(TRANSLATE(" + expressao + ", ?, ?))"); }

bool ServidorDobraBarras() { return dialeto() == db::Dialect::SybaseAny; }

bool BancoEmbutido() { return db::isEmbedded(sessao().ConexaoServidor); }

QString ChamadaEfetivaLoteNoServidor() {
    // The server's schema holds the function (a step only a server runs).
    if (BancoEmbutido() || dialeto() != db::Dialect::Oracle) return {};
    return "SELECT EFETIVALOTE(?, ?, ?, ?, ?, ?, ?, ?)";
}

QString ChamadaEfetivaLotesNoServidor() {
    // A procedure that commits each batch: called outside any transaction.
    if (ChamadaEfetivaLoteNoServidor().isEmpty()) return {};
    return "CALL EFETIVALOTES";
}

QString SubconsultaUmaVezSql() {
    // The embedded planner's spelling needs a limit with its offset; the Oracle
    // dialect's servers read the standard one.
    if (BancoEmbutido()) return " LIMIT -1 OFFSET 0";
    if (dialeto() != db::Dialect::Oracle) return {};
    return " OFFSET 0 ROWS";
}

QString PrimeirasLinhasSql(qint64 n) {
    if (BancoEmbutido()) return QString(" LIMIT %1").arg(n);
    if (dialeto() != db::Dialect::Oracle) return {};
    return QString(" FETCH FIRST %1 ROWS ONLY").arg(n);
}

QString ApagaSaldosZeradosSql() {
    // Every server runs the step that keeps the keys (whatever its kind's spelling).
    if (!BancoEmbutido()) return "SELECT APAGASALDOSZERADOS(?)";
    // The condition is the index's own, written as it is there: only then may
    // the embedded planner read the index.
    return "DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND DEBITO = 0 AND CREDITO = 0 AND SALDOANTERIOR = 0";
}

QString ObtemMilissegundosServidor() {
    QString expr;
    switch (dialeto()) {
    // These characters come out of a random number, not the clock, and may differ from row to row;
    // only the first row is read.
    case db::Dialect::Oracle: expr = " DISTINCT SUBSTR(ABS(DBMS_RANDOM.RANDOM),3,3) as Agora "; break;
    case db::Dialect::SqlServer: expr = " DISTINCT datePART(ms,getdate()) as Agora "; break;
    // Seconds and fraction, cut from the fourth character: "07.123" gives "123".
    case db::Dialect::SybaseAny: expr = " DISTINCT substr(dateformat(NOW(*), 'ss.SSS'), 4,3) as Agora "; break;
    default: return "001";
    }
    const QString v = primeiraLinha(expr);
    return v.isEmpty() ? QString("001") : v;
}

} // namespace zeko
