#pragma once
// The narrow SQL surface the project store is written against, so one store
// runs on SQLite (a file beside the server) and on PostgreSQL (one database
// shared by several server processes). Values always travel as bound
// parameters ($1, $2, ... in the statement text); no caller ever splices a
// value into SQL. Both backends return every column as text (or none for
// NULL), which keeps the store's reading code identical for the two.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace project_server {

// A database that cannot be opened, a statement the database refused, a
// schema newer than this build: anything the caller must report, not hide.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // One statement with $1..$n bound to `params`, in order; the result rows.
    virtual SqlRows Run(std::string_view sql, std::span<const SqlValue> params = {}) = 0;
    // A fixed script of several statements without parameters (schema changes).
    virtual void RunScript(std::string_view sql) = 0;
    // The connection can no longer be used (the server went away); the pool drops it.
    virtual bool IsBroken() const { return false; }
};

// Connections are made on demand up to a limit and handed out one caller at
// a time; a caller holds its connection for as long as its lease lives.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;
    ConnectionPool(Factory factory, size_t limit);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    Lease Borrow();

private:
    void GiveBack(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    size_t limit_;
    size_t made_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual ConnectionPool::Lease Borrow() = 0;
    // Opens a transaction that will write (SQLite takes the write lock at once,
    // so two writers never deadlock upgrading their locks).
    virtual std::string_view BeginWrite() const = 0;
    // Run first inside the migration transaction so two processes starting at
    // once migrate one after the other; empty when the transaction is enough.
    virtual std::string_view LockSchema() const = 0;
    // For messages: which kind of database, never its credentials.
    virtual std::string Describe() const = 0;
};

// Runs `work` in one write transaction on one connection: committed when it
// returns, rolled back when it throws.
void InWriteTransaction(SqlDatabase& database, const std::function<void(SqlConnection&)>& work);

// Reading helpers for the text columns both backends return.
int64_t ColumnInt(const SqlRow& row, size_t column);
double ColumnDouble(const SqlRow& row, size_t column);
std::string ColumnText(const SqlRow& row, size_t column);

} // namespace project_server
