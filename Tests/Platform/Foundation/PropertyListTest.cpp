/*
 * Tests foundation::PropertyList and the JSON conversion beside it by writing value trees to files
 * in the fixture's data folder, reading them back and comparing them. One sample tree holds every
 * value kind the library knows, and a parameterised fixture runs the round trip once per on-disk
 * format, XML and binary. Other tests check the XML elements and binary header that serialize
 * produces, and a hand-written XML file. They also feed damaged inputs that must read as missing
 * through both read and parse, check how write replaces a file, and check which kinds survive
 * conversion to and from JSON.
 */
#include "Platform/Foundation/PropertyList.h"

#include "Tests/Support/PlatformTest.h"

#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// Builds the tree anew on each call, so every comparison gets its own copy to compare against.
PlistValue sampleTree()
{
    // The inner string carries non-ASCII text and the characters <, & and a double quote, which
    // the XML writer must escape and the reader must restore. This dict appears twice in the tree:
    // inside the list and as its own entry.
    PlistValue::Dict inner { { "name", "图书馆 <&> \"quoted\"" }, { "flag", false } };
    // Each entry picks out a case the formats could blur: an empty string, a negative integer, and
    // an integer of 2^53 + 1 that a double cannot hold exactly. It also holds a real with no
    // fraction that must stay a real, data containing zero bytes, empty data, an empty array and
    // dict, a date and a UID.
    PlistValue::Dict root {
        { "text", "北京邮电大学" },
        { "empty", "" },
        { "negative", -42 },
        { "large", int64_t { 9007199254740993 } },
        { "real", 2.5 },
        { "wholeReal", 3.0 },
        { "yes", true },
        { "no", false },
        { "bytes", PlistData { 0x00, 0xFF, 0x10, 0x00 } },
        { "noBytes", PlistData {} },
        { "when", PlistDate { 1450000000.0 } },
        { "ref", PlistUid { 7 } },
        { "list", PlistValue::Array { 1, "two", PlistValue::Array {}, inner } },
        { "nested", inner },
        { "emptyDict", PlistValue::Dict {} },
    };
    return root;
}

// Opens in binary mode, which truncates the file, and writes the view's length. Embedded zero
// bytes and a missing final newline therefore reach the file unchanged.
void writeBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

namespace foundation {
// Test names and gtest's output show the format's name, not its bytes (found
// beside the enum; file-local, as nothing else prints it).
static void PrintTo(PlistFormat format, std::ostream* os) { *os << (format == PlistFormat::Xml ? "Xml" : "Binary"); }
} // namespace foundation

class PropertyListTest : public testsupport::PlatformTest {};
// Adds a PlistFormat parameter to the fixture, so TEST_P bodies read the format through
// GetParam().
class PropertyListFormatTest : public PropertyListTest, public ::testing::WithParamInterface<PlistFormat> {};

TEST_P(PropertyListFormatTest, EveryTypeSurvivesAWriteAndARead)
{
    const fs::path file = dataDir() / "tree.plist";
    ASSERT_TRUE(PropertyList::write(file, sampleTree(), GetParam()));

    // read takes no format, so it must tell XML and binary apart by the file's content.
    const auto back = PropertyList::read(file);
    ASSERT_TRUE(back.has_value());
    // The comparison is against a second, freshly built tree, so it checks values, not identity.
    EXPECT_EQ(*back, sampleTree());
    // Types stay apart: an integer is not a real, data is not a string.
    EXPECT_TRUE(back->find("wholeReal")->is<double>());
    EXPECT_TRUE(back->find("negative")->is<int64_t>());
    EXPECT_TRUE(back->find("bytes")->is<PlistData>());
    EXPECT_TRUE(back->find("ref")->is<PlistUid>());
}

// The name generator turns each parameter into the test's suffix, so the two runs are reported as
// /Xml and /Binary.
INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFormatTest, ::testing::Values(PlistFormat::Xml, PlistFormat::Binary),
                         [](const auto& info) { return info.param == PlistFormat::Xml ? "Xml" : "Binary"; });

TEST_F(PropertyListTest, XmlUsesTheUsualElements)
{
    // serialize without a format argument produces XML, as the <?xml prefix checked below shows.
    const std::string xml = PropertyList::serialize(
        PlistValue::Dict { { "i", 20150707 }, { "r", 0.5 }, { "t", true }, { "f", false }, { "d", PlistData { 'h', 'i' } } });
    // Looks for fragments rather than the whole document, so indentation and element order may
    // vary. The data bytes 'h' and 'i' must appear base64-encoded.
    for (const char* fragment : { "<integer>20150707</integer>", "<real>0.5</real>", "<true/>", "<false/>",
                                  "<data>", "aGk=" })
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment;
    // rfind with start position 0 can only match at the very beginning. It checks that the XML
    // starts with its declaration and the binary form with the bplist00 magic.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    // Even an empty dict in binary form begins with that eight-byte header.
    EXPECT_EQ(PropertyList::serialize(PlistValue::Dict {}, PlistFormat::Binary).rfind("bplist00", 0), 0u);
}

