#pragma once
// A database failure as the windows see it: the error number the conventions
// test (3021, 3022, 3146, 3156, 3158, 3200), the driver's description, its source and
// the statement that failed.
#include <QString>
#include <stdexcept>

namespace zeko::db {

enum ErrorNumber : long {
    ErrNoCurrentRecord = 3021, // read past the last row
    ErrDuplicateKey = 3022,    // unique or primary key violated
    ErrOdbcCallFailed = 3146,  // anything else the server refused
    ErrDeleteFailed = 3156,    // a delete the server refused (rows still refer to it)
    ErrRecordLocked = 3158,    // another station holds the row
    ErrReferential = 3200,     // delete or change refused by related rows
    ErrOpenFailed = 3151,      // the database could not be opened
    ErrConnectionLost = 3152,  // the server connection broke: nothing more goes through it
};

class DbError : public std::runtime_error {
public:
    DbError(long number, QString description, QString source, QString sql = {})
        : std::runtime_error(description.toStdString()), number_(number),
          description_(std::move(description)), source_(std::move(source)), sql_(std::move(sql)) {}
    long number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const QString& sql() const { return sql_; }

private:
    long number_;
    QString description_;
    QString source_;
    QString sql_;
};

} // namespace zeko::db
