/*
 * Reads the system clock as fractional seconds since the epoch.
 */
#include "Platform/Foundation/Clock.h"

#include <chrono>

namespace foundation {

double SystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace foundation
