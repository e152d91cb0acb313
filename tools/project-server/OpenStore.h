#pragma once
// Opens the store a `--db` value names: a PostgreSQL connection text
// ("postgresql://..." or "postgres://...") or else the path of a SQLite file.

#include "tools/project-server/ProjectStore.h"

#include <memory>
#include <string>

namespace project_server {

bool NamesPostgres(const std::string& where);

// `connections`: how many requests may read at once.
std::unique_ptr<ProjectStore> OpenStore(const std::string& where, size_t connections);

} // namespace project_server
