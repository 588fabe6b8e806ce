/*
 * Checks how a single file is wrapped as a multipart/form-data body: the exact bytes produced,
 * percent-encoding of quotes and line breaks in names, stripping of line breaks from the content
 * type, and how boundaries are made. `multipartBody` and `multipartContentType` must be given the
 * same boundary.
 */
#include "Platform/Net/HttpMultipart.h"

#include <gtest/gtest.h>

namespace {
using namespace net;
using namespace std::string_literals;

TEST(HttpMultipartTest, BodyHasExactlyOneFilePart)
{
    // The bytes are built with an explicit length of 5 so the embedded zero byte is kept; a plain
    // literal would stop before it.
    MultipartFile file { "file", "20151213094640.png", "image/png", std::string("\x89PNG\0", 5) };
    EXPECT_EQ(multipartBody(file, "B0undary"),
              "--B0undary\r\n"
              "Content-Disposition: form-data; name=\"file\"; filename=\"20151213094640.png\"\r\n"
              "Content-Type: image/png\r\n"
              "\r\n"
              "\x89PNG\0\r\n"
              "--B0undary--\r\n"s);
    EXPECT_EQ(multipartContentType("B0undary"), "multipart/form-data; boundary=B0undary");
}

TEST(HttpMultipartTest, NamesCannotBreakOutOfTheirHeader)
{
    MultipartFile file { "a\"b", "x\r\nContent-Type: text/html\".png", "image/png\r\nX: y", "" };
    auto body = multipartBody(file, "B");
    EXPECT_NE(body.find("name=\"a%22b\"; filename=\"x%0D%0AContent-Type: text/html%22.png\"\r\n"), std::string::npos);
    // The content type has its CR and LF removed rather than encoded, so the injected header joins
    // the type's own line.
    EXPECT_NE(body.find("Content-Type: image/pngX: y\r\n"), std::string::npos);
}

TEST(HttpMultipartTest, BoundaryIsFreshAndNeverInTheData)
{
    MultipartFile file { "file", "a.png", "image/png", "data" };
    auto first = makeBoundary(file);
    auto second = makeBoundary(file);
    EXPECT_NE(first, second);
    EXPECT_GE(first.size(), 20u);
    EXPECT_LE(first.size(), 70u);

    // The data now holds the first boundary, so a fresh one must differ from anything in it.
    file.bytes = "xx--" + first + "--yy";
    EXPECT_EQ(file.bytes.find(makeBoundary(file)), std::string::npos);

    // A caller's prefix starts the boundary; the `rfind` at position 0 tests for a prefix.
    file.boundaryPrefix = "CallerBoundary";
    EXPECT_EQ(makeBoundary(file).rfind("CallerBoundary", 0), 0u);
}

} // namespace
