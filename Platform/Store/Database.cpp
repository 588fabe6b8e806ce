#include "Platform/Store/Database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sys/stat.h>

namespace store {

std::string textOf(const Row& row, const std::string& column)
{
    const auto found = row.find(column);
    return found != row.end() && found->second ? *found->second : std::string();
}

namespace {

bool isFile(const std::filesystem::path& path)
{
    const auto text = path.string();
    return !text.empty() && text != ":memory:" && text.rfind("file:", 0) != 0;
}

} // namespace

OpenResult Database::open(const std::filesystem::path& path)
{
    try {
        auto connection = std::make_shared<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Databases hold personal data: owner only. SQLite gives its journal
        // files the database file's mode.
        if (isFile(path))
            ::chmod(path.c_str(), 0600);
        // SQLite reads the header lazily; read the schema now so a file that
        // is not a database fails here and not at the first real statement.
        SQLite::Statement probe(*connection, "SELECT count(*) FROM sqlite_master");
        probe.executeStep();
        return { std::unique_ptr<Database>(new Database(path, std::move(connection))), {} };
    } catch (const std::exception& e) {
        return { nullptr, e.what() };
    }
}

Database::Database(std::filesystem::path path, std::shared_ptr<SQLite::Database> connection)
    : m_path(std::move(path))
    , m_connection(std::move(connection))
{
}

Database::~Database() = default;

bool Database::fail(const std::string& error)
{
    m_lastError = error;
    return false;
}

bool Database::exec(std::string_view sql)
{
    try {
        m_connection->exec(std::string(sql));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    m_lastError.clear();
    return true;
}

bool Database::execKeepingError(std::string_view sql)
{
    return m_connection->tryExec(std::string(sql)) == SQLite::OK;
}

Statement Database::prepare(std::string_view sql)
{
    Statement statement(m_connection, sql);
    if (statement.ok())
        m_lastError.clear();
    else
        m_lastError = statement.error();
    return statement;
}

Statement Database::prepareBound(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepare(sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), values[i]);
    return statement;
}

bool Database::runValues(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepareBound(sql, values);
    while (statement.step()) { }
    if (!statement.ok())
        return fail(statement.error());
    m_lastError.clear();
    return true;
}

std::vector<Row> Database::queryValues(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement = prepareBound(sql, values);
    std::vector<Row> rows;
    while (statement.step()) {
        Row row;
        for (int i = 0; i < statement.columnCount(); ++i)
            row[statement.columnName(i)] = statement.optionalText(i);
        rows.push_back(std::move(row));
    }
    if (!statement.ok()) {
        fail(statement.error());
        return {};
    }
    m_lastError.clear();
    return rows;
}

std::int64_t Database::lastInsertRowId() const { return m_connection->getLastInsertRowid(); }

int Database::changes() const { return m_connection->getChanges(); }

} // namespace store
