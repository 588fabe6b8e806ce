#pragma once
// Reading JSON from outside within bounds of memory: the value tree may take
// at most a fixed multiple of the text's size, and a top-level list may keep
// only its first rows. Both are checked while reading, before anything past
// them is built. parseJson (Value.h) is this reader without a row limit.

#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <string_view>

namespace foundation {

// A value tree may take about this many bytes of memory per byte of its text
// (a floor of kJsonTreeFloorBytes lets small texts be anything). Rows of short
// members take about 16; a list of empty objects, the densest JSON, 32. With
// the text itself, a reply read within the bound takes under 32 times its size.
inline constexpr std::size_t kJsonTreeBytesPerTextByte = 24;
inline constexpr std::size_t kJsonTreeFloorBytes = 1024 * 1024;

struct JsonReadLimits {
    // A top-level list keeps its first maxRows elements; the rest are read
    // (the text must still be JSON) and dropped. 0: every row.
    std::size_t maxRows { 0 };
};

struct JsonReading {
    Json value;                   // discarded when the text is no JSON, too deep or too large
    std::size_t droppedRows { 0 }; // elements of a top-level list past maxRows
    bool tooLarge { false };       // refused: its tree would pass the memory bound
    std::size_t values { 0 };      // values built (the dropped rows' not counted)
    std::size_t treeBytes { 0 };   // the estimated memory of the tree built
};

JsonReading readJson(std::string_view text, const JsonReadLimits& limits = {});

} // namespace foundation
