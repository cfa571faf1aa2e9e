#pragma once
// Oracle functions the statements use, registered on every embedded connection:
// TO_DATE, TO_CHAR, TO_NUMBER, SYSDATE, NVL, RPAD, TRANSLATE, and SUM replaced by an exact
// decimal sum so that amounts never drift.
struct sqlite3;

namespace zeko::db {

void registerSqliteFunctions(sqlite3* handle);

} // namespace zeko::db
