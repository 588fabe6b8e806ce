#include "Platform/Foundation/PropertyList.h"

#include "Tests/Support/PlatformTest.h"

#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

PlistValue sampleTree()
{
    PlistValue::Dict inner { { "name", "图书馆 <&> \"quoted\"" }, { "flag", false } };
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

void writeBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

class PropertyListTest : public testsupport::PlatformTest {};
class PropertyListFormatTest : public PropertyListTest, public ::testing::WithParamInterface<PlistFormat> {};

TEST_P(PropertyListFormatTest, EveryTypeSurvivesAWriteAndARead)
{
    const fs::path file = dataDir() / "tree.plist";
    ASSERT_TRUE(PropertyList::write(file, sampleTree(), GetParam()));

    const auto back = PropertyList::read(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sampleTree());
    // Types stay apart: an integer is not a real, data is not a string.
    EXPECT_TRUE(back->find("wholeReal")->is<double>());
    EXPECT_TRUE(back->find("negative")->is<int64_t>());
    EXPECT_TRUE(back->find("bytes")->is<PlistData>());
    EXPECT_TRUE(back->find("ref")->is<PlistUid>());
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFormatTest, ::testing::Values(PlistFormat::Xml, PlistFormat::Binary),
                         [](const auto& info) { return info.param == PlistFormat::Xml ? "Xml" : "Binary"; });

TEST_F(PropertyListTest, XmlUsesTheUsualElements)
{
    const std::string xml = PropertyList::serialize(
        PlistValue::Dict { { "i", 20150707 }, { "r", 0.5 }, { "t", true }, { "f", false }, { "d", PlistData { 'h', 'i' } } });
    for (const char* fragment : { "<integer>20150707</integer>", "<real>0.5</real>", "<true/>", "<false/>",
                                  "<data>", "aGk=" })
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment;
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_EQ(PropertyList::serialize(PlistValue::Dict {}, PlistFormat::Binary).rfind("bplist00", 0), 0u);
}

TEST_F(PropertyListTest, ReadsAHandWrittenFile)
{
    const fs::path file = dataDir() / "radiusdial.conf";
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
    EXPECT_EQ(*value->find("blob")->data(), (PlistData { 0, 1, 2 }));
    EXPECT_DOUBLE_EQ(value->find("since")->as<PlistDate>()->secondsSince1970, 1436227200.0);
    EXPECT_EQ(value->find("absent"), nullptr);
}

TEST_F(PropertyListTest, CorruptOrMissingFilesReadAsMissing)
{
    const std::string binary = PropertyList::serialize(sampleTree(), PlistFormat::Binary);
    const std::string xml = PropertyList::serialize(sampleTree(), PlistFormat::Xml);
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
    for (const auto& [name, bytes] : cases) {
        const fs::path file = dataDir() / "corrupt.plist";
        writeBytes(file, bytes);
        EXPECT_FALSE(PropertyList::read(file).has_value()) << name;
        EXPECT_FALSE(PropertyList::parse(bytes).has_value()) << name;
    }
    EXPECT_FALSE(PropertyList::read(dataDir() / "no-such.plist").has_value());
    EXPECT_FALSE(PropertyList::read(dataDir()).has_value()); // a folder
}

TEST_F(PropertyListTest, WritingReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const fs::path folder = dataDir() / "out";
    fs::create_directories(folder);
    const fs::path file = folder / "config.plist";
    ASSERT_TRUE(PropertyList::write(file, PlistValue::Dict { { "v", 1 } }));
    ASSERT_TRUE(PropertyList::write(file, PlistValue::Dict { { "v", 2 } }, PlistFormat::Binary));

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "config.plist" });
    EXPECT_EQ(*PropertyList::read(file)->find("v"), PlistValue(2));
    // Personal data lives in these files: only the owner may read them.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    EXPECT_FALSE(PropertyList::write(dataDir() / "missing-folder" / "x.plist", PlistValue::Dict {}));
}

TEST_F(PropertyListTest, JsonConversionKeepsSimpleTypesAndDropsWhatAPlistCannotHold)
{
    const Json json = plistToJson(sampleTree());
    EXPECT_EQ(json["text"], "北京邮电大学");
    EXPECT_EQ(json["negative"], -42);
    EXPECT_TRUE(json["real"].is_number_float());
    EXPECT_EQ(json["list"][3]["name"], "图书馆 <&> \"quoted\"");
    // No JSON form: null, which readers treat as missing.
    EXPECT_TRUE(json["bytes"].is_null());
    EXPECT_TRUE(json["when"].is_null());
    EXPECT_TRUE(json["ref"].is_null());

    const auto plist = plistFromJson(Json { { "keep", "x" }, { "gone", nullptr }, { "list", { 1, nullptr, 2 } } });
    ASSERT_TRUE(plist);
    EXPECT_EQ(*plist, PlistValue(PlistValue::Dict { { "keep", "x" }, { "list", PlistValue::Array { 1, 2 } } }));
    EXPECT_FALSE(plistFromJson(Json()).has_value());
}

// Found by the fuzzer: a binary list can hold texts that are no UTF-8, which
// no writer puts back as they were. Such a file reads as corrupt.
TEST_F(PropertyListTest, TextsThatAreNotUtf8ReadAsCorrupt)
{
    const std::string bytes(
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd5\x01\x02\x03\x04\x05\x06\x07\x08\x11\x12\x54\x64\x61\x74\x93"
        "\x54\x64\x61\x74\x65\x54\x6c\x69\x73\x74\x51\x75\x53\x75\x69\x64\x42\x00\x01\x33\x41\xbb\x4b\x4e"
        "\x00\x00\x00\xfc\xa3\x09\x0a\x0b\x0c\x10\x01\x23\x40\x04\x00\x00\x00\x00\x00\x00\x51\xd1\x0d\x0e"
        "\x78\x51\x6b\xa2\x0f\x10\x09\x13\x08\x03\x80\xd1\x14\x56\x43\x46\x24\x55\x49\x44\x10\x03\x08\x13"
        "\x18\x1d\x22\x24\x28\x2b\x34\x39\x3b\x44\x46\x49\x4b\x4e\x4f\x50\x52\x55\x5c\x00\x00\x00\x00\x00"
        "\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x15\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x5e",
        147);
    EXPECT_FALSE(PropertyList::parse(bytes));
    const auto valid = PropertyList::serialize(PlistValue::Dict { { "中文", "文字" } }, PlistFormat::Binary);
    EXPECT_EQ(PropertyList::parse(valid), (PlistValue(PlistValue::Dict { { "中文", "文字" } })));
}
