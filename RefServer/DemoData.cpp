/*
 * Implements DemoData over one store::Database guarded by m_mutex. open picks the file or memory,
 * seeds a new database in a transaction and makes sure recorded_row exists. query, run and record
 * lock the mutex for each call, and queryJson builds on query. record inserts a client row and
 * notes its table, rowid and estimated size in recorded_row. dropOldestRecorded then removes the
 * oldest noted rows until both limits hold.
 */
#include "RefServer/DemoData.h"

#include "Platform/Store/Transaction.h"

#include <algorithm>
#include <system_error>
#include <variant>

namespace refserver {
namespace {

// Which rows clients added, in the order they came (seq), with their size.
constexpr const char* kRecordedRowTable = R"SQL(
CREATE TABLE IF NOT EXISTS recorded_row (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    table_name TEXT NOT NULL,
    row_id INTEGER NOT NULL,
    bytes INTEGER NOT NULL
)
)SQL";

// Per row beyond its values: the record's own row and the table's keys.
constexpr size_t kRowOverhead = 64;

// An estimate, not the file's true size: kRowOverhead plus each text's length, plus 8 for any
// other value. For example, ("abc", 5) counts 64 + 3 + 8 = 75.
size_t bytesOf(const std::vector<store::Value>& values)
{
    size_t total = kRowOverhead;
    for (const auto& value : values) {
        if (const auto* text = std::get_if<std::string>(&value.storage()))
            total += text->size();
        else
            total += 8;
    }
    return total;
}

// Only names this program writes: the table name is read back from the file.
bool isTableName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || c == '_'))
            return false;
    }
    return true;
}

} // namespace

bool DemoData::open(const std::filesystem::path& dir)
{
    std::lock_guard lock(m_mutex);
    std::filesystem::path file = ":memory:";
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        file = dir / kFileName;
    }
    // Decided before opening, since opening creates the file; an in-memory database is always new.
    const bool isNew = dir.empty() || !std::filesystem::exists(file);
    auto opened = store::Database::open(file);
    if (!opened) {
        m_error = opened.error;
        return false;
    }
    m_db = std::move(opened.db);
    if (isNew && !seed()) {
        m_db.reset();
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec); // a half-seeded file would never be seeded again
        }
        return false;
    }
    // Runs on every open, new file or old, so a file seeded without recorded_row gains it.
    if (!m_db->exec(kRecordedRowTable)) {
        m_error = "cannot keep the record of client rows: " + m_db->lastError();
        m_db.reset();
        return false;
    }
    return true;
}

bool DemoData::seed()
{
    // The whole seed script and its commit run in one transaction; a failure sets m_error from the
    // database's last error.
    store::Transaction transaction(*m_db);
    if (!m_db->exec(kSeedScript) || !transaction.commit()) {
        m_error = "seed failed: " + m_db->lastError();
        return false;
    }
    return true;
}

bool DemoData::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_db != nullptr;
}

std::vector<store::Row> DemoData::query(std::string_view sql, const std::vector<store::Value>& values)
{
    std::lock_guard lock(m_mutex);
    // A closed store answers with no rows, the same as an empty result.
    if (!m_db)
        return {};
    return m_db->queryValues(sql, values);
}

bool DemoData::run(std::string_view sql, const std::vector<store::Value>& values)
{
    std::lock_guard lock(m_mutex);
    return m_db && m_db->runValues(sql, values);
}

bool DemoData::record(std::string_view table, std::string_view insertSql, const std::vector<store::Value>& values)
{
    std::lock_guard lock(m_mutex);
    if (!m_db || !m_db->runValues(insertSql, values))
        return false;
    if (m_db->changes() == 0)
        return true; // ignored as a duplicate: nothing new to keep
    // Notes the row's rowid and the estimated size of its values so the row can be found and
    // counted later.
    m_db->run("INSERT INTO recorded_row (table_name, row_id, bytes) VALUES (?, ?, ?)", std::string(table),
              m_db->lastInsertRowId(), static_cast<std::int64_t>(bytesOf(values)));
    dropOldestRecorded();
    return true;
}

// Called from record with m_mutex already held. Each round reads the totals. When rows exceed
// kMaxRecordedRows or bytes exceed kMaxRecordedBytes, it deletes up to 100 of the oldest noted
// rows, never the newest. For example, at 20001 rows, 100 are dropped, leaving 19901, and the next
// round returns. A single row over the byte limit gives LIMIT 0, no rows, and a return.
void DemoData::dropOldestRecorded()
{
    // Bounded, should a delete fail and leave the totals as they were.
    for (int batch = 0; batch < 1000; ++batch) {
        const auto totals = m_db->query("SELECT COUNT(*) AS n, COALESCE(SUM(bytes), 0) AS bytes FROM recorded_row");
        if (totals.empty())
            return;
        const auto rows = std::stoull(store::textOf(totals.front(), "n"));
        const auto bytes = std::stoull(store::textOf(totals.front(), "bytes"));
        if (rows <= kMaxRecordedRows && bytes <= kMaxRecordedBytes)
            return;
        // A batch at a time; the newest row always stays.
        const auto oldest = m_db->query("SELECT seq, table_name, row_id FROM recorded_row ORDER BY seq LIMIT ?",
                                        static_cast<std::int64_t>(std::min<unsigned long long>(rows - 1, 100)));
        if (oldest.empty())
            return;
        store::Transaction transaction(*m_db);
        for (const auto& row : oldest) {
            const auto table = store::textOf(row, "table_name");
            // A name that fails the check skips the table delete, but its recorded_row entry is
            // still removed.
            if (isTableName(table))
                m_db->run("DELETE FROM " + table + " WHERE rowid = ?", std::stoll(store::textOf(row, "row_id")));
            m_db->run("DELETE FROM recorded_row WHERE seq = ?", std::stoll(store::textOf(row, "seq")));
        }
        // A failed commit stops the trimming; the next record tries again.
        if (!transaction.commit())
            return;
    }
}

nlohmann::json DemoData::queryJson(std::string_view sql, const std::vector<store::Value>& values,
                                   const std::vector<std::string>& addressColumns, const std::string& apiRoot)
{
    auto list = nlohmann::json::array();
    for (const auto& row : query(sql, values)) {
        auto item = nlohmann::json::object();
        // NULL values become JSON null; every other value is converted as stored.
        for (const auto& [column, value] : row)
            item[column] = value ? nlohmann::json(*value) : nlohmann::json();
        for (const auto& column : addressColumns) {
            auto found = item.find(column);
            // Only non-empty strings gain apiRoot: "a.png" becomes apiRoot + "a.png", while
            // numbers, nulls and empty texts stay as they are.
            if (found != item.end() && found->is_string() && !found->get_ref<const std::string&>().empty())
                *found = apiRoot + found->get<std::string>();
        }
        list.push_back(std::move(item));
    }
    return list;
}

} // namespace refserver
