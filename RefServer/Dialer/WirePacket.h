#pragma once
// The authentication server's own reading and writing of dialer datagrams.
// Deliberately independent of the client library: a shared mistake would
// otherwise cancel itself out in the tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authserver {

struct WireAttribute {
    std::uint8_t type { 0 };
    std::string value;
};

struct WireRequest {
    std::uint8_t code { 0 };
    std::uint8_t identifier { 0 };
    std::string authenticator;             // 16 bytes
    std::vector<WireAttribute> attributes;

    // Values of every attribute of the type, in packet order.
    std::vector<std::string> all(std::uint8_t type) const;
    std::optional<std::string> first(std::uint8_t type) const;
};

// Strict: the length field must equal the datagram's size and every attribute
// must be whole; anything else is nullopt with the reason in *why.
std::optional<WireRequest> parseRequest(std::string_view datagram, std::string* why);

// Builds an answer: header with the given authenticator (16 zero bytes when
// empty), then the attributes; the length field counts the whole datagram.
std::string buildAnswer(std::uint8_t code, std::uint8_t identifier, const std::vector<WireAttribute>& attributes,
                        std::string_view authenticator = {});

std::string u32be(std::uint32_t value);

} // namespace authserver
