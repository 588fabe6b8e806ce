#include "RefServer/DemoData.h"

#include "Platform/Store/Transaction.h"

#include <system_error>

namespace refserver {

bool DemoData::open(const std::filesystem::path& dir)
{
    std::lock_guard lock(m_mutex);
    std::filesystem::path file = ":memory:";
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        file = dir / kFileName;
    }
    const bool isNew = dir.empty() || !std::filesystem::exists(file);
    auto opened = store::Database::open(file);
    if (!opened) {
        m_error = opened.error;
        return false;
    }
    m_db = std::move(opened.db);
    if (isNew && !seed()) {
        m_db.reset();
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec); // a half-seeded file would never be seeded again
        }
        return false;
    }
    return true;
}

bool DemoData::seed()
{
    store::Transaction transaction(*m_db);
    if (!m_db->exec(kSeedScript) || !transaction.commit()) {
        m_error = "seed failed: " + m_db->lastError();
        return false;
    }
    return true;
}

bool DemoData::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_db != nullptr;
}

std::vector<store::Row> DemoData::query(std::string_view sql, const std::vector<store::Value>& values)
{
    std::lock_guard lock(m_mutex);
    if (!m_db)
        return {};
    return m_db->queryValues(sql, values);
}

bool DemoData::run(std::string_view sql, const std::vector<store::Value>& values)
{
    std::lock_guard lock(m_mutex);
    return m_db && m_db->runValues(sql, values);
}

nlohmann::json DemoData::queryJson(std::string_view sql, const std::vector<store::Value>& values,
                                   const std::vector<std::string>& addressColumns, const std::string& apiRoot)
{
    auto list = nlohmann::json::array();
    for (const auto& row : query(sql, values)) {
        auto item = nlohmann::json::object();
        for (const auto& [column, value] : row)
            item[column] = value ? nlohmann::json(*value) : nlohmann::json();
        for (const auto& column : addressColumns) {
            auto found = item.find(column);
            if (found != item.end() && found->is_string() && !found->get_ref<const std::string&>().empty())
                *found = apiRoot + found->get<std::string>();
        }
        list.push_back(std::move(item));
    }
    return list;
}

} // namespace refserver
