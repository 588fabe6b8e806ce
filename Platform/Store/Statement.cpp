/*
 * Wraps one SQLiteCpp statement and turns each exception into a stored error and result code, so
 * callers check ok() instead of catching. The shared connection pointer keeps the connection open
 * for as long as the statement lives. Only the first failure is kept. bind and step do nothing
 * after a failure until reset() clears it. step records whether a row is ready, and every column
 * reader checks that flag and the index, so reading before the first step, after the last row or
 * by an unknown name gives an empty value, 0 or NULL rather than an exception.
 */
#include "Platform/Store/Statement.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace store {


// No SQLite statement and not ok, so every call on it does nothing until a prepared statement is
// moved in.
Statement::Statement() : m_error("statement not prepared") { }
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

Statement::Statement(std::shared_ptr<SQLite::Database> connection, std::string_view sql)
    : m_connection(std::move(connection))
{
    // Code stays -1, so fault() reads None: the file is not blamed.
    if (!m_connection) {
        m_error = "database not open";
        return;
    }
    try {
        m_statement = std::make_unique<SQLite::Statement>(*m_connection, std::string(sql));
    } catch (const std::exception& e) {
        // A compile failure leaves m_statement null, so valid() is false as well as ok().
        fail(e.what(), resultCodeOf(e));
    }
}

void Statement::fail(std::string message, int code)
{
    // The first failure wins: a later bind or clearBindings error cannot hide the step error that
    // explains it.
    if (!m_error.empty())
        return;
    m_error = std::move(message);
    m_code = code;
}

Statement& Statement::bind(int index, const Value& value)
{
    if (!m_statement || !ok())
        return *this;
    try {
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // monostate binds SQL NULL through the one-argument bind.
            if constexpr (std::is_same_v<T, std::monostate>)
                m_statement->bind(index);
            else
                m_statement->bind(index, v);
        }, value.storage());
    } catch (const std::exception& e) {
        // No result code is passed, so a bind failure never reads as a file fault.
        fail(e.what());
    }
    return *this;
}

Statement& Statement::bind(std::string_view name, const Value& value)
{
    if (!m_statement || !ok())
        return *this;
    const int index = m_statement->getIndex(std::string(name).c_str());
    // SQLite reports 0 for a name it does not know, since parameter indexes start at 1.
    if (index == 0) {
        fail("no parameter named " + std::string(name));
        return *this;
    }
    return bind(index, value);
}

bool Statement::step()
{
    // Cleared first, so a failed or finished step never leaves the previous row readable.
    m_hasRow = false;
    if (!m_statement || !ok())
        return false;
    try {
        m_hasRow = m_statement->executeStep();
    } catch (const std::exception& e) {
        fail(e.what(), resultCodeOf(e));
    }
    return m_hasRow;
}

bool Statement::done() const { return m_statement && m_statement->isDone(); }

void Statement::reset()
{
    m_hasRow = false;
    if (!m_statement)
        return;
    m_statement->tryReset(); // its result repeats the last step's failure, already reported
    // Clearing the error lets bind and step run again; the bindings are kept.
    m_error.clear();
    m_code = -1;
}

void Statement::clearBindings()
{
    if (!m_statement)
        return;
    try {
        m_statement->clearBindings();
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

int Statement::columnCount() const { return m_statement ? m_statement->getColumnCount() : 0; }

std::string Statement::columnName(int index) const
{
    if (!m_statement || index < 0 || index >= columnCount())
        return {};
    return m_statement->getColumnName(index);
}

int Statement::indexOf(std::string_view column) const
{
    if (!m_statement)
        return -1;
    const int count = m_statement->getColumnCount();
    // Linear search: when two columns share a name, the first one wins; -1 when there is none.
    for (int i = 0; i < count; ++i)
        if (column == m_statement->getColumnName(i))
            return i;
    return -1;
}

bool Statement::hasColumn(std::string_view column) const { return indexOf(column) >= 0; }

bool Statement::readable(int index) const
{
    // Needs a current row, so this is false before the first step and after the last.
    return m_hasRow && index >= 0 && index < columnCount();
}

std::optional<std::string> Statement::optionalText(int index) const
{
    if (!readable(index) || m_statement->isColumnNull(index))
        return std::nullopt;
    return m_statement->getColumn(index).getString();
}

Row Statement::row() const
{
    Row row;
    if (!m_hasRow)
        return row;
    const int count = m_statement->getColumnCount();
    for (int i = 0; i < count; ++i) {
        const SQLite::Column column = m_statement->getColumn(i);
        std::optional<std::string> value;
        if (!column.isNull())
            // The text first, then its length in bytes, as SQLite asks.
            value.emplace(column.getText(), static_cast<std::size_t>(column.getBytes()));
        // Row is a map and emplace never overwrites, so only the first of several same-named
        // columns is kept.
        row.emplace(m_statement->getColumnName(i), std::move(value));
    }
    return row;
}

std::optional<std::string> Statement::optionalText(std::string_view column) const
{
    return optionalText(indexOf(column));
}

bool Statement::isNull(std::string_view column) const
{
    const int index = indexOf(column);
    // Also true for an unknown column or when there is no current row.
    return !readable(index) || m_statement->isColumnNull(index);
}

std::string Statement::text(std::string_view column) const { return optionalText(column).value_or(""); }

std::int64_t Statement::int64(std::string_view column) const
{
    const int index = indexOf(column);
    // An unknown column or no current row reads as 0, the same as a NULL.
    return readable(index) ? m_statement->getColumn(index).getInt64() : 0;
}

double Statement::real(std::string_view column) const
{
    const int index = indexOf(column);
    return readable(index) ? m_statement->getColumn(index).getDouble() : 0;
}

} // namespace store
