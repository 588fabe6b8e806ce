/*
 * Turns SQLite result codes, and the wrapper's exceptions, into the file-level verdicts the store
 * acts on; -1 stands for "no SQLite code".
 */
#include "Platform/Store/FileFault.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace store {

FileFault fileFaultOf(int resultCode)
{
    // The low byte of an extended code is its primary code, so SQLITE_CORRUPT_VTAB maps like
    // SQLITE_CORRUPT.
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return FileFault::Damaged;
    case SQLITE_READONLY: return FileFault::ReadOnly;
    default: return FileFault::None;
    }
}

bool isBusy(int resultCode)
{
    return resultCode != -1 && (resultCode & 0xff) == SQLITE_BUSY;
}

int resultCodeOf(const std::exception& error)
{
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
    if (!sqlite)
        return -1;
    // Some carry only the primary code.
    return sqlite->getExtendedErrorCode() != -1 ? sqlite->getExtendedErrorCode() : sqlite->getErrorCode();
}

} // namespace store
