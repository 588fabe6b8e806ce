#include "Class/Core/StatisticsDatabase.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Store/Transaction.h"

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

constexpr const char* kDeviceType = "2";

} // namespace

std::shared_ptr<StatisticsDatabase> StatisticsDatabase::open(const std::filesystem::path& path,
                                                             std::string_view failureLogLine)
{
    auto opened = store::Database::open(path);
    if (!opened)
        foundation::log(failureLogLine);
    return std::shared_ptr<StatisticsDatabase>(new StatisticsDatabase(std::move(opened.db)));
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
    for (auto sql : { kCreateDataCollection, kCreatePage, kCreateTouch })
        created = m_db->exec(sql) && created;
    return created;
}

bool StatisticsDatabase::insertDeviceRecord(const dataCollection& record)
{
    return runInTransaction(kInsertDeviceRecord,
                            { record.DEVICE_ID_APP, record.DEVICE_ID, record.APP_VER, record.APP_VER_S,
                              record.SYS_TYPE, record.SYS_VER, record.DEVICE_TYPE, record.INSTALL_TIME,
                              record.UNINSTALL_TIME, record.PHONE1, record.PHONE2, record.MODE });
}

std::optional<store::Row> StatisticsDatabase::lastDeviceRecord()
{
    return lastRow(kSelectDeviceRecords, {});
}

bool StatisticsDatabase::insertPageVisit(const StatisticsPageVisit& visit)
{
    return runInTransaction(kInsertPageVisit,
                            { visit.deviceIdApp, visit.startTime, "", "", visit.className, visit.ext1I, "", "", "",
                              "", "", kDeviceType, visit.deviceId });
}

bool StatisticsDatabase::stampPageVisits(const std::string& className, const std::string& startTime,
                                         const std::string& endTime, const std::string& seconds)
{
    return runInTransaction(kStampPageVisits, { endTime, seconds, className, startTime });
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
    store::Transaction transaction(*m_db);
    if (!transaction.active())
        return std::nullopt;
    if (!m_db->runValues(kInsertClickEvent,
                         { event.startTime, event.resourceId, event.eventType, event.result, event.classNameId,
                           event.ext1I, "", "", event.ext1S, "", "", kDeviceType, event.deviceId }))
        return std::nullopt;
    const auto rowId = m_db->lastInsertRowId();
    if (!transaction.commit())
        return std::nullopt;
    return rowId;
}

std::optional<store::Row> StatisticsDatabase::clickEvent(const std::string& classNameId, std::int64_t rowId)
{
    return lastRow(kSelectClickEvent, { classNameId, rowId });
}

bool StatisticsDatabase::runInTransaction(std::string_view sql, const std::vector<store::Value>& values)
{
    if (!m_db)
        return false;
    store::Transaction transaction(*m_db);
    if (!transaction.active() || !m_db->runValues(sql, values))
        return false;
    return transaction.commit();
}

std::optional<store::Row> StatisticsDatabase::lastRow(std::string_view sql, const std::vector<store::Value>& values)
{
    if (!m_db)
        return std::nullopt;
    auto rows = m_db->queryValues(sql, values);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.back());
}
