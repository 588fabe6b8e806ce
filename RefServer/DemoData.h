#pragma once
// The server's demo data: a SQLite file in the data directory, created from
// the seed script on first use. Handlers run on several threads, so every
// access goes through one lock.
//
// Rows that clients add (posts, replies, registrations, codes, praises) go
// in through record(), which keeps the newest of them within a number of rows
// and of bytes, oldest dropped first, so the file stays bounded however long
// the demo runs. The seeded rows are never dropped.

#include "Platform/Store/Database.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace refserver {

class DemoData {
public:
    static constexpr const char* kFileName = "refserver.sqlite";

    // Opens dir/refserver.sqlite, seeding it when it is new. An empty dir
    // keeps the data in memory for this run only.
    bool open(const std::filesystem::path& dir);
    bool isOpen() const;
    const std::string& error() const { return m_error; }

    std::vector<store::Row> query(std::string_view sql, const std::vector<store::Value>& values = {});
    bool run(std::string_view sql, const std::vector<store::Value>& values = {});

    static constexpr size_t kMaxRecordedRows = 20000;
    static constexpr size_t kMaxRecordedBytes = 32 * 1024 * 1024;
    // Runs an INSERT of one row into table (a name of this program, never
    // the client's), keeps the row in the record of client rows, and drops
    // the oldest recorded rows past the limits.
    bool record(std::string_view table, std::string_view insertSql, const std::vector<store::Value>& values);

    // The rows of a query as a JSON list of objects (NULL columns are null),
    // with the non-empty texts of addressColumns made full addresses under apiRoot.
    nlohmann::json queryJson(std::string_view sql, const std::vector<store::Value>& values,
                             const std::vector<std::string>& addressColumns, const std::string& apiRoot);

private:
    bool seed();
    void dropOldestRecorded();

    mutable std::mutex m_mutex;
    std::unique_ptr<store::Database> m_db;
    std::string m_error;
};

// The seed script, compiled in from RefServer/seed.sql.
extern const char* const kSeedScript;

} // namespace refserver
