#pragma once
// The row bounds check of every list a screen shows: the item at row, or
// nullptr when row is outside the list (a stale tag, an index path of a list
// that was replaced, a reply that was no list at all).

#include "Platform/Foundation/Value.h"

#include <cstddef>

template<class List>
auto itemAt(List& list, long long row) -> decltype(&list[0])
{
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(row)];
}

// A JSON list from outside: anything but a list has no rows.
inline const foundation::Json* itemAt(const foundation::Json& list, long long row)
{
    if (!foundation::isList(list) || row < 0 || static_cast<std::size_t>(row) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(row)];
}
