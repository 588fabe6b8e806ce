#pragma once
// One connection to the usage statistics database "DATA.SQLITE" and the
// statements the app runs on it. A connection that failed to open stays
// usable: every statement then fails without effect, as the statistics must
// never disturb a screen. A file found damaged or read-only, at the launch
// check or by any statement, is moved aside and made again, so the
// statistics never stop for good; a busy file or a full disk only fails the
// statement. A file that a start killed while making it left is completed,
// not moved aside. Values are always bound.
//
// Every statement waits on the main thread while the file is busy. Once one
// has waited the busy timeout out, the statements on that file do not wait
// again until one goes through: a write meanwhile is kept, in its order, and
// written before the next statement that goes through.

#include "Class/Core/Statistics/StatisticsRows.h"
#include "Class/Core/Statistics/dataCollection.h"

#include "Platform/Store/DamagedFile.h"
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

    // What the launch check found of a file.
    enum class Verdict {
        // A database whose three tables have the columns their create
        // statements give, whose every page reads (SQLite's quick check),
        // and which takes writes.
        Usable,
        // It can no longer hold the statistics: not a database, pages that do
        // not read, other columns, or read-only. Moved aside.
        Damaged,
        // What a start left that ended while it made the file: no rows (not
        // even the installation's device record) and no tables but the three,
        // each with its columns, if there at all. Completed as a new file is.
        Incomplete,
        // The check could not finish, and says nothing of the file: another
        // connection kept writing past the busy timeout, the disk is full, an
        // I/O error. The file and its rows stay; only that statement failed.
        Unavailable,
    };
    struct FileCheck {
        Verdict verdict;
        std::string reason; // why it is not usable
    };
    static FileCheck check(const std::filesystem::path& path);
    // Moves a file that cannot hold the statistics aside, to
    // "<name>.corrupt-<stamp>" with its journal files, and has the next open
    // of the path make it again with the installation's device record; every
    // connection of this process to the old file opens the new one at its
    // next statement. False when the file could not be moved.
    static bool moveAside(const std::filesystem::path& path);

    bool isOpen() const { return m_db != nullptr; }

    // The three tables, in their fixed order, and their lookup indexes, all
    // in one transaction: a kill leaves all of them or none.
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
    // What this process knows of one path's file (its moves aside).
    struct FileState;
    static std::shared_ptr<FileState> fileStateOf(const std::filesystem::path& path);

    StatisticsDatabase(std::filesystem::path path, std::string_view failureLogLine);
    // Opens the path; a file that is not a database is moved aside first,
    // and a file moved aside is made again.
    void connect(bool mayMoveAside = true);
    void disconnect();
    // The connection, opened anew when the file was moved aside since.
    store::Database* connection();
    // After a statement failed: a damaged or read-only file is moved aside
    // (unless another file took its place meanwhile) and the connection
    // opened again. True when there is a new connection to retry on.
    bool recoverFrom(store::FileFault fault, const std::string& error);
    void useWriteAheadLog();
    void createIndexes();
    // A page visit runs three statements at every screen change: each is
    // compiled once per connection and kept (null when it does not compile).
    store::Statement* prepared(std::string_view sql);
    enum class Outcome { Done, Busy, Failed };
    // One statement, on its own an atomic change of the file; read steps it.
    // A damaged or read-only file is moved aside and the statement runs once
    // more on the file made again.
    Outcome execute(std::string_view sql, const std::vector<store::Value>& values,
                    const std::function<void(store::Statement&)>& read, bool writes);
    // Writes the writes kept while the file was busy, in their order; false
    // when it is still busy.
    bool writeKeptWrites();
    bool run(std::string_view sql, const std::vector<store::Value>& values);
    std::optional<store::Row> lastRow(std::string_view sql, const std::vector<store::Value>& values);

    const std::filesystem::path m_path;
    const std::string m_failureLogLine;
    const std::shared_ptr<FileState> m_fileState;
    // The file this connection opened, and the moves aside it has seen.
    std::optional<store::FileIdentity> m_file;
    unsigned m_movesAsideSeen { 0 };
    // While the file is made again, a failure is not recovered from again.
    bool m_rebuilding { false };
    std::unique_ptr<store::Database> m_db;
    // After m_db: the statements go first.
    std::map<std::string, store::Statement, std::less<>> m_statements;
};
