#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Store/Transaction.h"

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

namespace {

// The installation's files keep these schemas, byte for byte.
constexpr std::string_view kCreateDataCollection =
    "create table if not exists dataCollectionDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "DEVICE_ID_APP TEXT,DEVICE_ID TEXT,APP_VER TEXT, APP_VER_S TEXT, SYS_TYPE TEXT, SYS_VER TEXT,"
    "DEVICE_TYPE TEXT,INSTALL_TIME TEXT,UNINSTALL_TIME TEXT,PHONE1 TEXT,PHONE2 TEXT,MODE TEXT)";
constexpr std::string_view kCreatePage =
    "create table if not exists pageDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "DEVICE_ID_APP TEXT,startTime TEXT,endTime TEXT,jianGeTime TEXT, className TEXT, EXT1_I TEXT, "
    "EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, EXT2_S TEXT, EXT3_S TEXT, DEVICETYPE TEXT, DEVICE_ID TEXT)";
constexpr std::string_view kCreateTouch =
    "create table if not exists touchDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "startTime TEXT,RESOURCE_ID TEXT,EVENTTYPE TEXT, RESULT TEXT,ClassNameID TEXT, EXT1_I TEXT, "
    "EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, EXT2_S TEXT, EXT3_S TEXT, DEVICETYPE TEXT, DEVICE_ID TEXT)";

constexpr std::string_view kInsertDeviceRecord =
    "insert into dataCollectionDB (DEVICE_ID_APP, DEVICE_ID,APP_VER,APP_VER_S,SYS_TYPE,SYS_VER,DEVICE_TYPE,"
    "INSTALL_TIME,UNINSTALL_TIME,PHONE1,PHONE2,MODE) values (?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr std::string_view kSelectDeviceRecords = "select * from dataCollectionDB ";

constexpr std::string_view kInsertPageVisit =
    "insert into pageDB (DEVICE_ID_APP,startTime ,endTime ,jianGeTime , className, EXT1_I, EXT2_I , "
    "EXT3_I , EXT1_S , EXT2_S , EXT3_S , DEVICETYPE , DEVICE_ID ) values (?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr std::string_view kStampPageVisits =
    "update pageDB set endTime = ?, jianGeTime = ? where  className = ? and startTime = ? ";
constexpr std::string_view kSelectPageVisits = "select * from pageDB where className = ? and startTime = ? ";

constexpr std::string_view kInsertClickEvent =
    "insert into touchDB (startTime,RESOURCE_ID ,EVENTTYPE ,RESULT , ClassNameID , EXT1_I, EXT2_I , "
    "EXT3_I , EXT1_S , EXT2_S , EXT3_S , DEVICETYPE , DEVICE_ID) values (?,?,?,?,?,?,?,?,?,?,?,?,?)";
// By ID as well, so that each click uploads the row it inserted.
constexpr std::string_view kSelectClickEvent = "select * from touchDB where ClassNameID = ? and ID = ?";

// The tables grow for the life of the installation; without these every
// page visit's update and select and every click's select scans them.
constexpr std::string_view kCreatePageIndex =
    "create index if not exists pageDB_className_startTime on pageDB (className, startTime)";
constexpr std::string_view kCreateTouchIndex =
    "create index if not exists touchDB_ClassNameID on touchDB (ClassNameID)";

constexpr const char* kDeviceType = "2";

// The tables, each with the statement that gives its columns.
constexpr std::array<std::pair<const char*, std::string_view>, 3> kTables { {
    { "dataCollectionDB", kCreateDataCollection },
    { "pageDB", kCreatePage },
    { "touchDB", kCreateTouch },
} };

// The columns each table has when its create statement made it, as SQLite
// reports them, in the order of kTables.
const std::vector<std::vector<store::Row>>& expectedColumns()
{
    static const auto columns = [] {
        std::vector<std::vector<store::Row>> tables;
        auto scratch = store::Database::open(":memory:");
        for (const auto& [table, create] : kTables) {
            if (scratch)
                scratch.db->exec(create);
            tables.push_back(scratch ? scratch.db->tableColumns(table) : std::vector<store::Row> {});
        }
        return tables;
    }();
    return columns;
}

} // namespace

