/*
 * Finds where one HTTP request ends in a growing buffer, from its framing alone. frame() runs
 * readHead once, which stores the head's length, its Content-Length or chunking and its Expect
 * flag in the framer; later calls skip straight to the body check or to readChunks, which walks
 * chunk-size lines from m_chunkAt and keeps its place between calls. Each call must pass the same
 * buffer prefix until reset(), because the saved offsets index into it. An empty RequestFrame
 * means more bytes are needed.
 */
#include "RefServer/RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace refserver {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// At most 18 digits keep the value below 10^18, so it cannot overflow unsigned long long; a sign,
// space or any other character refuses the text, so "0042" gives 42 but "+42" gives nothing.
std::optional<unsigned long long> decimal(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// At most 15 digits keep the value below 16^15, so the sum with m_chunkBytes in readChunks stays
// far from overflow.
std::optional<unsigned long long> hexadecimal(std::string_view text)
{
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : (c >= 'a' && c <= 'f')                                  ? c - 'a' + 10
            : (c >= 'A' && c <= 'F')                                  ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

RequestFrame malformed()
{
    return { RequestFrame::Kind::Malformed };
}

} // namespace

// Only the body limit survives, so the next request's head search starts again from byte 0.
void RequestFramer::reset()
{
    *this = RequestFramer(m_maxBody);
}

RequestFrame RequestFramer::frame(std::string_view bytes)
{
    if (m_headLength == 0) {
        auto head = readHead(bytes);
        if (head.kind != RequestFrame::Kind::Whole)
            return head;
    }
    if (m_chunked)
        return readChunks(bytes);
    // The head's length goes back with the declared body length, so the caller can answer without
    // reading the body.
    if (m_bodyLength > m_maxBody)
        return { RequestFrame::Kind::TooLarge, m_headLength, m_bodyLength };
    // For example, a 120-byte head with Content-Length 30 gives Whole with length 150 once 150
    // bytes are buffered.
    const auto whole = m_headLength + static_cast<std::size_t>(m_bodyLength);
    if (bytes.size() < whole)
        return {};
    return { RequestFrame::Kind::Whole, whole, m_bodyLength };
}

RequestFrame RequestFramer::readHead(std::string_view bytes)
{
    // Resume a little before where the last search stopped: the blank line
    // may have begun in the bytes seen then.
    const auto from = m_searchedTo >= kHeadEnd.size() ? m_searchedTo - (kHeadEnd.size() - 1) : 0;
    // If 100 bytes were searched before, the search restarts at 97, so a blank line split as
    // "\r\n\r" then "\n" across two reads is still found.
    const auto end = bytes.find(kHeadEnd, from);
    if (end == std::string_view::npos) {
        m_searchedTo = bytes.size();
        // With no blank line yet, more than kMaxHead bytes means the head can never fit.
        return bytes.size() > kMaxHead ? malformed() : RequestFrame {};
    }
    if (end + kHeadEnd.size() > kMaxHead)
        return malformed();

    std::optional<unsigned long long> contentLength;
    bool chunked = false;
    bool expectsContinue = false;
    // The request line, then one header per line.
    auto lines = bytes.substr(0, end + kLineEnd.size());
    auto lineEnd = lines.find(kLineEnd);
    // A head that begins with CRLF has an empty request line and is refused; the request line is
    // not otherwise checked.
    if (lineEnd == 0)
        return malformed();
    lines.remove_prefix(lineEnd + kLineEnd.size());
    while (!lines.empty()) {
        lineEnd = lines.find(kLineEnd);
        const auto line = lines.substr(0, lineEnd);
        lines.remove_prefix(lineEnd + kLineEnd.size());
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return malformed();
        const auto name = line.substr(0, colon);
        const auto value = trimmed(line.substr(colon + 1));
        if (sameWord(name, "Content-Length")) {
            const auto length = decimal(value);
            // Two lengths that differ leave the body's end in doubt.
            if (!length || (contentLength && *contentLength != *length))
                return malformed();
            contentLength = length;
        } else if (sameWord(name, "Transfer-Encoding")) {
            if (!sameWord(value, "chunked") || chunked)
                return malformed();
            chunked = true;
        } else if (sameWord(name, "Expect")) {
            // Only the last Expect header counts; any other value clears the flag.
            expectsContinue = sameWord(value, "100-continue");
        }
    }
    // A body framed both by length and by chunks is refused rather than choosing one.
    if (chunked && contentLength)
        return malformed();
    m_headLength = end + kHeadEnd.size();
    m_chunked = chunked;
    m_chunkAt = m_headLength;
    m_bodyLength = contentLength.value_or(0);
    m_expectsContinue = expectsContinue;
    return { RequestFrame::Kind::Whole, m_headLength };
}

RequestFrame RequestFramer::readChunks(std::string_view bytes)
{
    for (;;) {
        const auto lineEnd = bytes.find(kLineEnd, m_chunkAt);
        if (lineEnd == std::string_view::npos) {
            // A size or trailer line is short; a longer one is no request.
            return bytes.size() - m_chunkAt > 1024 ? malformed() : RequestFrame {};
        }
        const auto line = bytes.substr(m_chunkAt, lineEnd - m_chunkAt);
        if (m_inTrailers) {
            m_chunkAt = lineEnd + kLineEnd.size();
            if (line.empty())
                return { RequestFrame::Kind::Whole, m_chunkAt, m_chunkBytes };
            // Trailers count against the body limit plus kMaxHead from the head's end, so endless
            // trailer lines stop.
            if (m_chunkAt - m_headLength > m_maxBody + kMaxHead)
                return malformed();
            continue;
        }
        // Chunk extensions after ';' are dropped and blanks trimmed before the hex size is read.
        const auto size = hexadecimal(trimmed(line.substr(0, line.find(';'))));
        if (!size)
            return malformed();
        if (*size == 0) {
            m_inTrailers = true;
            m_chunkAt = lineEnd + kLineEnd.size();
            continue;
        }
        // A chunked body past the limit cannot be skipped by its length: no request.
        if (m_chunkBytes + *size > m_maxBody)
            return malformed();
        const auto dataEnd = lineEnd + kLineEnd.size() + static_cast<std::size_t>(*size);
        // Until the data and its closing CRLF are all buffered, m_chunkAt stays on this size line,
        // so the next call reads it again.
        if (bytes.size() < dataEnd + kLineEnd.size())
            return {};
        if (bytes.substr(dataEnd, kLineEnd.size()) != kLineEnd)
            return malformed();
        m_chunkBytes += *size;
        m_chunkAt = dataEnd + kLineEnd.size();
    }
}

} // namespace refserver
