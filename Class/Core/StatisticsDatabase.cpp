/*
 * Wraps one connection to the statistics file and keeps its statements compiled. open builds the
 * object even when the file did not open, then switches it to write-ahead logging and creates the
 * indexes. createTables makes the three tables on a first run. Each insert, update and select goes
 * through run or lastRow: they take a kept statement from prepared, bind every value by position,
 * step it to the end and reset it. Static helpers check a file for the three tables, move a
 * damaged file and its journals aside, or delete leftover journals.
 */
#include "Class/Core/StatisticsDatabase.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"

#include <algorithm>
#include <array>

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

// Twelve placeholders in dataCollection's field order, which insertDeviceRecord binds field by
// field.
constexpr std::string_view kInsertDeviceRecord =
    "insert into dataCollectionDB (DEVICE_ID_APP, DEVICE_ID,APP_VER,APP_VER_S,SYS_TYPE,SYS_VER,DEVICE_TYPE,"
    "INSTALL_TIME,UNINSTALL_TIME,PHONE1,PHONE2,MODE) values (?,?,?,?,?,?,?,?,?,?,?,?)";
// There is no order by here, so lastRow keeps whichever row the scan yields last.
constexpr std::string_view kSelectDeviceRecords = "select * from dataCollectionDB ";

constexpr std::string_view kInsertPageVisit =
    "insert into pageDB (DEVICE_ID_APP,startTime ,endTime ,jianGeTime , className, EXT1_I, EXT2_I , "
    "EXT3_I , EXT1_S , EXT2_S , EXT3_S , DEVICETYPE , DEVICE_ID ) values (?,?,?,?,?,?,?,?,?,?,?,?,?)";
// Matches every row of one screen object, so repeated inserts with the same class name and start
// time are all stamped together.
constexpr std::string_view kStampPageVisits =
    "update pageDB set endTime = ?, jianGeTime = ? where  className = ? and startTime = ? ";
// Uses the same key as the update; lastRow returns the last match.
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
// ClassNameID repeats across clicks with the same event code, which is why the click select also
// filters by ID.
constexpr std::string_view kCreateTouchIndex =
    "create index if not exists touchDB_ClassNameID on touchDB (ClassNameID)";

// isUsable requires all three table names among these rows; extra tables do not matter.
constexpr std::string_view kListTables = "select name from sqlite_master where type = 'table'";

constexpr const char* kDeviceType = "2";

constexpr std::array<const char*, 2> kJournalSuffixes { "-wal", "-shm" };

} // namespace

