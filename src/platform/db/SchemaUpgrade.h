#pragma once
// Inside the database layer: what creating a database and upgrading one share.
#include "platform/db/Schema.h"

#include <functional>

namespace zeko::db {

// Runs each base file of the schema, prepared, in name order.
void forEachSchemaFile(const std::function<void(const QString& sql)>& run);

// While a step rebuilds a table the embedded database's foreign keys stay off
// (they are checked once at the end) and a renamed table leaves the references
// of other tables, views and triggers alone. Set before the transaction begins.
class UpgradeMode {
public:
    explicit UpgradeMode(Database& db);
    ~UpgradeMode();
    UpgradeMode(const UpgradeMode&) = delete;
    UpgradeMode& operator=(const UpgradeMode&) = delete;

private:
    Database& db_;
    bool foreignKeys_ = false;
};

// Brings the database to the program's version as upgradeSchema does, the versions
// compared first by the steps' file names alone: their texts (compressed resources)
// are read only when the database lacks some step.
void upgradeSchemaWhenOlder(Database& db);

// Applies the steps after version `from`, then checks the foreign keys and
// records the last step's version; inside the caller's transaction.
void applySchemaSteps(Database& db, int from, const std::vector<SchemaStep>& steps);

} // namespace zeko::db