namespace {

// Writes kept while the file is busy, at most: a file busy for a whole run
// must not take the memory with it.
constexpr size_t kMaxKeptWrites = 10000;

struct KeptWrite {
    std::string_view sql; // one of the statements above
    std::vector<store::Value> values;
};

} // namespace

struct StatisticsDatabase::FileState {
    unsigned movesAside { 0 };
    // The next open of the path makes the file again.
    bool rebuildPending { false };
    // A statement waited the busy timeout out: until one goes through, the
    // statements on the file try once and do not wait.
    bool busy { false };
    // The writes that met the busy file, in their order.
    std::deque<KeptWrite> keptWrites;
};

std::shared_ptr<StatisticsDatabase::FileState> StatisticsDatabase::fileStateOf(const std::filesystem::path& path)
{
    // Main thread only, as every statistics connection.
    static std::map<std::string, std::shared_ptr<FileState>> states;
    auto& state = states[path.lexically_normal().string()];
    if (!state)
        state = std::make_shared<FileState>();
    return state;
}

std::shared_ptr<StatisticsDatabase> StatisticsDatabase::open(const std::filesystem::path& path,
                                                             std::string_view failureLogLine)
{
    std::shared_ptr<StatisticsDatabase> database(new StatisticsDatabase(path, failureLogLine));
    database->connect();
    return database;
}

StatisticsDatabase::StatisticsDatabase(std::filesystem::path path, std::string_view failureLogLine)
    : m_path(std::move(path))
    , m_failureLogLine(failureLogLine)
    , m_fileState(fileStateOf(m_path))
{
}

void StatisticsDatabase::connect(bool mayMoveAside)
{
    m_movesAsideSeen = m_fileState->movesAside;
    std::error_code error;
    const bool rebuild = m_fileState->rebuildPending && !std::filesystem::exists(m_path, error);
    // Every statistics connection and its statements stay on the main thread.
    auto opened = store::Database::open(m_path, { .oneThread = true });
    if (!opened && opened.fault != store::FileFault::None && mayMoveAside && moveAside(m_path)) {
        foundation::log(m_path.filename().string() + " unusable (" + opened.error + "); moved aside and created again");
        connect(false);
        return;
    }
    if (!opened) {
        foundation::log(m_failureLogLine);
        return;
    }
    m_db = std::move(opened.db);
    m_file = store::fileIdentity(m_path);
    useWriteAheadLog();
    if (rebuild) {
        m_fileState->rebuildPending = false;
        m_rebuilding = true;
        DeviceRecord::recreateInDatabase(*this);
        m_rebuilding = false;
    }
    createIndexes();
}

void StatisticsDatabase::disconnect()
{
    m_statements.clear();
    m_db.reset();
    m_file.reset();
}

store::Database* StatisticsDatabase::connection()
{
    if (m_movesAsideSeen != m_fileState->movesAside) {
        disconnect();
        connect();
    }
    return m_db.get();
}

bool StatisticsDatabase::recoverFrom(store::FileFault fault, const std::string& error)
{
    if (fault == store::FileFault::None || m_rebuilding)
        return false;
    // Only the file this connection found wanting is moved: one that took
    // its place since is another file.
    if (m_movesAsideSeen == m_fileState->movesAside && m_file && store::fileIdentity(m_path) == m_file) {
        if (!moveAside(m_path))
            return false;
        foundation::log(m_path.filename().string() + " unusable (" + error + "); moved aside and created again");
    }
    disconnect();
    connect();
    return m_db != nullptr;
}

// A usage row may be lost in a power cut, but never in a crash of the app,
// and the file is never corrupted; a commit no longer waits for the disk.
void StatisticsDatabase::useWriteAheadLog()
{
    if (!m_db)
        return;
    m_db->exec("PRAGMA journal_mode=WAL");
    m_db->exec("PRAGMA synchronous=NORMAL");
    m_db->checkpointInBackground();
}

// Before the first run's tables exist this fails without effect; the first
// run's createTables() makes them.
void StatisticsDatabase::createIndexes()
{
    if (!m_db)
        return;
    m_db->exec(kCreatePageIndex);
    m_db->exec(kCreateTouchIndex);
}

namespace {

// A failure is damage only when SQLite says so of the file; a busy file, a
// full disk or an I/O error say nothing of it.
StatisticsDatabase::Verdict verdictOf(store::FileFault fault)
{
    return fault == store::FileFault::None ? StatisticsDatabase::Verdict::Unavailable
                                           : StatisticsDatabase::Verdict::Damaged;
}

} // namespace

