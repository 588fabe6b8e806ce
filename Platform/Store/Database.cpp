#include "Platform/Store/Database.h"

#include "Platform/Foundation/PlatformSettings.h"
#include "Platform/Foundation/RunLoop.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace store {

std::string textOf(const Row& row, const std::string& column)
{
    const auto found = row.find(column);
    return found != row.end() && found->second ? *found->second : std::string();
}

namespace {

int busyTimeoutMilliseconds()
{
    return static_cast<int>(std::lround(foundation::Settings::number(foundation::kDatabaseBusyTimeout) * 1000));
}

// What a statement of a connection waits for a busy file: none once it is told not to wait.
int busyWaitMilliseconds(bool waits)
{
    return waits ? busyTimeoutMilliseconds() : 0;
}

bool isFile(const std::filesystem::path& path)
{
    const auto text = path.string();
    return !text.empty() && text != ":memory:" && text.rfind("file:", 0) != 0;
}

} // namespace

struct BackgroundCheckpoint : std::enable_shared_from_this<BackgroundCheckpoint> {
    BackgroundCheckpoint(std::string file, int length) : path(std::move(file)), pages(length) { }

    const std::string path;
    // Read and written on the connection's thread only.
    int pages;
    // How long a writer that has outrun the copying waits for a copy that
    // runs: as long as a statement of its connection waits for a busy file.
    int writerWaitMilliseconds { 0 };
    // One copy at a time per connection; commits meanwhile only append.
    std::atomic<bool> pending { false };
    // Held by the global queue's copy while it runs: SQLite lets one
    // checkpoint at a time copy, and refuses a second at once.
    std::mutex copying;
};

