#pragma once
// The user defaults: small values kept across launches in
// "<dataDir>/Library/Preferences/<app>.plist" (an XML property list).
// Every change is written through at once, atomically, so a crash of the app
// or a new process never sees half a file or loses a value that was set;
// synchronize() also makes sure the file is on disk.
//
// Values are JSON. A plist cannot hold null, so setting null removes the key,
// and null members inside objects and arrays are left out. A missing key
// reads as null from objectForKey, which is how "missing" differs from "".
// Reads coerce the way Foundation's typed getters do.
//
// The file's reader and writer share one set of limits, so a value that was
// accepted can always be read back at the next launch: a value deeper than a
// property-list reader accepts, larger than kMaxValueBytes, or one that would
// make the file larger than kMaxFileBytes is not stored (the key keeps what
// it had, and the log names the key only); every other value stays.

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace foundation {

class UserDefaults {
public:
    // One value, as JSON text; preferences hold settings and small records.
    static constexpr size_t kMaxValueBytes = 256 * 1024;
    // The whole file; a larger one is not read.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // The bytes value takes in the file (its property-list text), or nullopt
    // when setObject would refuse it (too deep, too large, or a text the file
    // cannot keep as it is). Callers that keep a budget of their own measure
    // with it, so the budget counts what the file really holds.
    static std::optional<size_t> fileBytesOf(const Json& value);

    // Bound to one file; reads it now (a missing or corrupt file reads as empty).
    explicit UserDefaults(std::filesystem::path file);

    // The process-wide instance. It follows the data directory: when
    // Paths::setDataDir names another folder, the next use reads that folder's file.
    static UserDefaults& standard();
    // Re-reads the standard instance from the current data directory.
    static void resetStandard();

    Json objectForKey(const std::string& key) const;
    void setObject(const Json& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Text as is, numbers as decimal text, booleans "1"/"0"; anything else
    // (missing, list, object) is "".
    std::string stringForKey(const std::string& key) const;
    // The same, but nullopt where Foundation would answer nil.
    std::optional<std::string> stringForKeyIfPresent(const std::string& key) const;
    // Numbers truncate, text is read from its leading digits ("20150707"),
    // booleans are 0/1, anything else is 0.
    long long integerForKey(const std::string& key) const;
    // true for true, non-zero numbers, and text starting with Y, y, T, t or a
    // non-zero digit (after blanks, a sign and leading zeros).
    bool boolForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;

    void setInteger(long long value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setDouble(double value, const std::string& key);

    // Writes the current values and flushes them to disk; false when the file
    // cannot be written.
    bool synchronize();

    // Every value, as one JSON object.
    Json dictionaryRepresentation() const;

    const std::filesystem::path& file() const { return m_file; }

private:
    void load();
    bool save(FileSync sync);
    bool write(const std::optional<std::string>& bytes, FileSync sync);
    // The file's bytes for the current values; nullopt when they exceed the limits.
    std::optional<std::string> encode() const;
    void rebind(std::filesystem::path file);

    mutable std::recursive_mutex m_mutex;
    std::filesystem::path m_file;
    Json m_values = Json::object();
};

} // namespace foundation
