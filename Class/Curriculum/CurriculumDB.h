#pragma once
// Table Curriculum over the shared timetable connection: one row per teaching
// week of a course. Every value is bound. The writes say whether they
// succeeded, so a caller can roll back; without a connection the reads are
// empty and the writes do nothing. One made while the file could not be
// opened (busy past the busy timeout) asks for the connection again at each
// read and write, so a screen opened then saves once the file is free. A
// failure that finds the file damaged or read-only has SDBManager move it
// aside (once any transaction has ended).

#include "Class/Curriculum/Curriculum.h"

#include "Platform/Store/Database.h"
#include "Platform/Store/Statement.h"
#include "Platform/Store/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CurriculumDB {
public:
    // The table as installations have it, byte for byte.
    static constexpr const char* kCreateStatement =
        "CREATE TABLE Curriculum (cId INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, week VARCHAR(50),day VARCHAR(50),"
        "curriculumName VARCHAR(50), joint VARCHAR(50), weekDay VARCHAR(50), weekCount VARCHAR(128),"
        "timetext VARCHAR(50), location VARCHAR(50), color VARCHAR(50))";

    // Takes the shared connection of SDBManager.
    CurriculumDB();

    std::shared_ptr<store::Database> db;

    // Creates the table when it is missing, on the connection this table
    // object was made with (it does not ask again).
    void createDataBase();
    // One new row from the present fields; cId is never written.
    bool saveCurriculum(const Curriculum& curriculum);
    bool deleteCurriculumWithId(const std::string& cId);
    // The present fields into the row of the record's cId; false without a cId.
    bool mergeWithCurriculum(const Curriculum& curriculum);

    std::vector<Curriculum> findWithUid(const std::string& cId);
    // clause holds "?" for each of values, in order; only the clause is logged.
    std::vector<Curriculum> findWithWhere(const std::string& clause, const std::vector<store::Value>& values);
    // Every row when week is absent.
    std::vector<Curriculum> findCurriculumWithWeek(const std::optional<std::string>& week);
    // What a week's grid shows: of the rows of the week whose weekDay is 1 to
    // days and whose day (first period) is 1 to periods, the one stored last
    // in each cell; in the order they were stored. The time and memory it
    // takes do not grow with the rows of other weeks, other cells or the
    // same cell.
    std::vector<Curriculum> findGridOfWeek(const std::string& week, int days, int periods);
    // The rows of an open query as records, in result order.
    static std::vector<Curriculum> getArray(store::Statement& result);

    // Runs work in one transaction: committed when work returns true, rolled back otherwise.
    bool inTransaction(const std::function<bool()>& work);

private:
    // The shared connection, asked for again when there was none; false
    // when the file still cannot be opened.
    bool connected();
    std::vector<Curriculum> select(const std::string& condition, const std::vector<store::Value>& values);
    // Reports a failure's fault to SDBManager, after the transaction when one runs.
    void noteFault(store::FileFault fault);
    bool checked(bool succeeded);

    bool m_inTransaction { false };
    store::FileFault m_faultInTransaction { store::FileFault::None };
};