TEST_F(PropertyListTest, ReadsAHandWrittenFile)
{
    // A .conf name holding XML shows that read goes by content, not by extension.
    const fs::path file = dataDir() / "radiusdial.conf";
    // Raw text with the usual preamble and DOCTYPE, a <data> block whose base64 is wrapped in
    // whitespace and newlines, and a date in UTC.
    writeBytes(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>server</key>
    <string>10.0.0.1</string>
    <key>blob</key>
    <data>
    AAEC
    </data>
    <key>since</key>
    <date>2015-07-07T00:00:00Z</date>
</dict>
</plist>
)");
    const auto value = PropertyList::read(file);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value->find("server")->string(), "10.0.0.1");
    // The whitespace around AAEC is skipped, and the three bytes 0, 1 and 2 are decoded.
    EXPECT_EQ(*value->find("blob")->data(), (PlistData { 0, 1, 2 }));
    // A <date> is held as seconds since 1970, so the timestamp becomes exactly 1436227200.0.
    EXPECT_DOUBLE_EQ(value->find("since")->as<PlistDate>()->secondsSince1970, 1436227200.0);
    // find gives a null pointer for a key that is not in the dict.
    EXPECT_EQ(value->find("absent"), nullptr);
}

TEST_F(PropertyListTest, CorruptOrMissingFilesReadAsMissing)
{
    // The damaged inputs are cut from valid serializations of the sample tree, so each one fails
    // for its damage alone.
    const std::string binary = PropertyList::serialize(sampleTree(), PlistFormat::Binary);
    const std::string xml = PropertyList::serialize(sampleTree(), PlistFormat::Xml);
    // Each case stops parsing at a different stage: no bytes, no known header, XML cut
    // mid-element, a plist element with no value, and a bare binary header. It also covers a
    // binary body cut in half, a binary file missing its 32-byte trailer, and the magic word
    // placed after other bytes instead of at the start.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "empty", "" },
        { "garbage", "this is not a property list" },
        { "truncated xml", xml.substr(0, xml.size() / 2) },
        { "xml without root", "<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>" },
        { "binary header only", "bplist00" },
        { "truncated binary", binary.substr(0, binary.size() / 2) },
        { "binary without trailer", binary.substr(0, binary.size() - 32) },
        { "random bytes", std::string("\x00\xff\x13\x37\x00" "bplist", 11) },
    };
    // The same bytes go through both read and parse, so the file path and the in-memory path must
    // refuse each case alike. The one file is overwritten on each turn.
    for (const auto& [name, bytes] : cases) {
        const fs::path file = dataDir() / "corrupt.plist";
        writeBytes(file, bytes);
        EXPECT_FALSE(PropertyList::read(file).has_value()) << name;
        EXPECT_FALSE(PropertyList::parse(bytes).has_value()) << name;
    }
    // A missing file and a folder both give an empty optional.
    EXPECT_FALSE(PropertyList::read(dataDir() / "no-such.plist").has_value());
    EXPECT_FALSE(PropertyList::read(dataDir()).has_value()); // a folder
}

TEST_F(PropertyListTest, WritingReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const fs::path folder = dataDir() / "out";
    fs::create_directories(folder);
    const fs::path file = folder / "config.plist";
    // The first write uses the default XML and the second replaces it with binary, so the format
    // may change from one write to the next.
    ASSERT_TRUE(PropertyList::write(file, PlistValue::Dict { { "v", 1 } }));
    ASSERT_TRUE(PropertyList::write(file, PlistValue::Dict { { "v", 2 } }, PlistFormat::Binary));

    // Listing the folder after both writes must show only the target; any temporary file used for
    // the replacement has to be gone.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "config.plist" });
    // Reading 2 shows that the second write replaced the first one's content.
    EXPECT_EQ(*PropertyList::read(file)->find("v"), PlistValue(2));
    // Personal data lives in these files: only the owner may read them.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // A parent folder that doesn't exist makes write return false.
    EXPECT_FALSE(PropertyList::write(dataDir() / "missing-folder" / "x.plist", PlistValue::Dict {}));
}

