/*
 * Hangs a trace callback on the connection's SQLite handle. As a statement starts, the callback
 * hands its text to the `aoComecar` hook, then keeps it once if it folds an id column's case. The
 * object's address is the callback's context, so it must stay alive until `para` clears the trace.
 */
#include "support/CaixaDeMatricula.h"

#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>
#include <strings.h>

namespace zeko::test {

bool CaixaDeMatricula::DobraMatricula(const QString& sql) {
    // `UPPER(TRIM(G.AMATR_MATRICULA))` matches: a folding, nested trims, an alias, a word
    // containing MATRICULA; `UPPER(NOME)` does not.
    static const QRegularExpression caixa(
        R"(\b(?:UPPER|LOWER|UCASE|LCASE|INITCAP)\s*\(\s*(?:(?:RTRIM|LTRIM|TRIM)\s*\(\s*)*(?:\w+\.)?\w*(?:MATRICULA|MATR|USUARIO)\w*\b)",
        QRegularExpression::CaseInsensitiveOption);
    return caixa.match(sql).hasMatch();
}

CaixaDeMatricula::CaixaDeMatricula(db::Database& db) : handle_(db.sqliteHandle()) {
    if (handle_)
        sqlite3_trace_v2(static_cast<sqlite3*>(handle_), SQLITE_TRACE_STMT, &CaixaDeMatricula::aoExecutar, this);
}

void CaixaDeMatricula::para() {
    if (handle_) sqlite3_trace_v2(static_cast<sqlite3*>(handle_), 0, nullptr, nullptr);
    handle_ = nullptr;
}

int CaixaDeMatricula::aoExecutar(unsigned tipo, void* contexto, void* sentenca, void*) {
    if (tipo != SQLITE_TRACE_STMT) return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentenca));
    auto* eu = static_cast<CaixaDeMatricula*>(contexto);
    // Comes before the filter below, so the hook also hears statements that fold nothing.
    if (eu->antes_ && sql) eu->antes_(QString::fromUtf8(sql));
    // Most statements fold nothing: the expression runs only on those that name a folding.
    if (!sql || !(strcasestr(sql, "UPPER") || strcasestr(sql, "LOWER") || strcasestr(sql, "CASE") ||
                  strcasestr(sql, "INITCAP")))
        return 0;
    const QString texto = QString::fromUtf8(sql);
    if (DobraMatricula(texto) && !eu->achadas_.contains(texto)) eu->achadas_ << texto;
    return 0;
}

} // namespace zeko::test
