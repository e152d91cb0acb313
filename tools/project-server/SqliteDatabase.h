#pragma once
// The SQLite backend: one database file beside the server, nothing to set
// up. Connections run in write-ahead-log mode so requests read while an admin
// command writes; each connection keeps its prepared statements.

#include "tools/project-server/SqlDatabase.h"

#include <filesystem>

namespace project_server {

class SqliteDatabase final : public SqlDatabase {
public:
    // Creates the file when missing. `connections` bounds the pool (one per
    // request thread is enough: a request holds one only while it reads).
    SqliteDatabase(std::filesystem::path file, size_t connections);

    ConnectionPool::Lease Borrow() override { return pool_.Borrow(); }
    std::string_view BeginWrite() const override { return "BEGIN IMMEDIATE"; }
    std::string_view LockSchema() const override { return {}; }
    std::string Describe() const override;

private:
    std::filesystem::path file_;
    ConnectionPool pool_;
};

} // namespace project_server
