/*
 * Runs SQL against PostgreSQL through libpq, on pooled connections. A connection turns parameters
 * into text, sends the statement and hands the PGresult to Collect, which copies the rows out or
 * throws StoreError. Statements with parameters are prepared once per connection and found again
 * by their exact SQL text. The first connection is opened during construction.
 */
#include "tools/project-server/PostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <unordered_map>
#include <vector>

namespace project_server {
namespace {

// NULL is reported through isNull because an empty string is a real value of its own. The last
// line expects a string and throws std::bad_variant_access for anything else.
std::string ParameterText(const SqlValue& value, bool& isNull) {
    isNull = false;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        isNull = true;
        return {};
    }
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale: 0.1 gives "0.1".
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return std::string(buffer, end);
    }
    return std::get<std::string>(value);
}

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied before PQfinish frees the connection that owns it. PQfinish is
            // needed even after a failed connect, and the destructor does not run when a
            // constructor throws.
            std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            throw StoreError("cannot connect to PostgreSQL: " + Trimmed(message));
        }
        // Notices (such as "relation already exists, skipping") are not errors.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresConnection() override { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool IsBroken() const override { return PQstatus(conn_) != CONNECTION_OK; }

    SqlRows Run(std::string_view sql, std::span<const SqlValue> params) override {
        // values points into texts, so texts gets its full size first; growing it later would move
        // the strings and leave dangling pointers.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            bool isNull = false;
            texts[i] = ParameterText(params[i], isNull);
            values[i] = isNull ? nullptr : texts[i].c_str();
        }
        PGresult* result = nullptr;
        if (params.empty()) {
            // Transaction control and other one-off statements: not worth preparing.
            result = PQexecParams(conn_, std::string(sql).c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        } else {
            const std::string& name = Prepared(sql, static_cast<int>(params.size()));
            result = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                    nullptr, nullptr, 0);
        }
        return Collect(result, sql);
    }

    void RunScript(std::string_view sql) override {
        // PQexec accepts several statements separated by semicolons, which PQexecParams does not.
        PGresult* result = PQexec(conn_, std::string(sql).c_str());
        Collect(result, sql);
    }

private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    // Names follow the size of names_: the first statement is s1, the second s2. An entry is added
    // only once Collect accepts the PQprepare result, so a refused statement does not use up its
    // name. References into an unordered_map survive rehashing, so returning one is fine.
    const std::string& Prepared(std::string_view sql, int count) {
        std::string key(sql);
        if (auto found = names_.find(key); found != names_.end()) return found->second;
        std::string name(1, 's'); // (appended, not "s" + ...: GCC 12 warns wrongly on that at -O3)
        name += std::to_string(names_.size() + 1);
        PGresult* result = PQprepare(conn_, name.c_str(), key.c_str(), count, nullptr);
        Collect(result, sql);
        return names_.emplace(std::move(key), std::move(name)).first->second;
    }

    // Takes over result and clears it whether it throws or returns, so callers must not use it
    // afterwards. A null result counts as a fatal error, and its message comes from the
    // connection.
    SqlRows Collect(PGresult* result, std::string_view sql) {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
            PQclear(result);
            throw StoreError("PostgreSQL refused a statement: " + Trimmed(message) + " (" + std::string(sql) +
                             ")");
        }
        SqlRows rows;
        const int count = PQntuples(result);
        const int columns = PQnfields(result);
        rows.reserve(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            SqlRow row(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) continue;
                row[static_cast<size_t>(c)] =
                    std::string(PQgetvalue(result, r, c), static_cast<size_t>(PQgetlength(result, r, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> names_;
};

} // namespace

PostgresDatabase::PostgresDatabase(std::string connection, size_t connections)
    : connection_(std::move(connection)),
      pool_([this] { return std::make_unique<PostgresConnection>(connection_); }, connections) {
    auto lease = Borrow(); // connect now, so a bad address fails at start-up
    (void)lease;
    // Null, returned for text libpq cannot parse, skips the loop, and PQconninfoFree accepts it.
    PQconninfoOption* options = PQconninfoParse(connection_.c_str(), nullptr);
    for (auto* option = options; option && option->keyword; ++option) {
        if (std::string_view(option->keyword) == "host" && option->val) host_ = option->val;
    }
    PQconninfoFree(options);
}

std::string PostgresDatabase::Describe() const {
    return "PostgreSQL database" + (host_.empty() ? std::string() : " on " + host_);
}

} // namespace project_server
