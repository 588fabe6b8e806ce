/*
 * Maps Curriculum records to and from table Curriculum on the connection that SDBManager shares.
 * Reads go through select, which appends a condition and its bound values to kSelect; recordOf
 * turns each row back into a record. Writes take their columns from presentColumns, so absent
 * fields are neither inserted nor overwritten. Each failure passes its fault to noteFault, either
 * directly or through checked. noteFault reports it to SDBManager at once, or holds the first
 * fault until inTransaction has ended.
 */
#include "Class/Curriculum/CurriculumDB.h"

#include "Class/Curriculum/SDBManager.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Store/Transaction.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr const char* kSelect =
    "SELECT cId,week,day,curriculumName,joint,weekDay,weekCount,timetext,location,color FROM Curriculum";

// One cell of a week's grid reads one row through this index, however many
// rows the table holds.
constexpr const char* kCreateGridIndex =
    "CREATE INDEX IF NOT EXISTS Curriculum_week_weekDay_day ON Curriculum (week, weekDay, day)";
constexpr const char* kGridCell = " WHERE week = ? AND weekDay = ? AND day = ? ORDER BY cId DESC LIMIT 1";

// The written columns in their fixed order, with the record's field for each.
std::vector<std::pair<const char*, const std::optional<std::string>*>> presentColumns(const Curriculum& c)
{
    // Each pair points into c, so the result must not outlive the record. Only present fields are
    // kept, in the table's column order.
    std::vector<std::pair<const char*, const std::optional<std::string>*>> columns;
    for (auto column : { std::pair { "week", &c.week }, std::pair { "day", &c.day },
                         std::pair { "curriculumName", &c.curriculumName }, std::pair { "joint", &c.joint },
                         std::pair { "weekDay", &c.weekDay }, std::pair { "weekCount", &c.weekCount },
                         std::pair { "timetext", &c.timetext }, std::pair { "location", &c.location },
                         std::pair { "color", &c.color } })
        if (*column.second)
            columns.push_back(column);
    return columns;
}

// A row number given as text; nothing for text that is not a whole number.
std::optional<std::int64_t> rowNumber(const std::string& text)
{
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    // from_chars accepts a minus sign but no spaces. "12" gives 12 and "-3" gives -3. "12a", "
    // 12", empty text and values past int64 give nothing.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty())
        return std::nullopt;
    return value;
}

// The current row of a query of kSelect.
Curriculum recordOf(const store::Statement& result)
{
    Curriculum c;
    // A NULL cId stays absent instead of becoming 0.
    if (!result.isNull("cId"))
        c.cId = result.int64("cId");
    c.week = result.optionalText("week");
    c.day = result.optionalText("day");
    c.curriculumName = result.optionalText("curriculumName");
    c.joint = result.optionalText("joint");
    c.weekDay = result.optionalText("weekDay");
    c.weekCount = result.optionalText("weekCount");
    c.timetext = result.optionalText("timetext");
    c.location = result.optionalText("location");
    c.color = result.optionalText("color");
    return c;
}

} // namespace

// The connection is null when the file could not be opened; connected() retries later.
CurriculumDB::CurriculumDB() : db(SDBManager::defaultDBManager()->dataBase()) {}

bool CurriculumDB::connected()
{
    if (db)
        return true;
    // This is retried on every call while db is null, so the object starts working once the file
    // opens.
    db = SDBManager::defaultDBManager()->dataBase();
    return db != nullptr;
}

void CurriculumDB::createDataBase()
{
    if (!db)
        return;
    std::optional<std::int64_t> tables;
    {
        // A failed step leaves tables absent. That falls through to CREATE, which has no IF NOT
        // EXISTS and so runs only when the count was 0 or could not be read.
        auto check = db->prepare("select count(*) from sqlite_master where type ='table' and name = ?");
        check.bind(1, "Curriculum");
        if (check.step())
            tables = check.int64("count(*)");
        else
            noteFault(check.fault());
    }
    if (tables && *tables != 0) {
        foundation::log("数据库已经存在");
    } else if (!checked(db->exec(kCreateStatement))) {
        foundation::log("数据库创建失败");
        return;
    } else {
        foundation::log("数据库创建成功");
    }
    // This also runs on a table that already existed, so such a table gains the index. A failure
    // here is reported but does not stop anything.
    checked(db->exec(kCreateGridIndex));
}

bool CurriculumDB::saveCurriculum(const Curriculum& curriculum)
{
    const auto columns = presentColumns(curriculum);
    // A record with no present field has nothing to insert and returns false.
    if (columns.empty() || !connected())
        return false;
    std::string names, marks;
    std::vector<store::Value> values;
    // For week "3" and joint "5,6" this builds "INSERT INTO Curriculum(week,joint) VALUES (?,?)"
    // and binds "3", then "5,6".
    for (const auto& [name, value] : columns) {
        if (!names.empty())
            names += ',';
        names += name;
        marks += marks.empty() ? "?" : ",?";
        values.emplace_back(*value);
    }
    return checked(db->runValues("INSERT INTO Curriculum(" + names + ") VALUES (" + marks + ")", values));
}