TEST_F(PropertyListTest, JsonConversionKeepsSimpleTypesAndDropsWhatAPlistCannotHold)
{
    // Strings, integers and reals keep their JSON kinds, and nested arrays and dicts are reached
    // by index and key.
    const Json json = plistToJson(sampleTree());
    EXPECT_EQ(json["text"], "北京邮电大学");
    EXPECT_EQ(json["negative"], -42);
    EXPECT_TRUE(json["real"].is_number_float());
    EXPECT_EQ(json["list"][3]["name"], "图书馆 <&> \"quoted\"");
    // No JSON form: null, which readers treat as missing.
    EXPECT_TRUE(json["bytes"].is_null());
    EXPECT_TRUE(json["when"].is_null());
    EXPECT_TRUE(json["ref"].is_null());

    // In this direction a JSON null is dropped, both as a dict member and as an array element, so
    // [1, null, 2] comes back as [1, 2].
    const auto plist = plistFromJson(Json { { "keep", "x" }, { "gone", nullptr }, { "list", { 1, nullptr, 2 } } });
    ASSERT_TRUE(plist);
    EXPECT_EQ(*plist, PlistValue(PlistValue::Dict { { "keep", "x" }, { "list", PlistValue::Array { 1, 2 } } }));
    // A default-constructed Json gives no plist at all.
    EXPECT_FALSE(plistFromJson(Json()).has_value());
}

// Found by the fuzzer: a binary list can hold texts that are no UTF-8, which
// no writer puts back as they were. Such a file reads as corrupt.
TEST_F(PropertyListTest, TextsThatAreNotUtf8ReadAsCorrupt)
{
    // The length is passed explicitly because the bytes contain zeros, which would end a plain C
    // string early.
    const std::string bytes(
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd5\x01\x02\x03\x04\x05\x06\x07\x08\x11\x12\x54\x64\x61\x74\x93"
        "\x54\x64\x61\x74\x65\x54\x6c\x69\x73\x74\x51\x75\x53\x75\x69\x64\x42\x00\x01\x33\x41\xbb\x4b\x4e"
        "\x00\x00\x00\xfc\xa3\x09\x0a\x0b\x0c\x10\x01\x23\x40\x04\x00\x00\x00\x00\x00\x00\x51\xd1\x0d\x0e"
        "\x78\x51\x6b\xa2\x0f\x10\x09\x13\x08\x03\x80\xd1\x14\x56\x43\x46\x24\x55\x49\x44\x10\x03\x08\x13"
        "\x18\x1d\x22\x24\x28\x2b\x34\x39\x3b\x44\x46\x49\x4b\x4e\x4f\x50\x52\x55\x5c\x00\x00\x00\x00\x00"
        "\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x15\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x5e",
        147);
    // parse must refuse the bytes by returning an empty optional.
    EXPECT_FALSE(PropertyList::parse(bytes));
    // A binary list with valid non-ASCII keys and values still round-trips. The refusal above is
    // therefore aimed at invalid text, not at all text beyond ASCII.
    const auto valid = PropertyList::serialize(PlistValue::Dict { { "中文", "文字" } }, PlistFormat::Binary);
    EXPECT_EQ(PropertyList::parse(valid), (PlistValue(PlistValue::Dict { { "中文", "文字" } })));
}

