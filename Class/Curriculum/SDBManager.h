#pragma once
// The one connection to the timetable database, "voice.sqlite" in Documents.
// The shared manager is made on first use and keeps the connection open for
// the rest of the run; close() drops it, so the next use opens the file again
// (a test with its own data folder does that).

#include "Platform/Store/Database.h"

#include <memory>
#include <optional>
#include <string>

class SDBManager {
public:
    static constexpr const char* kFileName = "voice.sqlite";

    static std::shared_ptr<SDBManager> defaultDBManager();

    SDBManager() = default;
    ~SDBManager();
    SDBManager(const SDBManager&) = delete;
    SDBManager& operator=(const SDBManager&) = delete;

    // -1 without a name; else 1 when the file was there before, 0 when opening made it.
    int initializeDBWithName(const std::optional<std::string>& fileName);
    // Opens the connection on name when there is none yet; a failed open is logged.
    void connect();
    // Closes the connection and forgets the shared manager.
    void close();

    const std::string& name() const { return m_name; }
    // The open connection, or nullptr when the file could not be opened.
    const std::shared_ptr<store::Database>& dataBase() const { return m_dataBase; }

private:
    std::string m_name;
    std::shared_ptr<store::Database> m_dataBase;
};
