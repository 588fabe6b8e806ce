// An upload is kept only when its bytes are a picture, and it comes back as
// the picture its bytes show, whatever name and type the client gave it, so
// a page sent as "a.png" is never served from the server's address.

#include "Tests/Support/HangGuard.h"
#include "Tests/Support/ServerTest.h"

#include "RefServer/PictureStore.h"
#include "RefServer/PictureType.h"
#include "RefServer/RefServer.h"

#include <httplib.h>

#include <fstream>

namespace {

// Each literal is given with its length so the zero bytes inside it are kept; a string built from
// the bare literal would stop at the first zero.
const std::string kUploadedPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8);
const std::string kUploadedJpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
const std::string kUploadedGif("GIF89a\x01\0\x01\0", 10);
// A page with script, the kind of upload that must never come back as HTML.
const std::string kUploadedPage = "<html><script>alert(document.cookie)</script></html>";

class UploadedPictureServerTest : public testsupport::ServerTest {
protected:
    httplib::Client client()
    {
        httplib::Client client("127.0.0.1", server().apiPort());
        // The read timeout is the hang guard, so a stalled server fails the request instead of
        // holding the test.
        client.set_read_timeout(static_cast<time_t>(testsupport::kHangGuardSeconds), 0);
        return client;
    }

    // Sends the bytes as the multipart part "file" with the client's own name and type; the tests
    // below show the server ignores both.
    httplib::Result upload(const std::string& bytes, const std::string& fileName, const std::string& contentType)
    {
        // Appended rather than "/" + text: GCC 12's -Wrestrict misreads the
        // inlined concatenation of a literal and a temporary at -O2.
        return client().Post(std::string("/").append(refserver::kUploadPath).c_str(),
                             httplib::MultipartFormDataItems { { "file", bytes, fileName, contentType } });
    }
};

} // namespace

TEST(UploadedPictureType, ToldByTheFirstBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* contentType; // nullptr: no picture
    } cases[] = {
        { "PNG", kUploadedPng, "image/png" },
        { "JPEG", kUploadedJpeg, "image/jpeg" },
        { "GIF 89a", kUploadedGif, "image/gif" },
        { "GIF 87a", "GIF87a", "image/gif" },
        { "a page", kUploadedPage, nullptr },
        { "nothing", "", nullptr },
        { "PNG's signature cut short", std::string("\x89PNG\r\n\x1a", 7), nullptr },
        { "a JPEG's start of image alone", "\xFF\xD8", nullptr },
        { "GIF of an unknown version", "GIF90a", nullptr },
        { "a page after a PNG's name", "PNG<html>", nullptr },
    };
    // The near misses give no type: a signature one byte short, a JPEG's first marker alone, an
    // unknown GIF version, or "PNG" without the signature.
    for (const auto& c : cases) {
        const auto type = refserver::pictureTypeOf(c.bytes);
        if (c.contentType) {
            // ASSERT rather than EXPECT, so type-> is never read when no type came back; a failure
            // here ends the test at that case.
            ASSERT_TRUE(type) << c.what;
            // STREQ compares the text, not the pointers.
            EXPECT_STREQ(type->contentType, c.contentType) << c.what;
        } else {
            EXPECT_FALSE(type) << c.what;
        }
    }
}