// Found by the fuzzer: a binary list whose dictionary has a key that is no
// text made libplist abort the app while the column file was read.
TEST_F(PropertyListTest, ADictionaryKeyThatIsNoTextReadsAsCorrupt)
{
    // The length is given for the same reason as above: the bytes hold zeros.
    const std::string bytes(
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd4\x01\x02\x03\x04\x05\x06\x44\x47\x59\x24\x61\x72\x63\x68\x69"
        "\x76\x65\x72\x58\x24\x6f\x62\x6a\x65\x63\x74\x73\x54\x24\x74\x6f\x70\x58\x24\x76\x65\x72\x73\x69"
        "\x6f\x6e\x5f\x10\x0f\x4e\x53\x4b\x65\x79\x65\x64\x41\x72\x63\x68\x69\x76\x65\x72\xaf\x10\x15\x07"
        "\x08\x13\x14\x19\x21\x22\x23\x24\x2a\x2e\x2f\x30\x31\x35\x36\x39\x3d\x3e\x3f\x40\x55\x24\x6e\x75"
        "\x6c\x6c\xd3\x09\x0a\x0b\x0c\x0d\x10\x56\x24\x63\x6c\x61\x73\x73\x57\x4e\x53\x2e\x6b\x65\x79\x73"
        "\x5a\x4e\x53\x2e\x6f\x62\x6a\x65\x63\x74\x73\x80\x14\xa2\x0e\x0f\x80\x02\x80\x0e\xa2\x11\x12\x80"
        "\x03\x80\x0f\x5e\x73\x65\x6c\x65\x63\x74\x65\x64\x43\x6f\x6c\x75\x6d\x6e\xd2\x09\x0b\x15\x16\x80"
        "\x0d\xa2\x17\x18\x80\x04\x80\x09\xd4\x09\x1a\x1b\x1c\x1d\x1e\x1f\x20\x57\x6d\x65\x6e\x75\x5f\x69"
        "\x64\x5e\x6d\x65\x6e\x75\x5f\x69\x6d\x61\x67\x65\x4e\x61\x6d\x65\x68\x00\x00\x00\x75\x5f\x74\x69"
        "\x74\x6c\x65\x80\x08\x80\x05\x80\x07\x80\x06\x51\x31\x63\x72\x31\x68\x21\x56\xed\x5a\x6c\x6f\x76"
        "\x65\x53\x63\x68\x6f\x6f\x6c\xd2\x25\x26\x27\x28\x58\x24\x63\x6c\x61\x73\x73\x65\x73\x5a\x24\x63"
        "\x6c\x61\x73\x73\x6e\x61\x6d\x65\xa2\x28\x29\x5f\x10\x0f\x43\x6f\x6c\x75\x6d\x6e\x49\x74\x65\x6d"
        "\x4d\x6f\x64\x65\x6c\x58\x4e\x53\x4f\x62\x6a\x65\x63\x74\xd4\x09\x1a\x1b\x1c\x1d\x2b\x2c\x2d\x80"
        "\x0a\x80\x0c\x80\x0b\x51\x32\x63\x80\x0d\x5e\x94\x75\x28\x57\x50\x6c\x61\x79\x41\x70\x70\xd2\x25"
        "\x26\x32\x33\xa3\x33\x34\x29\x5e\x4e\x53\x4d\x75\x74\x61\x62\x6c\x65\x41\x72\x72\x61\x79\x57\x4e"
        "\x53\x41\x72\x72\x61\x79\x5f\x10\x10\x75\x6e\x53\x65\x6c\x65\x63\x74\x65\x64\x43\x6f\x6c\x75\x6d"
        "\x6e\xd2\x09\x0b\x15\x37\xa1\x38\x80\x10\xd4\x09\x1a\x1b\x1c\x1d\x3a\x3b\x3c\x80\x11\x80\x13\x80"
        "\x12\x51\x39\x63\x62\xa2\x4f\x18\x60\xe0\x57\x71\x59\x6f\x75\x68\x75\x69\xd2\x25\x26\x41\x42\xa3"
        "\x42\x43\x29\x5f\x10\x13\x4e\x53\x4d\x75\x74\x61\x62\x6c\x65\x44\x69\x63\x74\x69\x6f\x6e\x61\x72"
        "\x79\x5c\x4e\x53\x44\x69\x63\x74\x69\x6f\x6e\x61\x72\x79\xd1\x45\x46\x54\x72\x6f\x6f\x74\x80\x01"
        "\x12\x00\x01\x86\xa0\x00\x08\x00\x11\x00\x1b\x00\x24\x00\x29\x00\x32\x00\x44\x00\x5c\x00\x62\x00"
        "\x69\x00\x70\x00\x78\x00\x83\x00\x85\x00\x88\x00\x8a\x00\x8c\x00\x8f\x00\x91\x00\x93\x00\xa2\x00"
        "\xa7\x00\xa9\x00\xac\x00\xae\x00\xb0\x00\xb9\x00\xc1\x00\xd0\x00\xdb\x00\xdd\x00\xdf\x00\xe1\x00"
        "\xe3\x00\xe5\x00\xec\x00\xf7\x00\xfc\x01\x05\x01\x10\x01\x13\x01\x25\x01\x2e\x01\x37\x01\x39\x01"
        "\x3b\x01\x3d\x01\x3f\x01\x46\x01\x4e\x01\x53\x01\x57\x01\x66\x01\x6e\x01\x81\x01\x86\x01\x88\x01"
        "\x8a\x01\x93\x01\x95\x01\x97\x01\x99\x01\x9b\x01\xa2\x01\xaa\x01\xaf\x01\xb3\x01\xc9\x01\xd6\x01"
        "\xd9\x01\xde\x01\xe0\x00\x00\x00\x00\x00\x00\x02\x01\x00\x00\x00\x00\x00\x00\x00\x48\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\xe5",
        661);
    // The whole check is that this returns an empty optional instead of ending the process.
    EXPECT_FALSE(PropertyList::parse(bytes));
}
