#pragma once
// A POSIX TZ rule ("CST-8", "EST5EDT,M3.2.0,M11.1.0"), read by the tz
// library's rule parser. This header stays free of that parser, whose header
// does not compile as C++20.

#include <cstdint>
#include <memory>
#include <string_view>

namespace foundation {

class PosixZone {
public:
    // nullptr when the text is not a valid rule.
    static std::shared_ptr<const PosixZone> parse(std::string_view rule);
    virtual ~PosixZone() = default;
    // Seconds east of UTC in force at the given UTC second.
    virtual int offsetAt(std::int64_t utcSeconds) const = 0;
};

} // namespace foundation
