/*
 * Lends out database connections up to a limit, wraps writes in a transaction, and turns text
 * columns back into values. Borrow hands out a Lease, whose destructor returns the connection
 * through GiveBack, which wakes one waiting borrower. mutex_ guards idle_ and made_, the count of
 * connections idle, lent or being opened. The pool must outlive its leases, which keep a plain
 * pointer to it.
 */
#include "tools/project-server/SqlDatabase.h"

#include <charconv>
#include <cstdlib>

namespace project_server {

ConnectionPool::ConnectionPool(Factory factory, size_t limit) : factory_(std::move(factory)), limit_(limit) {
    // With a limit of 0 the wait in Borrow could never end.
    if (limit_ == 0) limit_ = 1;
}

ConnectionPool::Lease::~Lease() {
    // A moved-from lease holds a null connection_ and returns nothing.
    if (pool_ && connection_) pool_->GiveBack(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || made_ < limit_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is claimed before unlocking, so a slow factory call neither blocks other borrowers
    // nor lets them pass limit_.
    ++made_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --made_;
        returned_.notify_one();
        throw;
    }
}

void ConnectionPool::GiveBack(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->IsBroken()) {
        --made_; // the next borrower makes a fresh one
    } else {
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

void InWriteTransaction(SqlDatabase& database, const std::function<void(SqlConnection&)>& work) {
    auto lease = database.Borrow();
    lease->Run(database.BeginWrite());
    try {
        work(*lease);
        // Inside the try, so a refused COMMIT is rolled back as well.
        lease->Run("COMMIT");
    } catch (...) {
        try {
            lease->Run("ROLLBACK");
        } catch (const StoreError&) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

int64_t ColumnInt(const SqlRow& row, size_t column) {
    if (column >= row.size() || !row[column]) return 0;
    const std::string& text = *row[column];
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "12abc" parses as 12 but stops early and is refused, as is an
    // empty text.
    if (error != std::errc() || end != text.data() + text.size())
        throw StoreError("column " + std::to_string(column) + " is not an integer: " + text);
    return value;
}

double ColumnDouble(const SqlRow& row, size_t column) {
    if (column >= row.size() || !row[column]) return 0.0;
    const std::string& text = *row[column];
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw StoreError("column " + std::to_string(column) + " is not a number: " + text);
    return value;
}

std::string ColumnText(const SqlRow& row, size_t column) {
    if (column >= row.size() || !row[column]) return {};
    return *row[column];
}

} // namespace project_server
