#pragma once
// The 32-character text that prefixes the WiFi account in every dial and logout.

#include <optional>
#include <string>

namespace dialer {

std::string deviceHeader(const std::string& systemVersion, const std::string& appVersion,
                         const std::optional<std::string>& model);
// From the running system and app (DialerEnvironment).
std::string deviceHeader();

} // namespace dialer
