#pragma once
// The user defaults: small values kept across launches in
// "<dataDir>/Library/Preferences/<app>.plist" (an XML property list).
// Every change is written through at once, atomically, so a crash of the app
// or a new process never sees half a file or loses a value that was set;
// synchronize() also makes sure the file is on disk. A group of changes that
// belong together (a profile, a form's state) is one Batch: the file gets
// them in one write, so a kill leaves the old record or the new one, never a
// part of it. The temporary files a killed write leaves beside the file are
// removed when the file is read.
//
// A change the file could not take (a full or read-only disk) is undone in
// memory too: what the app reads is always what the next launch will read.
// The setters say whether the change was stored, so a save the user asked
// for can tell them it failed.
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
    // Its file in the current data directory.
    static std::filesystem::path standardFile();
    // Re-reads the standard instance from the current data directory.
    static void resetStandard();

    // A group of changes written to the file once, when the outermost
    // batch commits (a batch inside another one joins it). Reads in between
    // see the pending values; other threads wait until the group is written.
    // A group whose write fails is undone in memory as a whole. A batch
    // that is not committed commits when it ends, unless an exception ends
    // it: the code that was filling the group stopped halfway, so the group
    // is dropped, in memory and in the file alike (an inner batch drops only
    // its own changes).
    class Batch {
    public:
        explicit Batch(UserDefaults& defaults = UserDefaults::standard());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Writes the group; false when the file could not take it (the group
        // is then undone). An inner batch only reports the changes so far
        // accepted; its outermost batch writes them.
        bool commit();

    private:
        UserDefaults& m_defaults;
        std::unique_lock<std::recursive_mutex> m_lock;
        // The values as this batch found them, kept by a batch inside
        // another (the outermost one's are the instance's own).
        std::optional<Json> m_innerStart;
        int m_exceptionsAtStart;
        bool m_open { true };
    };

    Json objectForKey(const std::string& key) const;
    // False when the value was refused (see above) or the file could not be
    // written; the key then keeps what it had. Inside a batch, true means the
    // change waits for the batch's write.
    bool setObject(const Json& value, const std::string& key);
    bool removeObjectForKey(const std::string& key);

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

    bool setInteger(long long value, const std::string& key);
    bool setBool(bool value, const std::string& key);
    bool setDouble(double value, const std::string& key);

    // Writes the current values and flushes them to disk; false when the file
    // cannot be written. Inside a batch, the batch's write is flushed instead.
    bool synchronize();

    // Every value, as one JSON object.
    Json dictionaryRepresentation() const;

    const std::filesystem::path& file() const { return m_file; }

private:
    void load();
    bool save(FileSync sync);
    bool write(const std::optional<std::string>& bytes, FileSync sync);
    // After one key changed: written at once, or kept for the open batch;
    // when the file cannot take it, the key gets `previous` back (nullopt:
    // it had none).
    bool keyChanged(const std::string& key, std::optional<Json> previous, std::optional<std::string> bytes);
    // Returns the values as they are when the new batch is inside another one.
    std::optional<Json> beginBatch();
    bool endBatch();
    // Ends a batch without its changes.
    void dropBatch(std::optional<Json> innerStart);
    // The file's bytes for the current values; nullopt when they exceed the limits.
    std::optional<std::string> encode() const;
    void rebind(std::filesystem::path file);

    mutable std::recursive_mutex m_mutex;
    std::filesystem::path m_file;
    Json m_values = Json::object();
    // The open batches, and the values before the outermost one began.
    int m_batchDepth { 0 };
    Json m_beforeBatch;
    bool m_batchFlushed { false };
};

} // namespace foundation
