#pragma once
// The PostgreSQL backend (libpq), for a studio that runs several stateless
// server processes against one database. The connection text is whatever
// libpq accepts ("postgresql://user@host:port/db", keywords); it may carry a
// password, so it is never logged or shown: messages name only the host.

#include "tools/project-server/SqlDatabase.h"

#include <string>

namespace project_server {

class PostgresDatabase final : public SqlDatabase {
public:
    PostgresDatabase(std::string connection, size_t connections);

    ConnectionPool::Lease Borrow() override { return pool_.Borrow(); }
    std::string_view BeginWrite() const override { return "BEGIN"; }
    // Server processes starting together migrate one at a time (the number is
    // this server's own lock key).
    std::string_view LockSchema() const override { return "SELECT pg_advisory_xact_lock(731101)"; }
    std::string Describe() const override;

private:
    std::string connection_;
    std::string host_;
    ConnectionPool pool_;
};

} // namespace project_server
