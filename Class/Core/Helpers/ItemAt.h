#pragma once
// The row bounds check of every list a screen shows: the item at row, or
// nullptr when row is outside the list (a stale tag, an index path of a list
// that was replaced).

#include <cstddef>
#include <type_traits>

// Rows are the screen's models: a JSON tree, whose elements are trees again,
// is not looked up here (an object's members are no rows).
template<class List>
    requires(!std::is_same_v<std::remove_cvref_t<typename List::value_type>, std::remove_cvref_t<List>>)
auto itemAt(List& list, long long row) -> decltype(&list[0])
{
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(row)];
}
