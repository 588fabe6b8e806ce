#pragma once
// A random source for the hot-keyword pad that answers a script of numbers
// in order, then zeros.

#include "Class/Club/Search/KeyWordRandom.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace clubtest {

inline KeyWordRandom scriptedRandom(std::vector<std::uint32_t> numbers = {})
{
    auto script = std::make_shared<std::vector<std::uint32_t>>(std::move(numbers));
    auto next = std::make_shared<size_t>(0);
    return { [script, next]() -> std::uint32_t { return *next < script->size() ? (*script)[(*next)++] : 0; } };
}

// A number whose fraction (number / 2^32) is just below 1.
inline constexpr std::uint32_t kAlmostOne = 0xFFFFFFFFu;

// A deterministic stream of varied numbers, for drawing many batches.
inline KeyWordRandom seededRandom(std::uint32_t seed)
{
    auto state = std::make_shared<std::uint32_t>(seed ? seed : 1);
    return { [state]() {
        *state ^= *state << 13;
        *state ^= *state >> 17;
        *state ^= *state << 5;
        return *state;
    } };
}

} // namespace clubtest
