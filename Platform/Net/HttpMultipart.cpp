/*
 * Builds the body of a one-file multipart upload. makeBoundary picks a delimiter that does not
 * occur in the file's bytes. multipartBody wraps the bytes in that delimiter with escaped header
 * fields, and multipartContentType names the same boundary for the Content-Type header, so a
 * caller passes one boundary to both.
 */
#include "Platform/Net/HttpMultipart.h"

#include <random>

namespace net {
namespace {

std::string quotedHeaderText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"': out += "%22"; break;
        case '\r': out += "%0D"; break;
        case '\n': out += "%0A"; break;
        default: out += c;
        }
    }
    return out;
}

std::string withoutLineBreaks(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

std::string randomHex(int digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Each thread seeds its own generator once, so concurrent uploads share no generator state.
    thread_local std::mt19937_64 generator { std::random_device {}() };
    std::uniform_int_distribution<int> digit(0, 15);
    std::string out;
    for (int i = 0; i < digits; ++i)
        out += kHex[digit(generator)];
    return out;
}

} // namespace

std::string makeBoundary(const MultipartFile& file)
{
    // Retries until the candidate is absent from the bytes; 24 random hex digits make a clash
    // rare, so one pass is almost always enough.
    for (;;) {
        std::string boundary = file.boundaryPrefix + randomHex(24);
        if (file.bytes.find(boundary) == std::string::npos)
            return boundary;
    }
}

std::string multipartBody(const MultipartFile& file, const std::string& boundary)
{
    std::string body;
    body.reserve(file.bytes.size() + 256);
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + quotedHeaderText(file.fieldName)
        + "\"; filename=\"" + quotedHeaderText(file.fileName) + "\"\r\n";
    // The content type is not quoted, so line breaks are removed here rather than percent-escaped.
    body += "Content-Type: " + withoutLineBreaks(file.contentType) + "\r\n";
    body += "\r\n";
    body += file.bytes;
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

std::string multipartContentType(const std::string& boundary)
{
    return "multipart/form-data; boundary=" + boundary;
}

} // namespace net
