#pragma once
// One connection to the usage statistics database "DATA.SQLITE" and the
// statements the app runs on it. A connection that failed to open stays
// usable: every statement then fails without effect, as the statistics must
// never disturb a screen. Values are always bound.

#include "Class/Core/StatisticsRows.h"
#include "Class/Core/dataCollection.h"

#include "Platform/Store/Database.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class StatisticsDatabase {
public:
    // Opens (or creates) the file; on failure writes failureLogLine to the log.
    static std::shared_ptr<StatisticsDatabase> open(const std::filesystem::path& path,
                                                    std::string_view failureLogLine);
    // "DATA.SQLITE" in the documents directory.
    static std::filesystem::path defaultPath();

    // Whether the file is a database that holds the three tables.
    static bool isUsable(const std::filesystem::path& path);
    // Renames the file, and the journal files beside it, to
    // "<name>.corrupt-<stamp>" so that a new one can take its place while the
    // old one stays for inspection. False when the file could not be moved.
    static bool moveAside(const std::filesystem::path& path, const std::string& stamp);
    // Deletes the journal files of a database whose file is gone, so that a
    // new file never replays the pages of the old one.
    static void removeJournals(const std::filesystem::path& path);

    bool isOpen() const { return m_db != nullptr; }

    // The three tables, in their fixed order, and their lookup indexes.
    bool createTables();

    bool insertDeviceRecord(const dataCollection& record);
    // The newest device record, if any.
    std::optional<store::Row> lastDeviceRecord();

    bool insertPageVisit(const StatisticsPageVisit& visit);
    // Stamps every visit of one screen object (class name and load time).
    bool stampPageVisits(const std::string& className, const std::string& startTime, const std::string& endTime,
                         const std::string& seconds);
    // The newest visit of one screen object.
    std::optional<store::Row> lastPageVisit(const std::string& className, const std::string& startTime);

    // The new row's ID, or nullopt when nothing was stored.
    std::optional<std::int64_t> insertClickEvent(const StatisticsClickEvent& event);
    // The click event stored under that ID, if it carries that class name id.
    std::optional<store::Row> clickEvent(const std::string& classNameId, std::int64_t rowId);

private:
    explicit StatisticsDatabase(std::unique_ptr<store::Database> db) : m_db(std::move(db)) {}
    void useWriteAheadLog();
    void createIndexes();
    // A page visit runs three statements at every screen change: each is
    // compiled once per connection and kept (null when it does not compile).
    store::Statement* prepared(std::string_view sql);
    // One statement, on its own an atomic change of the file.
    bool run(std::string_view sql, const std::vector<store::Value>& values);
    std::optional<store::Row> lastRow(std::string_view sql, const std::vector<store::Value>& values);

    std::unique_ptr<store::Database> m_db;
    // After m_db: the statements go first.
    std::map<std::string, store::Statement, std::less<>> m_statements;
};
