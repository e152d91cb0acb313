#pragma once
// The schema by version. A database records the version it was last brought
// to; opening it applies every later step in one transaction, so a database
// is either fully at the new version or untouched. A database newer than this
// build is refused rather than written to.

#include "tools/project-server/SqlDatabase.h"

#include <string_view>
#include <vector>

namespace project_server {

struct SchemaStep {
    int Version;
    std::string_view Script; // statements without parameters
};

const std::vector<SchemaStep>& SchemaSteps();
int LatestSchemaVersion();

// Brings the database to `target` (the latest by default) and returns the
// version it now has. Throws StoreError for a newer database.
int MigrateSchema(SqlDatabase& database, int target = LatestSchemaVersion());

int ReadSchemaVersion(SqlConnection& connection);

} // namespace project_server
