#include "Platform/Store/Transaction.h"

#include "Platform/Store/Database.h"

namespace store {

Transaction::Transaction(Database& db) : m_db(db)
{
    m_active = m_db.exec("BEGIN");
    if (!m_active)
        m_error = m_db.lastError();
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!m_db.exec("COMMIT")) {
        m_error = m_db.lastError();
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // SQLite may already have rolled back on its own after some errors.
    m_db.execKeepingError("ROLLBACK");
}

} // namespace store
