#pragma once
// A transaction that rolls back unless commit() succeeded, so an early
// return or a failed step never leaves half a change behind.

#include <string>

namespace store {

class Database;

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // false when BEGIN failed (for instance inside another transaction).
    bool active() const { return m_active; }
    const std::string& error() const { return m_error; }

    // false when not active or COMMIT failed; the work then rolls back.
    bool commit();
    void rollback();

private:
    Database& m_db;
    bool m_active { false };
    std::string m_error;
};

} // namespace store