StatisticsDatabase::FileCheck StatisticsDatabase::check(const std::filesystem::path& path)
{
    auto opened = store::Database::open(path, { .oneThread = true });
    if (!opened)
        return { verdictOf(opened.fault), opened.error };
    auto& db = *opened.db;
    std::string missing;
    bool holdsRows = false;
    for (size_t i = 0; i < kTables.size(); ++i) {
        const std::string table = kTables[i].first;
        const auto columns = db.tableColumns(table);
        if (!db.lastError().empty())
            return { verdictOf(db.lastFault()), db.lastError() };
        if (columns.empty()) {
            missing += (missing.empty() ? "" : ", ") + table;
            continue;
        }
        if (columns != expectedColumns()[i])
            return { Verdict::Damaged, table + " has other columns" };
        const auto rows = db.query("select 1 from " + table + " limit 1");
        if (!db.lastError().empty())
            return { verdictOf(db.lastFault()), db.lastError() };
        holdsRows = holdsRows || !rows.empty();
    }
    if (!db.quickCheck() || !db.canWrite()) {
        // The launch's wait counts as a statement's: the run's statements do not wait again.
        if (db.lastBusy())
            fileStateOf(path)->busy = true;
        return { verdictOf(db.lastFault()), db.lastError() };
    }
    if (holdsRows && missing.empty())
        return { Verdict::Usable, {} };
    // Tables of another kind say the file was never one of these.
    const auto others = db.query("select name from sqlite_master where type = 'table' and name not like 'sqlite!_%' "
                                 "escape '!' and name not in ('dataCollectionDB', 'pageDB', 'touchDB')");
    if (!db.lastError().empty())
        return { verdictOf(db.lastFault()), db.lastError() };
    if (!holdsRows && others.empty())
        return { Verdict::Incomplete, missing.empty() ? "no rows" : "no rows, lacks " + missing };
    if (missing.empty())
        return { Verdict::Usable, {} };
    return { Verdict::Damaged, "lacks " + missing };
}

bool StatisticsDatabase::moveAside(const std::filesystem::path& path)
{
    if (!store::moveAside(path, statisticsFileStamp()))
        return false;
    auto state = fileStateOf(path);
    ++state->movesAside;
    state->rebuildPending = true;
    return true;
}

std::filesystem::path StatisticsDatabase::defaultPath()
{
    return foundation::Paths::documentPath("DATA.SQLITE");
}

bool StatisticsDatabase::createTables()
{
    if (!connection())
        return false;
    // Three statements on their own would be three changes of the file: a
    // first start killed between them left some of the tables.
    store::Transaction transaction(*m_db);
    bool created = transaction.active();
    for (const auto& table : kTables)
        created = created && m_db->exec(table.second);
    if (created)
        createIndexes();
    return created && transaction.commit();
}

bool StatisticsDatabase::insertDeviceRecord(const dataCollection& record)
{
    return run(kInsertDeviceRecord,
               { record.DEVICE_ID_APP, record.DEVICE_ID, record.APP_VER, record.APP_VER_S, record.SYS_TYPE,
                 record.SYS_VER, record.DEVICE_TYPE, record.INSTALL_TIME, record.UNINSTALL_TIME, record.PHONE1,
                 record.PHONE2, record.MODE });
}

std::optional<store::Row> StatisticsDatabase::lastDeviceRecord()
{
    return lastRow(kSelectDeviceRecords, {});
}

bool StatisticsDatabase::insertPageVisit(const StatisticsPageVisit& visit)
{
    return run(kInsertPageVisit, { visit.deviceIdApp, visit.startTime, "", "", visit.className, visit.ext1I, "", "",
                                   "", "", "", kDeviceType, visit.deviceId });
}

bool StatisticsDatabase::stampPageVisits(const std::string& className, const std::string& startTime,
                                         const std::string& endTime, const std::string& seconds)
{
    return run(kStampPageVisits, { endTime, seconds, className, startTime });
}

std::optional<store::Row> StatisticsDatabase::lastPageVisit(const std::string& className,
                                                            const std::string& startTime)
{
    return lastRow(kSelectPageVisits, { className, startTime });
}

