#include "tools/project-server/SqliteDatabase.h"

#include <sqlite3.h>

#include <charconv>
#include <string>
#include <unordered_map>

namespace project_server {
namespace {

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file) {
        // The pool hands a connection to one thread at a time, so SQLite's own
        // per-connection mutex is not needed.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw StoreError("cannot open the SQLite database " + file.string() + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
        RunScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }
    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements_)
            sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows Run(std::string_view sql, std::span<const SqlValue> params) override {
        sqlite3_stmt* statement = Prepared(sql);
        // Reset on every way out, so the next use starts clean and no read lock lingers.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{statement};
        const int expected = sqlite3_bind_parameter_count(statement);
        if (expected != static_cast<int>(params.size()))
            throw StoreError("statement expects " + std::to_string(expected) + " parameters, got " +
                             std::to_string(params.size()) + ": " + std::string(sql));
        for (size_t i = 0; i < params.size(); ++i)
            Bind(statement, static_cast<int>(i + 1), params[i]);

        SqlRows rows;
        const int columns = sqlite3_column_count(statement);
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) throw StoreError(Failure("statement failed", sql));
            SqlRow row(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) continue;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row[static_cast<size_t>(c)] =
                    std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c)));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void RunScript(std::string_view sql) override {
        char* error = nullptr;
        const std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("script failed: " + message);
        }
    }

private:
    sqlite3_stmt* Prepared(std::string_view sql) {
        std::string key(sql);
        if (auto found = statements_.find(key); found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK)
            throw StoreError(Failure("cannot prepare", sql));
        statements_.emplace(std::move(key), statement);
        return statement;
    }

    // Parameters are written $1..$n in the text; SQLite numbers named
    // parameters by first appearance, so look each one up by its name.
    void Bind(sqlite3_stmt* statement, int number, const SqlValue& value) {
        std::string name(1, '$'); // (appended, not "$" + ...: GCC 12 warns wrongly on that at -O3)
        name += std::to_string(number);
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) throw StoreError("statement has no parameter " + name);
        int result = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(value)) {
            result = sqlite3_bind_null(statement, index);
        } else if (const auto* integer = std::get_if<int64_t>(&value)) {
            result = sqlite3_bind_int64(statement, index, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            result = sqlite3_bind_double(statement, index, *real);
        } else {
            const auto& text = std::get<std::string>(value);
            result = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
        }
        if (result != SQLITE_OK) throw StoreError("cannot bind " + name + ": " + sqlite3_errmsg(db_));
    }

    std::string Failure(std::string_view what, std::string_view sql) const {
        return std::string(what) + ": " + sqlite3_errmsg(db_) + " (" + std::string(sql) + ")";
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// SQLite counts its memory use under one process-wide lock by default, which
// every request thread would queue on; the server has no use for the count.
// This must run before SQLite initialises, so it runs before the first open.
void TuneSqliteOnce() {
    static const bool tuned = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); // refused (harmlessly) if SQLite is already running
        return true;
    }();
    (void)tuned;
}

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file, size_t connections)
    : file_((TuneSqliteOnce(), std::move(file))),
      pool_([this] { return std::make_unique<SqliteConnection>(file_); }, connections) {
    Borrow(); // opens the file now, so a bad path fails at start-up, not on the first request
}

std::string SqliteDatabase::Describe() const {
    return "SQLite database " + file_.string();
}

} // namespace project_server
