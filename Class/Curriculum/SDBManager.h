#pragma once
// The one connection to the timetable database, "voice.sqlite" in Documents.
// The shared manager is made on first use and keeps the connection open for
// the rest of the run; close() drops it, so the next use opens the file again
// (a test with its own data folder does that). A file found damaged or
// read-only is moved aside, kept as "voice.sqlite.corrupt-<stamp>", and the
// shared manager forgotten, so the next use starts a new timetable. A file
// that is busy (another connection writes past the busy timeout) or on a full
// disk is kept: the statement fails, and a manager that could not open it is
// not kept, so the next use tries again.

#include "Platform/Store/DamagedFile.h"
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

    // A statement on connection failed with fault: a damaged or read-only
    // file is moved aside and the shared manager forgotten. Nothing happens
    // for other failures, or when connection is no longer the shared one.
    static void connectionFailed(const store::Database& connection, store::FileFault fault);

    const std::string& name() const { return m_name; }
    // The open connection, or nullptr when the file could not be opened.
    const std::shared_ptr<store::Database>& dataBase() const { return m_dataBase; }

private:
    bool moveAside();

    std::string m_name;
    std::shared_ptr<store::Database> m_dataBase;
    // The file the connection opened.
    std::optional<store::FileIdentity> m_file;
    bool m_movedAside { false };
};
