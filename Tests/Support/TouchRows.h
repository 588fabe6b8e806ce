#pragma once

// The click events the app has recorded in DATA.SQLITE's touchDB, read as a
// test sees them: oldest first, each row's columns as text ("" for null).

#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Platform/Store/Database.h"

#include <string>
#include <vector>

namespace testsupport {

// `columns` are column names or SQL expressions over touchDB's columns.
inline std::vector<std::vector<std::string>> touchRows(const std::vector<std::string>& columns)
{
    std::vector<std::vector<std::string>> rows;
    auto opened = store::Database::open(StatisticsDatabase::defaultPath());
    if (!opened.db)
        return rows;
    std::string select;
    for (std::size_t i = 0; i < columns.size(); ++i)
        select += (i ? ", " : "") + columns[i] + " AS c" + std::to_string(i);
    for (auto& row : opened.db->queryValues("SELECT " + select + " FROM touchDB ORDER BY ID", {})) {
        std::vector<std::string>& texts = rows.emplace_back();
        // The column's name is appended: "c" before a temporary std::string
        // draws a false -Wrestrict from GCC 12 at -O2.
        for (std::size_t i = 0; i < columns.size(); ++i)
            texts.push_back(row[std::string("c").append(std::to_string(i))].value_or(""));
    }
    return rows;
}

} // namespace testsupport