TEST_F(UploadedPictureServerTest, APictureIsServedAsWhatItsBytesShow)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* fileName;
        const char* claimedType;
        const char* servedType;
        const char* extension;
    } cases[] = {
        { "a PNG said to be a page", kUploadedPng, "a.html", "text/html", "image/png", ".png" },
        { "a JPEG said to be a PNG", kUploadedJpeg, "a.png", "image/png", "image/jpeg", ".jpg" },
        { "a GIF without a type", kUploadedGif, "a", "", "image/gif", ".gif" },
        { "a PNG said to be a JPEG", kUploadedPng, "uploadImage.jpg", "image/jpeg", "image/png", ".png" },
    };
    for (const auto& c : cases) {
        // In every case the claimed name and type differ from the bytes, and the served type and
        // extension follow the bytes: the JPEG named a.png is stored as .jpg.
        const auto stored = upload(c.bytes, c.fileName, c.claimedType);
        ASSERT_TRUE(stored) << c.what;
        ASSERT_EQ(stored->status, 200) << c.what << ": " << stored->body;
        const auto address = stored->body;
        EXPECT_TRUE(address.ends_with(c.extension)) << c.what << ": " << address;
        const auto prefix = server().apiRoot();
        // rfind at 0 is a prefix test; what follows the API root, after a leading slash, is the
        // path the picture is fetched from.
        ASSERT_EQ(address.rfind(prefix, 0), 0u) << c.what << ": " << address;
        const auto served = client().Get(std::string("/").append(address.substr(prefix.size())).c_str());
        ASSERT_TRUE(served) << c.what;
        EXPECT_EQ(served->status, 200) << c.what;
        EXPECT_EQ(served->get_header_value("Content-Type"), c.servedType) << c.what;
        // nosniff keeps a browser from guessing another type from the body.
        EXPECT_EQ(served->get_header_value("X-Content-Type-Options"), "nosniff") << c.what;
        EXPECT_EQ(served->body, c.bytes) << c.what;
    }
}

TEST_F(UploadedPictureServerTest, WhatIsNoPictureIsRefusedLikeNoFile)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* fileName;
        const char* claimedType;
    } cases[] = {
        { "a page said to be a PNG", kUploadedPage, "a.png", "image/png" },
        { "a script said to be a JPEG", "function f() {}", "uploadImage.jpg", "image/jpeg" },
        { "a page as it is", kUploadedPage, "a.html", "text/html" },
        { "a PNG's name without its signature", "PNG and then a page", "a.png", "image/png" },
    };
    // A page named a.png, a script named .jpg, a plain page and the PNG name without its signature
    // are each answered 400 "no file".
    for (const auto& c : cases) {
        server().clearRequests();
        const auto refused = upload(c.bytes, c.fileName, c.claimedType);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(refused->status, 400) << c.what;
        EXPECT_EQ(refused->body, "no file") << c.what;
    }
    // Nothing was stored: the first picture stored after them is the first picture.
    const auto stored = upload(kUploadedGif, "a.gif", "image/gif");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200);
    // Only the pic1_ start inside the uploads folder is checked; the rest of the name is not.
    EXPECT_NE(stored->body.find(std::string(refserver::kUploadsFolder) + "pic1_"), std::string::npos) << stored->body;
}

// A folder of an earlier run holds what that run stored, pictures or not.
TEST(UploadedPictureStore, AFileOfAnEarlierRunIsServedOnlyAsThePictureItIs)
{
    // Files are written straight into a temporary folder and read by a PictureStore alone, with no
    // server or upload in between.
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* servedType; // nullptr: not served
    } files[] = {
        { "pic1_20151213094640.png", kUploadedPage, nullptr },
        { "pic2_20151213094640.bin", kUploadedPage, nullptr },
        { "pic3_20151213094640.png", kUploadedGif, "image/gif" },
        { "pic4_20151213094640.jpg", kUploadedJpeg, "image/jpeg" },
    };
    // Here too the bytes decide: a page named .png and one named .bin are not found, while GIF
    // bytes in a .png file are served as image/gif.
    for (const auto& file : files)
        std::ofstream(dir.path() / file.name, std::ios::binary) << file.bytes;
    refserver::PictureStore store;
    store.setDirectory(dir.path());
    for (const auto& file : files) {
        // find takes the bare file name; when it is found, its type comes from the bytes and the
        // bytes are returned as written.
        const auto found = store.find(file.name);
        if (file.servedType) {
            ASSERT_TRUE(found) << file.name;
            EXPECT_EQ(found->contentType, file.servedType) << file.name;
            EXPECT_EQ(found->bytes, file.bytes) << file.name;
        } else {
            EXPECT_FALSE(found) << file.name;
        }
    }
}
