#pragma once
// The PC dialer's QR code (18 hex digits, 9 bytes whose last is the XOR of
// the others) and the payload that hands the login to that PC.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dialer {

using PcCode = std::array<std::uint8_t, 9>;

// Account and password together may hold at most this many bytes so that the
// payload fits one attribute.
constexpr std::size_t kMaxPcLoginAccountAndPasswordBytes = 242;

// nullopt (no text) and anything invalid give nullopt.
std::optional<PcCode> checkPcDialerCode(const std::optional<std::string>& text);

// Code bytes, one zero byte, then account, 0, password, each XORed with c1.
std::string pcLoginPayload(std::string_view account, std::string_view password, const PcCode& code);

} // namespace dialer