bool CurriculumDB::deleteCurriculumWithId(const std::string& cId)
{
    const auto row = rowNumber(cId);
    if (!row || !connected())
        return false;
    // A DELETE that matches no row still succeeds. The log line is written whatever the result.
    const bool deleted = checked(db->run("DELETE FROM Curriculum WHERE cId = ?", *row));
    foundation::log("删除一条数据");
    return deleted;
}

bool CurriculumDB::mergeWithCurriculum(const Curriculum& curriculum)
{
    const auto columns = presentColumns(curriculum);
    if (!curriculum.cId || columns.empty() || !connected())
        return false;
    std::string assignments;
    std::vector<store::Value> values;
    for (const auto& [name, value] : columns) {
        if (!assignments.empty())
            assignments += ',';
        assignments.append(name).append(" = ?");
        values.emplace_back(*value);
    }
    // cId is bound last, to the final ? of "WHERE cId = ?".
    values.emplace_back(*curriculum.cId);
    return checked(db->runValues("UPDATE Curriculum SET " + assignments + " WHERE cId = ?", values));
}

std::vector<Curriculum> CurriculumDB::findWithUid(const std::string& cId)
{
    const auto row = rowNumber(cId);
    if (!row)
        return {};
    return select(" WHERE cId = ?", { *row });
}

std::vector<Curriculum> CurriculumDB::findWithWhere(const std::string& clause, const std::vector<store::Value>& values)
{
    foundation::log("where: " + clause);
    // The leading space joins the clause to kSelect, so the clause must begin with its own
    // keyword, such as WHERE.
    return select(" " + clause, values);
}

std::vector<Curriculum> CurriculumDB::findCurriculumWithWeek(const std::optional<std::string>& week)
{
    // An absent week adds no condition.
    if (!week)
        return select("", {});
    return select(" WHERE week = ?", { *week });
}

std::vector<Curriculum> CurriculumDB::findGridOfWeek(const std::string& week, int days, int periods)
{
    if (!connected())
        return {};
    // One statement is prepared once, then reset and rebound for each cell. 7 by 12 cells gives 84
    // lookups, each reading at most one row through the grid index.
    auto cell = db->prepare(kSelect + std::string(kGridCell));
    std::vector<Curriculum> rows;
    for (int weekDay = 1; weekDay <= days; ++weekDay) {
        for (int period = 1; period <= periods; ++period) {
            cell.reset();
            // The cell values are bound as decimal text, matching the VARCHAR columns exactly.
            cell.bind(1, week).bind(2, std::to_string(weekDay)).bind(3, std::to_string(period));
            if (cell.step())
                rows.push_back(recordOf(cell));
            // A fault, as opposed to an empty cell, drops the whole grid, so no partial week is
            // shown.
            if (!cell.ok()) {
                noteFault(cell.fault());
                return {};
            }
        }
    }
    // Blocks of different cells may overlap: the one stored later lies on top.
    std::ranges::sort(rows, {}, [](const Curriculum& row) { return row.cId.value_or(0); });
    return rows;
}

std::vector<Curriculum> CurriculumDB::getArray(store::Statement& result)
{
    std::vector<Curriculum> records;
    while (result.step())
        records.push_back(recordOf(result));
    // The caller's statement is replaced by a default one once it has been read.
    result = store::Statement();
    return records;
}

bool CurriculumDB::inTransaction(const std::function<bool()>& work)
{
    if (!connected())
        return false;
    // While this flag is set, noteFault holds faults back instead of reporting them to SDBManager
    // mid-transaction.
    m_inTransaction = true;
    m_faultInTransaction = store::FileFault::None;
    bool committed = false;
    {
        store::Transaction transaction(*db);
        // The short-circuit order matters: work runs only in an active transaction, and commit
        // runs only after work returns true.
        committed = transaction.active() && work() && transaction.commit();
        // A fault noted during work wins; the connection's last fault is used only when none was
        // noted.
        if (!committed && m_faultInTransaction == store::FileFault::None)
            m_faultInTransaction = db->lastFault();
    } // rolled back unless committed
    // This is cleared after the transaction object is gone, so the held fault reaches SDBManager
    // only after the rollback or commit.
    m_inTransaction = false;
    noteFault(m_faultInTransaction);
    return committed;
}

std::vector<Curriculum> CurriculumDB::select(const std::string& condition, const std::vector<store::Value>& values)
{
    if (!connected())
        return {};
    auto result = db->prepare(kSelect + condition);
    for (size_t i = 0; i < values.size(); ++i)
        result.bind(static_cast<int>(i + 1), values[i]);
    std::vector<Curriculum> records;
    while (result.step())
        records.push_back(recordOf(result));
    noteFault(result.fault());
    return records;
}

void CurriculumDB::noteFault(store::FileFault fault)
{
    if (fault == store::FileFault::None || !db)
        return;
    if (m_inTransaction) {
        if (m_faultInTransaction == store::FileFault::None)
            m_faultInTransaction = fault;
        return;
    }
    // Outside a transaction, the fault goes to SDBManager at once.
    SDBManager::connectionFailed(*db, fault);
}

bool CurriculumDB::checked(bool succeeded)
{
    // The fault is read from the connection, so call this straight after the statement being
    // checked.
    if (!succeeded && db)
        noteFault(db->lastFault());
    return succeeded;
}