namespace {

// Writes that never pause outrun the copying: what they append during a copy
// is left over, and the log only starts again from the top once all of it is
// copied. At this many times the usual length the committing connection
// copies the rest itself, as SQLite would have, so the file stays bounded.
// A copy of the global queue's that runs then is waited for first, as long
// as for a busy file: SQLite would refuse the writer's own copy while it
// runs, and a queue thread that gets no processor for a while would let the
// log grow without a bound.
// Lower factors make a burst of writes wait for the disk more often.
constexpr int kInlineCheckpointFactor = 16;
// How often a writer that waits for a running copy looks again.
constexpr int kCopyWaitStepMilliseconds = 10;

// Waits for the global queue's copy as SQLite waits for a busy file: in
// sleeps of the connection's file layer, up to the connection's busy wait
// (the main thread's waits are capped by that setting's range). True once
// the caller holds `copying`.
bool takeCopyingWithin(sqlite3* db, const char* name, BackgroundCheckpoint& checkpoint)
{
    sqlite3_vfs* files = nullptr;
    sqlite3_file_control(db, name, SQLITE_FCNTL_VFS_POINTER, &files);
    for (int waited = 0; !checkpoint.copying.try_lock(); waited += kCopyWaitStepMilliseconds) {
        if (waited >= checkpoint.writerWaitMilliseconds || !files)
            return false;
        files->xSleep(files, kCopyWaitStepMilliseconds * 1000);
    }
    return true;
}

void checkpointOnGlobalQueue(std::shared_ptr<BackgroundCheckpoint> state)
{
    foundation::RunLoop::main().dispatchGlobal([state = std::move(state)] {
        std::lock_guard lock(state->copying);
        sqlite3* db = nullptr;
        // Never creates: a file moved away meanwhile has nothing to copy back.
        // A new connection finds the log at its first read; a checkpoint
        // before that has none to copy. Passive: copies what no reader still
        // needs and never waits.
        if (sqlite3_open_v2(state->path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                == SQLITE_OK
            && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close(db);
        state->pending = false;
    });
}

// Called by SQLite after each commit, with the log's length in pages.
int walCommitted(void* context, sqlite3* db, const char* name, int pages)
{
    auto* checkpoint = static_cast<BackgroundCheckpoint*>(context);
    if (pages >= checkpoint->pages * kInlineCheckpointFactor) {
        // The commit is made: a copy that runs past the wait (a slow disk)
        // leaves the log to the next commit, and this statement succeeds.
        // An error here would report a made commit as failed.
        if (!takeCopyingWithin(db, name, *checkpoint))
            return SQLITE_OK;
        std::lock_guard lock(checkpoint->copying, std::adopt_lock);
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= checkpoint->pages && !checkpoint->pending.exchange(true))
        checkpointOnGlobalQueue(checkpoint->shared_from_this());
    return SQLITE_OK;
}

} // namespace

OpenResult Database::open(const std::filesystem::path& path, OpenOptions options)
{
    // Nothing reads SQLite's memory statistics, and keeping them takes a
    // process-wide lock at every allocation. Only possible before SQLite's
    // first use; later it is refused and changes nothing.
    [[maybe_unused]] static const int withoutMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    try {
        auto connection = std::make_shared<SQLite::Database>(
            path.string(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | (options.oneThread ? SQLite::OPEN_NOMUTEX : 0));
        // A file that another connection or process is writing is busy, not
        // damaged: a statement waits this long for the write to end, then fails.
        connection->setBusyTimeout(busyTimeoutMilliseconds());
        // Databases hold personal data: owner only. SQLite gives its journal
        // files the database file's mode.
        if (isFile(path))
            ::chmod(path.c_str(), 0600);
        // SQLite reads the header lazily; read the schema now so a file that
        // is not a database fails here and not at the first real statement.
        SQLite::Statement probe(*connection, "SELECT count(*) FROM sqlite_master");
        probe.executeStep();
        return { std::unique_ptr<Database>(new Database(path, std::move(connection))), {} };
    } catch (const std::exception& e) {
        return { nullptr, e.what(), fileFaultOf(resultCodeOf(e)) };
    }
}

Database::Database(std::filesystem::path path, std::shared_ptr<SQLite::Database> connection)
    : m_path(std::move(path))
    , m_connection(std::move(connection))
{
}

Database::~Database()
{
    // Statements may keep the connection open after this: their commits
    // copy the log back themselves again.
    if (m_checkpoint)
        sqlite3_wal_autocheckpoint(m_connection->getHandle(), m_checkpoint->pages);
}

void Database::waitWhenBusy(bool wait)
{
    if (wait == m_waitsWhenBusy)
        return;
    const int milliseconds = busyWaitMilliseconds(wait);
    // No busy handler at all: SQLITE_BUSY at the first try.
    if (sqlite3_busy_timeout(m_connection->getHandle(), milliseconds) != SQLITE_OK)
        return;
    m_waitsWhenBusy = wait;
    if (m_checkpoint)
        m_checkpoint->writerWaitMilliseconds = milliseconds;
}

void Database::checkpointInBackground(int pages)
{
    if (!m_checkpoint)
        m_checkpoint = std::make_shared<BackgroundCheckpoint>(m_path.string(), pages);
    m_checkpoint->pages = pages;
    m_checkpoint->writerWaitMilliseconds = busyWaitMilliseconds(m_waitsWhenBusy);
    sqlite3_wal_hook(m_connection->getHandle(), walCommitted, m_checkpoint.get());
    // A burst may leave a long log behind: it is cut back to twice the usual
    // length when it starts again from the top.
    try {
        const auto pageSize = m_connection->execAndGet("PRAGMA page_size").getInt64();
        execKeepingError("PRAGMA journal_size_limit=" + std::to_string(2 * pages * pageSize));
    } catch (const std::exception&) {
        // The limit only saves disk space.
    }
}

bool Database::fail(const std::string& error, int code)
{
    m_lastError = error;
    m_lastCode = code;
    return false;
}

bool Database::fail(const Statement& statement)
{
    return fail(statement.error(), statement.m_code);
}

bool Database::succeed()
{
    m_lastError.clear();
    m_lastCode = -1;
    return true;
}

bool Database::exec(std::string_view sql)
{
    try {
        m_connection->exec(std::string(sql));
    } catch (const std::exception& e) {
        return fail(e.what(), resultCodeOf(e));
    }
    return succeed();
}

bool Database::execKeepingError(std::string_view sql)
{
    return m_connection->tryExec(std::string(sql)) == SQLite::OK;
}

Statement Database::prepare(std::string_view sql)
{
    Statement statement(m_connection, sql);
    if (statement.ok())
        succeed();
    else
        fail(statement);
    return statement;
}

Statement Database::prepareBound(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepare(sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), values[i]);
    return statement;
}

bool Database::runValues(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepareBound(sql, values);
    while (statement.step()) { }
    if (!statement.ok())
        return fail(statement);
    return succeed();
}

std::vector<Row> Database::queryValues(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepareBound(sql, values);
    std::vector<Row> rows;
    while (statement.step())
        rows.push_back(statement.row());
    if (!statement.ok()) {
        fail(statement);
        return {};
    }
    succeed();
    return rows;
}

bool Database::quickCheck()
{
    // One row "ok", or one row per problem found.
    const auto rows = query("PRAGMA quick_check");
    if (!m_lastError.empty())
        return false;
    if (rows.size() == 1 && rows.front().size() == 1 && rows.front().begin()->second == "ok")
        return true;
    return fail(rows.empty() || rows.front().empty() ? "quick check gave no answer"
                                                      : rows.front().begin()->second.value_or("quick check failed"),
                SQLITE_CORRUPT);
}

std::vector<Row> Database::tableColumns(const std::string& table)
{
    return query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", table);
}

bool Database::canWrite()
{
    // BEGIN IMMEDIATE alone passes on a file whose format forbids writing:
    // only a page written finds that. The user version is the one value
    // every file has; it is written as it was and rolled back.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    const auto version = query("PRAGMA user_version");
    const bool written = m_lastError.empty() && version.size() == 1
        && exec("PRAGMA user_version = " + std::to_string(std::strtoll(textOf(version.front(), "user_version").c_str(), nullptr, 10)));
    const std::string error = m_lastError;
    const int code = m_lastCode;
    execKeepingError("ROLLBACK");
    return written || fail(error, code);
}

std::int64_t Database::lastInsertRowId() const { return m_connection->getLastInsertRowid(); }

int Database::changes() const { return m_connection->getChanges(); }

} // namespace store
