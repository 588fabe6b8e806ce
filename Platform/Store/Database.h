#pragma once
// One SQLite connection. Every call reports failure as a value (false, an
// empty result, an invalid statement) with the reason in lastError();
// nothing throws out of it. Values are always bound, never written into SQL.

#include "Platform/Store/FileFault.h"
#include "Platform/Store/Statement.h"
#include "Platform/Store/Value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace store {

// The column's text, "" when it is NULL or missing.
std::string textOf(const Row& row, const std::string& column);

struct OpenResult;
struct BackgroundCheckpoint;

struct OpenOptions {
    // The caller uses the connection, and its statements, from one thread at
    // a time; SQLite then skips its own lock around every call.
    bool oneThread { false };
};

class Database {
public:
    // Opens the file, creating it when missing. A missing directory or a file
    // that is not a database comes back as an error, never as a connection.
    static OpenResult open(const std::filesystem::path& path, OpenOptions options = {});

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    const std::string& lastError() const { return m_lastError; }
    // What the last failure says about the file; None after a success.
    FileFault lastFault() const { return fileFaultOf(m_lastCode); }
    // Whether the last failure was a file busy past the wait.
    bool lastBusy() const { return !m_lastError.empty() && isBusy(m_lastCode); }

    // Whether a statement that finds the file busy waits for it, up to
    // DATABASE_BUSY_TIMEOUT (as a new connection does), or fails at once.
    void waitWhenBusy(bool wait);
    bool waitsWhenBusy() const { return m_waitsWhenBusy; }

    // One or more statements without values (schema, BEGIN/COMMIT).
    bool exec(std::string_view sql);

    // One statement with its values bound in order.
    template <typename... Params>
    bool run(std::string_view sql, const Params&... params)
    {
        return runValues(sql, { Value(params)... });
    }
    bool runValues(std::string_view sql, const std::vector<Value>& values);

    // Every row of one statement; empty with lastError() set on failure.
    template <typename... Params>
    std::vector<Row> query(std::string_view sql, const Params&... params)
    {
        return queryValues(sql, { Value(params)... });
    }
    std::vector<Row> queryValues(std::string_view sql, const std::vector<Value>& values);

    // An invalid statement (ok() false) when the SQL does not compile.
    Statement prepare(std::string_view sql);

    // SQLite's quick check: every page of every table and index reads.
    // False, with the first problem in lastError(), when one does not.
    bool quickCheck();
    // The columns of a table as SQLite reports them (name, declared type,
    // not-null flag, default, place in the primary key), in their order;
    // empty when there is no such table.
    std::vector<Row> tableColumns(const std::string& table);
    // Whether the file takes a write: one is made and rolled back.
    bool canWrite();

    std::int64_t lastInsertRowId() const;
    int changes() const;

    // For a file in WAL mode: a commit no longer copies the log back into the
    // file itself, which waits for the disk twice. Once the log holds `pages`
    // pages, a connection of its own does it on the global queue, one copy at
    // a time. A writer that outruns it copies the log itself, after waiting
    // for a running copy as long as for a busy file (waitWhenBusy); past that
    // wait its commit stands and the copy falls to its next commit. Set after
    // the journal mode; PRAGMA wal_autocheckpoint undoes it.
    void checkpointInBackground(int pages = 1000);

private:
    friend class Transaction;
    Database(std::filesystem::path path, std::shared_ptr<SQLite::Database> connection);
    Statement prepareBound(std::string_view sql, const std::vector<Value>& values);
    bool fail(const std::string& error, int code = -1);
    bool fail(const Statement& statement);
    bool succeed();
    // Runs SQL without touching lastError(), so a clean-up keeps the reason
    // of the failure that caused it.
    bool execKeepingError(std::string_view sql);

    std::filesystem::path m_path;
    std::shared_ptr<SQLite::Database> m_connection;
    std::string m_lastError;
    int m_lastCode { -1 }; // SQLite's result code of m_lastError
    bool m_waitsWhenBusy { true };
    std::shared_ptr<BackgroundCheckpoint> m_checkpoint;
};

struct OpenResult {
    std::unique_ptr<Database> db;
    std::string error;
    // A file that is not a database, or does not read, says so here.
    FileFault fault { FileFault::None };

    explicit operator bool() const { return db != nullptr; }
};

} // namespace store
