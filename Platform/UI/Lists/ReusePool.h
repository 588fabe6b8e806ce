#pragma once
// Cells that left a list's view wait here, by reuse identifier, until the list
// hands them out again; a cell is built only when none of its kind waits.
// Table views and collection views keep their cells in one of these.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

template<class Cell>
class ReusePool {
public:
    using CellPtr = std::shared_ptr<Cell>;

    void registerBuilder(const std::string& identifier, std::function<CellPtr()> builder)
    {
        m_builders[identifier] = std::move(builder);
    }

    // A waiting cell, prepared for reuse; else a new one from the identifier's
    // builder; else nullptr.
    CellPtr dequeue(const std::string& identifier)
    {
        if (auto waiting = m_waiting.find(identifier); waiting != m_waiting.end() && !waiting->second.empty()) {
            auto cell = std::move(waiting->second.back());
            waiting->second.pop_back();
            cell->prepareForReuse();
            return cell;
        }
        if (auto it = m_builders.find(identifier); it != m_builders.end() && it->second)
            return it->second();
        return nullptr;
    }

    // Keeps a cell that left the view; one without a reuse identifier is let go.
    void enqueue(CellPtr cell)
    {
        if (cell && !cell->reuseIdentifier().empty())
            m_waiting[cell->reuseIdentifier()].push_back(std::move(cell));
    }

    size_t waitingCount(const std::string& identifier) const
    {
        auto it = m_waiting.find(identifier);
        return it == m_waiting.end() ? 0 : it->second.size();
    }

private:
    std::map<std::string, std::vector<CellPtr>> m_waiting;
    std::map<std::string, std::function<CellPtr()>> m_builders;
};

} // namespace ui
