// Built as C++17: the library's ptz.h names hh_mm_ss unqualified, which is
// ambiguous next to std::chrono::hh_mm_ss under C++20.

#include "Platform/Foundation/PosixZone/PosixZone.h"

#include <date/ptz.h>

#include <exception>
#include <string>

namespace foundation {
namespace {

class LibraryPosixZone final : public PosixZone {
public:
    explicit LibraryPosixZone(Posix::time_zone zone) : m_zone(std::move(zone)) {}

    int offsetAt(std::int64_t utcSeconds) const override
    {
        const date::sys_seconds time { std::chrono::seconds(utcSeconds) };
        return static_cast<int>(m_zone.get_info(time).offset.count());
    }

private:
    Posix::time_zone m_zone;
};

} // namespace

std::shared_ptr<const PosixZone> PosixZone::parse(std::string_view rule)
{
    if (rule.empty() || rule.size() > 256)
        return nullptr;
    try {
        return std::make_shared<LibraryPosixZone>(Posix::time_zone(std::string(rule)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace foundation
