#pragma once
// Which library the ODBC driver manager loads for a connect string.
#include <QString>

namespace zeko::db {

// The library the driver manager loads for `connectString`: its DRIVER= (a
// path, or a name looked up in the driver settings `odbcinst`, "Driver64"
// before "Driver"), or the driver of its DSN= in the data sources `odbc`;
// empty when neither names one.
QString odbcDriverLibrary(const QString& connectString, const QString& odbcinst, const QString& odbc);

} // namespace zeko::db
