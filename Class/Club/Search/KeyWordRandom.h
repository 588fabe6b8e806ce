#pragma once
// The random numbers the hot-keyword pad draws: uniform 32-bit numbers, and
// fractions from 0 up to but not including 1 made from them. The pad is given
// its source, so a test can script every draw.

#include <cstdint>
#include <functional>

struct KeyWordRandom {
    std::function<std::uint32_t()> next;

    // A source seeded from the system's entropy.
    static KeyWordRandom system();

    // A uniform number modulo count (0 for a count of 0 or less).
    std::uint32_t below(long long count) const;
    // A fresh fraction in [0, 1).
    double fraction() const;
};
