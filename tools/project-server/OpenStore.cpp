/*
 * Picks the database behind a SqlProjectStore from the text of `where`, trying the PostgreSQL
 * prefixes first and taking other non-empty text as a SQLite path.
 */
#include "tools/project-server/OpenStore.h"

#include "tools/project-server/PostgresDatabase.h"
#include "tools/project-server/SqlProjectStore.h"
#include "tools/project-server/SqliteDatabase.h"

namespace project_server {

// A case-sensitive prefix test: libpq's keyword form, such as host=db, does not match.
bool NamesPostgres(const std::string& where) {
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<ProjectStore> OpenStore(const std::string& where, size_t connections) {
    if (NamesPostgres(where))
        return std::make_unique<SqlProjectStore>(std::make_unique<PostgresDatabase>(where, connections));
    if (where.empty()) throw StoreError("no database given");
    return std::make_unique<SqlProjectStore>(std::make_unique<SqliteDatabase>(where, connections));
}

} // namespace project_server
