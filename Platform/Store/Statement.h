#pragma once
// A prepared statement. Failures never throw: they leave ok() false with
// the reason in error(), and later calls do nothing until reset().

#include "Platform/Store/FileFault.h"
#include "Platform/Store/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
class Statement;
}

namespace store {

// One result row: column name -> text, nullopt for NULL.
using Row = std::map<std::string, std::optional<std::string>>;

class Statement {
public:
    Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    bool valid() const { return m_statement != nullptr; }
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // What the failure says about the file; None while ok().
    FileFault fault() const { return ok() ? FileFault::None : fileFaultOf(m_code); }
    // Whether it failed because the file was busy past the wait.
    bool busy() const { return !ok() && isBusy(m_code); }

    // Parameters count from 1; names include their prefix (":id").
    Statement& bind(int index, const Value& value);
    Statement& bind(std::string_view name, const Value& value);

    // true while a row is ready to read; false when done or on failure.
    bool step();
    bool done() const;

    // Back to the first row; bindings stay, the error is cleared.
    void reset();
    void clearBindings();

    int columnCount() const;
    std::string columnName(int index) const;

    // Readers of the current row by column name. NULL or an unknown column
    // reads as "" or 0; isNull tells a NULL apart.
    bool hasColumn(std::string_view column) const;
    bool isNull(std::string_view column) const;
    std::string text(std::string_view column) const;
    std::optional<std::string> optionalText(std::string_view column) const;
    std::int64_t int64(std::string_view column) const;
    double real(std::string_view column) const;

    // The same by position, for callers that walk every column.
    std::optional<std::string> optionalText(int index) const;
    // Every column of the current row; empty when there is none.
    Row row() const;

private:
    friend class Database;
    Statement(std::shared_ptr<SQLite::Database> connection, std::string_view sql);
    int indexOf(std::string_view column) const;
    bool readable(int index) const;
    void fail(std::string message, int code = -1);

    // Keeps the connection open while this statement lives.
    std::shared_ptr<SQLite::Database> m_connection;
    std::unique_ptr<SQLite::Statement> m_statement;
    std::string m_error;
    int m_code { -1 }; // SQLite's result code of the failure in m_error
    bool m_hasRow { false };
};

} // namespace store
