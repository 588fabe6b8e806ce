/*
 * Copies of a system() source share one Mersenne Twister seeded once from std::random_device, and
 * below and fraction each take one next() per call.
 */
#include "Class/Club/Search/KeyWordRandom.h"

#include <memory>
#include <random>

KeyWordRandom KeyWordRandom::system()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return { [engine] { return static_cast<std::uint32_t>((*engine)()); } };
}

std::uint32_t KeyWordRandom::below(long long count) const
{
    if (count <= 0)
        return 0;
    return next() % static_cast<std::uint32_t>(count);
}

double KeyWordRandom::fraction() const
{
    return next() / 4294967296.0;
}