std::shared_ptr<StatisticsDatabase> StatisticsDatabase::open(const std::filesystem::path& path,
                                                             std::string_view failureLogLine)
{
    // Every statistics connection and its statements stay on the main thread.
    auto opened = store::Database::open(path, { .oneThread = true });
    // The failure is only logged. The object is built either way, and with a null connection every
    // statement returns false or nullopt.
    if (!opened)
        foundation::log(failureLogLine);
    // Built with new, because the constructor is private.
    std::shared_ptr<StatisticsDatabase> database(new StatisticsDatabase(std::move(opened.db)));
    // Both helpers return at once on a null connection.
    database->useWriteAheadLog();
    database->createIndexes();
    return database;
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

bool StatisticsDatabase::isUsable(const std::filesystem::path& path)
{
    // A separate connection opened without the oneThread option, used only for this check.
    auto opened = store::Database::open(path);
    if (!opened)
        return false;
    const auto rows = opened.db->query(kListTables);
    return std::ranges::all_of(std::array { "dataCollectionDB", "pageDB", "touchDB" }, [&](const char* table) {
        return std::ranges::any_of(rows, [&](const store::Row& row) { return store::textOf(row, "name") == table; });
    });
}

bool StatisticsDatabase::moveAside(const std::filesystem::path& path, const std::string& stamp)
{
    // Appends to the full file name: for "DATA.SQLITE", suffix "-wal" and stamp "S", the name
    // becomes "DATA.SQLITE-wal.corrupt-S".
    const auto aside = [&](const std::string& suffix) {
        auto name = path;
        name += suffix + ".corrupt-" + stamp;
        return name;
    };
    std::error_code error;
    std::filesystem::rename(path, aside(""), error);
    // When the main file cannot move, false returns and the journals stay untouched.
    if (error)
        return false;
    for (const char* suffix : kJournalSuffixes) {
        auto journal = path;
        journal += suffix;
        std::error_code ignored;
        // A journal that is missing or fails to move is skipped; the result depends only on the
        // main file.
        if (std::filesystem::exists(journal, ignored))
            std::filesystem::rename(journal, aside(suffix), ignored);
    }
    return true;
}

void StatisticsDatabase::removeJournals(const std::filesystem::path& path)
{
    for (const char* suffix : kJournalSuffixes) {
        auto journal = path;
        journal += suffix;
        std::error_code ignored;
        // Every error is ignored, a missing file included.
        std::filesystem::remove(journal, ignored);
    }
}

std::filesystem::path StatisticsDatabase::defaultPath()
{
    return foundation::Paths::documentPath("DATA.SQLITE");
}

bool StatisticsDatabase::createTables()
{
    if (!m_db)
        return false;
    bool created = true;
    // Each statement runs even after an earlier one fails, because exec comes before &&. created
    // ends false if any of them failed.
    for (auto sql : { kCreateDataCollection, kCreatePage, kCreateTouch })
        created = m_db->exec(sql) && created;
    // Indexes come after the tables, because on a first run the open-time createIndexes found no
    // tables to index.
    createIndexes();
    return created;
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
    // endTime and jianGeTime start as "" until stampPageVisits fills them. ext1I binds as NULL
    // while signed out.
    return run(kInsertPageVisit, { visit.deviceIdApp, visit.startTime, "", "", visit.className, visit.ext1I, "", "",
                                   "", "", "", kDeviceType, visit.deviceId });
}

bool StatisticsDatabase::stampPageVisits(const std::string& className, const std::string& startTime,
                                         const std::string& endTime, const std::string& seconds)
{
    // Bound in placeholder order: the new endTime and jianGeTime first, then the className and
    // startTime of the where clause.
    return run(kStampPageVisits, { endTime, seconds, className, startTime });
}

std::optional<store::Row> StatisticsDatabase::lastPageVisit(const std::string& className,
                                                            const std::string& startTime)
{
    return lastRow(kSelectPageVisits, { className, startTime });
}

std::optional<std::int64_t> StatisticsDatabase::insertClickEvent(const StatisticsClickEvent& event)
{
    if (!m_db)
        return std::nullopt;
    // One connection on the main thread: the row ID read after the insert is its own.
    if (!run(kInsertClickEvent, { event.startTime, event.resourceId, event.eventType, event.result,
                                  event.classNameId, event.ext1I, "", "", event.ext1S, "", "", kDeviceType,
                                  event.deviceId }))
        return std::nullopt;
    // Read straight after the insert, on the same connection.
    return m_db->lastInsertRowId();
}

std::optional<store::Row> StatisticsDatabase::clickEvent(const std::string& classNameId, std::int64_t rowId)
{
    // Both keys must match, so an ID whose row carries another class name id gives nullopt.
    return lastRow(kSelectClickEvent, { classNameId, rowId });
}

store::Statement* StatisticsDatabase::prepared(std::string_view sql)
{
    if (!m_db)
        return nullptr;
    // Keyed by SQL text. std::less<> lets the string_view look up without building a string.
    if (auto kept = m_statements.find(sql); kept != m_statements.end())
        return &kept->second;
    auto statement = m_db->prepare(sql);
    // Not kept: a statement on a table that is not there yet compiles once it is.
    if (!statement.valid() || !statement.ok())
        return nullptr;
    // The pointer goes into a map node, and map nodes do not move when later statements are
    // inserted.
    return &m_statements.emplace(std::string(sql), std::move(statement)).first->second;
}

namespace {

void bindAll(store::Statement& statement, const std::vector<store::Value>& values)
{
    // Reset before binding, because a kept statement may hold state from its last use. Every
    // placeholder is then rebound by position, starting at 1.
    statement.reset();
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), values[i]);
}

} // namespace

bool StatisticsDatabase::run(std::string_view sql, const std::vector<store::Value>& values)
{
    auto* statement = prepared(sql);
    if (!statement)
        return false;
    bindAll(*statement, values);
    // Steps until there are no more rows or an error occurs; ok() then tells which.
    while (statement->step()) { }
    const bool done = statement->ok();
    // A kept statement that is not reset holds the file open for reading.
    statement->reset();
    return done;
}

std::optional<store::Row> StatisticsDatabase::lastRow(std::string_view sql, const std::vector<store::Value>& values)
{
    auto* statement = prepared(sql);
    if (!statement)
        return std::nullopt;
    bindAll(*statement, values);
    std::optional<store::Row> last;
    while (statement->step())
        last = statement->row();
    const bool done = statement->ok();
    statement->reset();
    // A failure midway discards any row already read, so a partial scan is never returned as the
    // last row.
    return done ? last : std::nullopt;
}