std::optional<std::int64_t> StatisticsDatabase::insertClickEvent(const StatisticsClickEvent& event)
{
    // One connection on the main thread: the row ID read after the insert is its own.
    if (!run(kInsertClickEvent, { event.startTime, event.resourceId, event.eventType, event.result,
                                  event.classNameId, event.ext1I, "", "", event.ext1S, "", "", kDeviceType,
                                  event.deviceId }))
        return std::nullopt;
    return m_db->lastInsertRowId();
}

std::optional<store::Row> StatisticsDatabase::clickEvent(const std::string& classNameId, std::int64_t rowId)
{
    return lastRow(kSelectClickEvent, { classNameId, rowId });
}

store::Statement* StatisticsDatabase::prepared(std::string_view sql)
{
    if (!connection())
        return nullptr;
    if (auto kept = m_statements.find(sql); kept != m_statements.end())
        return &kept->second;
    auto statement = m_db->prepare(sql);
    // Not kept: a statement on a table that is not there yet compiles once it is.
    if (!statement.valid() || !statement.ok())
        return nullptr;
    return &m_statements.emplace(std::string(sql), std::move(statement)).first->second;
}

namespace {

void bindAll(store::Statement& statement, const std::vector<store::Value>& values)
{
    statement.reset();
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), values[i]);
}

} // namespace

StatisticsDatabase::Outcome StatisticsDatabase::execute(std::string_view sql, const std::vector<store::Value>& values,
                                                       const std::function<void(store::Statement&)>& read,
                                                       bool writes)
{
    for (bool retried = false;; retried = true) {
        auto fault = store::FileFault::None;
        bool busy = false;
        std::string error;
        if (auto* statement = prepared(sql)) {
            m_db->waitWhenBusy(!m_fileState->busy);
            bindAll(*statement, values);
            read(*statement);
            const bool done = statement->ok();
            fault = statement->fault();
            busy = statement->busy();
            error = statement->error();
            // A kept statement that is not reset holds the file open for reading.
            statement->reset();
            if (done) {
                if (writes)
                    m_fileState->busy = false;
                return Outcome::Done;
            }
        } else if (m_db) {
            fault = m_db->lastFault();
            busy = m_db->lastBusy();
            error = m_db->lastError();
        }
        if (busy) {
            if (!std::exchange(m_fileState->busy, true))
                foundation::log(m_path.filename().string() + " busy (" + error
                                + "); its statements do not wait for it until one goes through");
            return Outcome::Busy;
        }
        if (retried || !recoverFrom(fault, error)) {
            // A full disk: the row is lost, the file stays.
            if (!error.empty())
                foundation::log(m_path.filename().string() + " statement failed (" + error + ")");
            return Outcome::Failed;
        }
    }
}

namespace {

void stepAll(store::Statement& statement)
{
    while (statement.step()) { }
}

} // namespace

bool StatisticsDatabase::writeKeptWrites()
{
    auto& kept = m_fileState->keptWrites;
    while (!kept.empty()) {
        const KeptWrite write = kept.front();
        if (execute(write.sql, write.values, stepAll, true) == Outcome::Busy)
            return false;
        // Written, or failed for good (and logged).
        kept.pop_front();
    }
    return true;
}

bool StatisticsDatabase::run(std::string_view sql, const std::vector<store::Value>& values)
{
    // The kept writes go first; while the file is made again, its device
    // record does.
    const auto outcome
        = m_rebuilding || writeKeptWrites() ? execute(sql, values, stepAll, true) : Outcome::Busy;
    if (outcome != Outcome::Busy)
        return outcome == Outcome::Done;
    auto& kept = m_fileState->keptWrites;
    if (kept.size() < kMaxKeptWrites)
        kept.push_back({ sql, values });
    else
        foundation::log(m_path.filename().string() + " busy for " + std::to_string(kMaxKeptWrites)
                        + " writes; a row is lost");
    return false;
}

std::optional<store::Row> StatisticsDatabase::lastRow(std::string_view sql, const std::vector<store::Value>& values)
{
    // A row still kept would be missing from the answer.
    writeKeptWrites();
    std::optional<store::Row> last;
    const auto outcome = execute(
        sql, values,
        [&](store::Statement& statement) {
            last.reset();
            while (statement.step())
                last = statement.row();
        },
        false);
    return outcome == Outcome::Done ? last : std::nullopt;
}
