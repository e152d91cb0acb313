/*
 * Holds the SQL steps that build the schema and brings a database up to a wanted version.
 * MigrateSchema works inside one write transaction: it takes the schema lock, reads the recorded
 * version, runs the steps between that and the target, and records the version reached. The
 * version lives in the schema_version table, which is made here and not by a step, because it must
 * be readable before step 1 has run.
 */
#include "tools/project-server/SchemaMigrations.h"

#include <string>

namespace project_server {

// Written in the SQL both backends accept: INTEGER and TEXT columns, flags as
// 0/1 integers, rows kept in order by an explicit position.
const std::vector<SchemaStep>& SchemaSteps() {
    // Steps must stand in ascending Version order: they run in list order, and the last one counts
    // as the latest. Within a script a table comes after those it references. A placements row
    // refers to a project and platform pair, so that pair must be in project_platforms first, and
    // deleting it deletes its placements. A database already at a version never runs that step
    // again, so a schema change needs a new step at the end.
    static const std::vector<SchemaStep> steps = {
        {1, R"sql(
CREATE TABLE projects (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    signature_digest TEXT NOT NULL
);
CREATE INDEX projects_by_signature ON projects (signature_digest);
CREATE TABLE project_platforms (
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    test_ads INTEGER NOT NULL DEFAULT 0,
    show_ads INTEGER NOT NULL DEFAULT 1,
    show_cross_promo INTEGER NOT NULL DEFAULT 0,
    enable_log INTEGER NOT NULL DEFAULT 0,
    campaign_type INTEGER NOT NULL DEFAULT 0,
    campaign_override INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (project_id, platform)
);
CREATE TABLE placements (
    project_id INTEGER NOT NULL,
    platform TEXT NOT NULL,
    position INTEGER NOT NULL,
    placement TEXT NOT NULL,
    placement_type TEXT NOT NULL,
    use_flag INTEGER NOT NULL,
    PRIMARY KEY (project_id, platform, position),
    FOREIGN KEY (project_id, platform) REFERENCES project_platforms (project_id, platform) ON DELETE CASCADE
);
)sql"},
        {2, R"sql(
CREATE TABLE banner_rows (
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    platform TEXT NOT NULL,
    banner_size INTEGER NOT NULL,
    banner_position INTEGER NOT NULL,
    ad_timer DOUBLE PRECISION NOT NULL,
    PRIMARY KEY (project_id, position)
);
CREATE TABLE key_rows (
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    platform TEXT NOT NULL,
    network TEXT NOT NULL,
    ad_key TEXT NOT NULL,
    PRIMARY KEY (project_id, position)
);
)sql"},
        {3, R"sql(
CREATE TABLE promoted_games (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE store_links (
    game_id INTEGER NOT NULL REFERENCES promoted_games (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    link TEXT NOT NULL,
    PRIMARY KEY (game_id, platform)
);
CREATE TABLE promo_texts (
    game_id INTEGER NOT NULL REFERENCES promoted_games (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    message TEXT NOT NULL,
    PRIMARY KEY (game_id, position)
);
CREATE TABLE creatives (
    file_link TEXT PRIMARY KEY,
    game_id INTEGER NOT NULL REFERENCES promoted_games (id) ON DELETE CASCADE,
    ad_type INTEGER NOT NULL,
    position INTEGER NOT NULL
);
CREATE INDEX creatives_by_game ON creatives (game_id, position);
)sql"},
    };
    return steps;
}

int LatestSchemaVersion() {
    return SchemaSteps().back().Version;
}

int ReadSchemaVersion(SqlConnection& connection) {
    auto rows = connection.Run("SELECT version FROM schema_version");
    // A table without a row belongs to a database no step has been recorded for, and counts as
    // version 0.
    if (rows.empty()) return 0;
    return static_cast<int>(ColumnInt(rows.front(), 0));
}

int MigrateSchema(SqlDatabase& database, int target) {
    int reached = 0;
    InWriteTransaction(database, [&](SqlConnection& connection) {
        // The lock comes before the version is read, so the reading and the steps that depend on
        // it both fall under it. A backend that gives an empty statement has nothing to run here.
        if (!database.LockSchema().empty()) connection.Run(database.LockSchema());
        connection.RunScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const int current = ReadSchemaVersion(connection);
        // This stands before the loop, so a newer database gets none of the steps; the exception
        // leaves the transaction body at once.
        if (current > LatestSchemaVersion())
            throw StoreError("the " + database.Describe() + " has schema version " + std::to_string(current) +
                             ", newer than this server knows (" + std::to_string(LatestSchemaVersion()) +
                             "); use a newer server");
        // Starting from the current version makes a call with nothing to do return what the
        // database already has. That includes a target below it: at version 3 with target 2, no
        // step runs and 3 is returned.
        reached = current;
        for (const auto& step : SchemaSteps()) {
            // From version 1 with target 3, step 1 is skipped and steps 2 and 3 run; with target
            // 2, step 3 is skipped too.
            if (step.Version <= current || step.Version > target) continue;
            connection.RunScript(step.Script);
            reached = step.Version;
        }
        // At version 0 there is no row to update yet, so the first version is inserted. Later runs
        // change that row, and only if a step ran.
        if (current == 0) {
            connection.Run("INSERT INTO schema_version (version) VALUES ($1)",
                           std::vector<SqlValue>{int64_t{reached}});
        } else if (reached != current) {
            connection.Run("UPDATE schema_version SET version = $1", std::vector<SqlValue>{int64_t{reached}});
        }
    });
    return reached;
}

} // namespace project_server
