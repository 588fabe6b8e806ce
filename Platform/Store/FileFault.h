#pragma once
// What a failed SQLite call says about the file itself, as opposed to the
// statement: damaged (not a database, or pages that do not read) or not
// writable. Either way the file can no longer do its job, whatever the
// statement.

#include <exception>

namespace store {

enum class FileFault {
    None,
    Damaged,  // SQLITE_CORRUPT, SQLITE_NOTADB
    ReadOnly, // SQLITE_READONLY
};

// The fault of an SQLite result code (primary or extended).
FileFault fileFaultOf(int resultCode);
// Whether a result code says that another connection held the file past the
// wait (SQLITE_BUSY): no fault of the file, and no fault of the statement.
bool isBusy(int resultCode);

// SQLite's result code that an exception of the wrapper carries; -1 for any
// other exception.
int resultCodeOf(const std::exception& error);

} // namespace store
