/*
 * Parses and builds datagrams in a RADIUS-like layout. Each has a 20-byte header of code,
 * identifier, a big-endian 16-bit total length and a 16-byte authenticator. Attributes follow as
 * type, length and value, where the length byte counts its own 2-byte header. parseRequest refuses
 * anything whose length field differs from the datagram size, and buildAnswer fills in the length
 * last.
 */
#include "RefServer/Dialer/WirePacket.h"

namespace authserver {

// Returns every value of the given type in arrival order; an absent type gives an empty vector.
std::vector<std::string> WireRequest::all(std::uint8_t type) const
{
    std::vector<std::string> out;
    for (const auto& a : attributes)
        if (a.type == type)
            out.push_back(a.value);
    return out;
}

std::optional<std::string> WireRequest::first(std::uint8_t type) const
{
    for (const auto& a : attributes)
        if (a.type == type)
            return a.value;
    return std::nullopt;
}

std::optional<WireRequest> parseRequest(std::string_view d, std::string* why)
{
    auto fail = [why](const char* reason) -> std::optional<WireRequest> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (d.size() < 20)
        return fail("shorter than a header");
    const std::size_t declared = (static_cast<unsigned char>(d[2]) << 8) | static_cast<unsigned char>(d[3]);
    if (declared != d.size())
        return fail("length field differs from the datagram");
    WireRequest r;
    r.code = static_cast<std::uint8_t>(d[0]);
    r.identifier = static_cast<std::uint8_t>(d[1]);
    r.authenticator = std::string(d.substr(4, 16));
    std::size_t at = 20;
    // Example: a 26-byte datagram with one attribute whose length byte is 6 yields a 4-byte value
    // and ends exactly at 26.
    while (at < d.size()) {
        if (at + 2 > d.size())
            return fail("attribute header cut off");
        const std::size_t len = static_cast<unsigned char>(d[at + 1]);
        // A length under 2 would never advance `at`, so the loop could not finish.
        if (len < 2 || at + len > d.size())
            return fail("attribute length out of range");
        r.attributes.push_back({ static_cast<std::uint8_t>(d[at]), std::string(d.substr(at + 2, len - 2)) });
        at += len;
    }
    return r;
}

std::string u32be(std::uint32_t v)
{
    std::string s(4, '\0');
    s[0] = static_cast<char>(v >> 24);
    s[1] = static_cast<char>(v >> 16);
    s[2] = static_cast<char>(v >> 8);
    s[3] = static_cast<char>(v);
    return s;
}

std::string buildAnswer(std::uint8_t code, std::uint8_t identifier, const std::vector<WireAttribute>& attributes,
                        std::string_view authenticator)
{
    std::string out(20, '\0');
    out[0] = static_cast<char>(code);
    out[1] = static_cast<char>(identifier);
    // Any authenticator that is not exactly 16 bytes leaves the field as zeros.
    if (authenticator.size() == 16)
        out.replace(4, 16, authenticator);
    for (const auto& a : attributes) {
        out += static_cast<char>(a.type);
        out += static_cast<char>(a.value.size() + 2);
        out += a.value;
    }
    // The length is written only after every attribute has been appended, so it counts the whole
    // datagram.
    out[2] = static_cast<char>((out.size() >> 8) & 0xff);
    out[3] = static_cast<char>(out.size() & 0xff);
    return out;
}

} // namespace authserver
