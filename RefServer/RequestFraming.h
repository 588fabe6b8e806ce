#pragma once
// Where one HTTP/1.1 request ends in the bytes read so far, found from its
// framing only: the head up to its blank line, then a body of Content-Length
// bytes or of chunks. The listeners read whole requests this way before a
// worker sees them. The framer resumes where it stopped, so bytes that
// arrive a few at a time are looked at once.

#include <cstddef>
#include <string_view>

namespace refserver {

struct RequestFrame {
    enum class Kind {
        Incomplete, // more bytes are needed
        Whole,      // the first `length` bytes are one request
        TooLarge,   // a head of `length` bytes declares a body of `bodyLength` bytes, past the limit
        Malformed,  // no request can be made of these bytes
    };
    Kind kind { Kind::Incomplete };
    std::size_t length { 0 };
    unsigned long long bodyLength { 0 };
};

class RequestFramer {
public:
    static constexpr std::size_t kMaxHead = 64 * 1024;

    explicit RequestFramer(std::size_t maxBody) : m_maxBody(maxBody) {}

    // bytes: everything buffered for this request so far, from its first byte
    // (the same prefix at every call until reset()).
    RequestFrame frame(std::string_view bytes);
    // The head asks for "100 Continue" before it sends its body.
    bool expectsContinue() const { return m_expectsContinue; }
    bool headIsWhole() const { return m_headLength > 0; }
    // The bytes of the whole request as its head declares them (head and
    // Content-Length); 0 while the head is not whole, or for chunks.
    unsigned long long declaredLength() const { return m_headLength > 0 && !m_chunked ? m_headLength + m_bodyLength : 0; }
    void reset();

private:
    RequestFrame readHead(std::string_view bytes);
    RequestFrame readChunks(std::string_view bytes);

    std::size_t m_maxBody;
    std::size_t m_searchedTo { 0 }; // the head's end was not found before this
    std::size_t m_headLength { 0 }; // 0 until the head is whole
    bool m_chunked { false };
    bool m_expectsContinue { false };
    unsigned long long m_bodyLength { 0 };
    // Chunked bodies: where the next chunk-size line or trailer line starts.
    std::size_t m_chunkAt { 0 };
    unsigned long long m_chunkBytes { 0 };
    bool m_inTrailers { false };
};

} // namespace refserver
