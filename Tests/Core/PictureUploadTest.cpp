/*
 * Tests picture uploads against the reference server: the multipart body of each variant, the
 * variant A file name taken from the clock, how the raw reply is judged, and that the stored
 * picture can be fetched back. The fixture's upload starts PictureUpload::upload and runs the loop
 * until the callback fires. It returns the result the callback caught, or an empty optional if the
 * wait ran out.
 */
#include "CoreTest.h"

#include "Class/Core/Requests/PictureUpload.h"

#include "RefServer/RefServer.h"

using coretest::CoreServerTest;
using refserver::ScriptedAnswer;

namespace {

class PictureUploadTest : public CoreServerTest {
protected:
    std::optional<PictureUploadResult> upload(PictureUploadVariant variant, const std::string& bytes)
    {
        std::optional<PictureUploadResult> result;
        PictureUpload::upload(variant, bytes, [&](const PictureUploadResult& r) { result = r; });
        // The wait's own outcome is ignored; callers assert on the returned optional instead.
        testsupport::runUntil([&] { return result.has_value(); });
        return result;
    }
};

// Picture bytes with everything that can trip a multipart body: NUL, CR LF, dashes.
constexpr char kTrickyBytes[] = "\x89PNG\r\n\x1a\n\0\0--boundary\r\n--";
// sizeof counts the literal's closing NUL, so subtracting one keeps the embedded NULs and drops
// only the terminator. The 3000 filler bytes are appended after it.
const std::string kPicture = std::string(kTrickyBytes, sizeof kTrickyBytes - 1) + std::string(3000, '\xAB');

} // namespace

// Each variant posts a single file part with its own part name, file name and type, and no other
// fields. The bytes must arrive unchanged, and the reply text must be an address under the API
// root's uploads folder.
TEST_F(PictureUploadTest, MultipartBodiesOfBothVariants)
{
    const struct {
        PictureUploadVariant variant;
        const char* part;
        const char* fileName;
        const char* contentType;
    } cases[] = {
        // Variant A is named after the upload time on the clock: 2015-07-07 15:30:00 here.
        { PictureUploadVariant::Png, "file", "20150707153000.png", "image/png" },
        { PictureUploadVariant::Jpeg, "pic", "uploadImage.jpg", "image/jpeg" },
    };
    for (const auto& c : cases) {
        server().clearRequests();
        const auto result = upload(c.variant, kPicture);
        ASSERT_TRUE(result) << c.fileName;
        const auto received = server().lastRequestTo(refserver::kUploadPath);
        ASSERT_TRUE(received) << c.fileName;
        EXPECT_EQ(received->method, "POST");
        // rfind from position 0 checks only the prefix.
        EXPECT_EQ(received->header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
        EXPECT_TRUE(received->fields.empty()) << "no fields besides the file part";
        ASSERT_EQ(received->files.size(), 1u);
        EXPECT_EQ(received->files[0].name, c.part);
        EXPECT_EQ(received->files[0].fileName, c.fileName);
        EXPECT_EQ(received->files[0].contentType, c.contentType);
        EXPECT_EQ(received->files[0].bytes, kPicture);

        // The reply names the stored picture, under the API root.
        EXPECT_TRUE(result->ok);
        EXPECT_EQ(result->text.rfind(server().apiRoot() + refserver::kUploadsFolder, 0), 0u) << result->text;
    }
}

TEST_F(PictureUploadTest, VariantAFileNameFollowsTheClock)
{
    // The clock is moved 9 hours and 59 seconds past kNow, and the file name gives that time as
    // digits followed by .png.
    clock().set(coretest::kNow + 3600 * 9 + 59); // 2015-07-08 00:30:59 in Shanghai
    EXPECT_EQ(PictureUpload::filePart(PictureUploadVariant::Png, "x").fileName, "20150708003059.png");
}

// A reply is taken as text whatever its content type, but only when it is well-formed UTF-8.
// Ill-formed bytes, a server error or no answer at all give ok false with empty text, and
// U+10FFFF, the highest code point, is still accepted.
TEST_F(PictureUploadTest, ReplyIsReadRawWhateverItsContentType)
{
    const struct {
        ScriptedAnswer answer;
        bool ok;
        std::string text;
    } cases[] = {
        { ScriptedAnswer::text("http://h/school/Uploads/a.png", "text/html"), true, "http://h/school/Uploads/a.png" },
        { ScriptedAnswer::text("地址", "application/octet-stream"), true, "地址" },
        { ScriptedAnswer::text("[1]", "application/json"), true, "[1]" },
        { ScriptedAnswer::text(std::string("\xff\xfe", 2), "text/plain"), false, "" }, // not UTF-8
        // Ill-formed though every byte after a lead is a continuation byte:
        // overlong forms, a surrogate, a code point past U+10FFFF.
        { ScriptedAnswer::text("a\xC0\x80.png", "text/plain"), false, "" },
        { ScriptedAnswer::text("a\xE0\x80\xAF.png", "text/plain"), false, "" },
        { ScriptedAnswer::text("a\xED\xA0\x80.png", "text/plain"), false, "" },
        { ScriptedAnswer::text("a\xF4\x90\x80\x80.png", "text/plain"), false, "" },
        { ScriptedAnswer::text("\xF4\x8F\xBF\xBF", "text/plain"), true, "\xF4\x8F\xBF\xBF" }, // U+10FFFF
        { ScriptedAnswer::withStatus(500, "error"), false, "" },
        { ScriptedAnswer::noAnswer(), false, "" },
    };
    for (const auto& c : cases) {
        // Clearing the scripts first stops an earlier case's answer from being used.
        server().clearScripts();
        server().script(refserver::kUploadPath, ScriptedAnswer(c.answer).always());
        const auto result = upload(PictureUploadVariant::Jpeg, "jpeg");
        ASSERT_TRUE(result) << c.text;
        EXPECT_EQ(result->ok, c.ok) << c.text;
        EXPECT_EQ(result->text, c.text);
    }
}

// The returned address is fetched as raw bytes, and they must match the upload exactly, NULs and
// CR LF included.
TEST_F(PictureUploadTest, StoredPictureCanBeFetched)
{
    const auto result = upload(PictureUploadVariant::Png, kPicture);
    ASSERT_TRUE(result && result->ok);
    std::optional<net::HttpResult> fetched;
    net::HttpClient::shared().get(result->text, {}, [&](const net::HttpResult& r) { fetched = r; }, net::ReplyKind::Raw);
    ASSERT_TRUE(testsupport::runUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->status, 200);
    EXPECT_EQ(fetched->body, kPicture);
}
