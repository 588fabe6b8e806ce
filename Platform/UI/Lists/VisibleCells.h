#pragma once
// The cells a list shows now, by index path, and the pool of those that left
// the view. A table view and a collection view keep their cells in one of
// these, so a cell leaves the view, waits and is handed out again the same
// way in both.

#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Lists/ReusePool.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

template<class Cell>
class VisibleCells {
public:
    using CellPtr = std::shared_ptr<Cell>;

    void registerBuilder(const std::string& identifier, std::function<CellPtr()> builder)
    {
        m_pool.registerBuilder(identifier, std::move(builder));
    }
    CellPtr dequeue(const std::string& identifier) { return m_pool.dequeue(identifier); }

    // The cell shown for the path, or nullptr.
    CellPtr find(const IndexPath& path) const
    {
        auto it = m_shown.find(path);
        return it == m_shown.end() ? nullptr : it->second;
    }
    // The list put the cell into its view for the path.
    void show(const IndexPath& path, CellPtr cell) { m_shown[path] = std::move(cell); }

    // The path's cell leaves the view and waits to be handed out again.
    void recycle(const IndexPath& path)
    {
        auto it = m_shown.find(path);
        if (it == m_shown.end())
            return;
        auto cell = std::move(it->second);
        m_shown.erase(it);
        cell->removeFromSuperview();
        m_pool.enqueue(std::move(cell));
    }
    // Every shown cell whose path keep() refuses leaves the view.
    template<class Keep>
    void recycleUnless(Keep&& keep)
    {
        for (auto& path : paths())
            if (!keep(path))
                recycle(path);
    }
    void recycleAll()
    {
        recycleUnless([](const IndexPath&) { return false; });
    }

    std::optional<IndexPath> pathOf(const Cell& cell) const
    {
        for (auto& [path, shown] : m_shown)
            if (shown.get() == &cell)
                return path;
        return std::nullopt;
    }
    // In index path order.
    std::vector<IndexPath> paths() const
    {
        std::vector<IndexPath> paths;
        paths.reserve(m_shown.size());
        for (auto& [path, cell] : m_shown)
            paths.push_back(path);
        return paths;
    }
    std::vector<CellPtr> cells() const
    {
        std::vector<CellPtr> cells;
        cells.reserve(m_shown.size());
        for (auto& [path, cell] : m_shown)
            cells.push_back(cell);
        return cells;
    }

private:
    std::map<IndexPath, CellPtr> m_shown;
    ReusePool<Cell> m_pool;
};

} // namespace ui
