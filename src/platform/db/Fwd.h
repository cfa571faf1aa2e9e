#pragma once
// Names of the database layer for headers that only pass them around; the
// code that runs statements includes Database.h.
#include <vector>

namespace zeko::db {

class Database;
class Recordset;
class Value;
class Param;
class DbError;
class Transaction;
using Params = std::vector<Param>;

} // namespace zeko::db
