#pragma once
// The platform's own numeric settings, with their defaults and ranges.
// Settings registers them; the HTTP client and the database read them.

#include "Platform/Foundation/Settings.h"

namespace foundation {

// Seconds for a whole HTTP transfer, and for its connection.
inline constexpr NumberSetting kHttpTimeout { "HTTP_TIMEOUT", 60, kSecondsRange };
inline constexpr NumberSetting kHttpConnectTimeout { "HTTP_CONNECT_TIMEOUT", 30, kSecondsRange };
// A reply body past this is a failure; the transfer stops there.
inline constexpr NumberSetting kHttpMaxReplyBytes { "HTTP_MAX_REPLY_BYTES", 8 * 1024 * 1024, kBytesRange };
// Seconds a database statement waits for another connection's write to end
// before it fails (SQLITE_BUSY); the main thread waits with it.
inline constexpr NumberSetting kDatabaseBusyTimeout { "DATABASE_BUSY_TIMEOUT", 3, kMainThreadWaitRange };

} // namespace foundation
