/*
 * Checks the file that records which home-screen columns are shown and which are held back.
 * ColumnArchive writes and reads this file as a binary keyed archive whose root dictionary holds
 * the selectedColumn and unSelectedColumn lists. The tests build the archive in memory with
 * archivedRoot, change objects inside it, then write it with PropertyList and read it back, so
 * each decoding rule is exercised on its own. A file that does not decode makes read fail, and
 * selectedColumnsSeedingDefaults then returns the default columns. Missing or mistyped fields read
 * as empty text, and items of a foreign class are dropped.
 */
#include "Class/Home/HomeScreen/ColumnArchive.h"

#include "Platform/Foundation/PropertyList.h"
#include "Tests/Support/PlatformTest.h"

#include <fstream>

namespace {

using foundation::PlistUid;
using foundation::PlistValue;

class HomeColumnArchiveTest : public testsupport::PlatformTest {
protected:
    std::filesystem::path path() const { return ColumnArchive::defaultPath(); }

    // Reduces columns to id, title and image-name triples, so two lists compare with a single
    // EXPECT_EQ.
    static std::vector<std::array<std::string, 3>> fields(const ColumnList& list)
    {
        std::vector<std::array<std::string, 3>> found;
        for (const auto& c : list)
            found.push_back({ c->menu_id, c->menu_title, c->menu_imageName });
        return found;
    }

    // The archive's object that is a ColumnItemModel with this menu_id text.
    static PlistValue::Dict* columnObject(PlistValue& archive, const std::string& menuId)
    {
        // In a keyed archive the objects array holds every value, and dictionaries refer to other
        // values by UID index into that array.
        auto& objects = *archive.as<PlistValue::Dict>()->at("$objects").as<PlistValue::Array>();
        for (auto& object : objects) {
            auto* dict = object.as<PlistValue::Dict>();
            if (!dict || !dict->count("menu_id"))
                continue;
            // menu_id holds a UID rather than the text; the text is the string object at that
            // index. The helper returns null when no column matches, and callers dereference the
            // result directly.
            const auto uid = dict->at("menu_id").as<PlistUid>();
            if (uid && *objects[uid->index].string() == menuId)
                return dict;
        }
        return nullptr;
    }
};

TEST_F(HomeColumnArchiveTest, FirstStartWritesTheDefaultColumns)
{
    ASSERT_FALSE(ColumnArchive::exists());
    // With no file present, this writes the defaults and returns the shown list: seven columns
    // shown and five held back, twelve in all.
    const auto shown = ColumnArchive::selectedColumnsSeedingDefaults();
    EXPECT_TRUE(ColumnArchive::exists());

    const std::vector<std::array<std::string, 3>> expectedShown {
        { "1", "爱校园", "loveSchool" }, { "2", "耍应用", "PlayApp" }, { "3", "搞活动", "acvti" },
        { "4", "迷你厅", "nimit" },      { "5", "上WIFI", "shangWIFI" }, { "6", "买零食", "MLS" },
        { "7", "迎新生", "newstudent" },
    };
    const std::vector<std::array<std::string, 3>> expectedOthers {
        { "8", "抱社团", "joinClub" }, { "9", "抢优惠", "qYouhui" }, { "10", "汇音乐", "HMusic" },
        { "11", "一卡通", "onecard" }, { "12", "学霸控", "xueba" },
    };
    EXPECT_EQ(fields(shown), expectedShown);
    const auto stored = ColumnArchive::read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(fields(stored->selectedColumn), expectedShown);
    EXPECT_EQ(fields(stored->unSelectedColumn), expectedOthers);
}

TEST_F(HomeColumnArchiveTest, FileIsAKeyedArchiveInBinaryForm)
{
    ASSERT_TRUE(ColumnArchive::write(ColumnArchive::defaultColumns()));
    std::ifstream in(path(), std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    // Binary property lists begin with these eight bytes.
    EXPECT_EQ(head, "bplist00");

    const auto archive = foundation::PropertyList::read(path());
    ASSERT_TRUE(archive);
    EXPECT_EQ(*archive->find("$archiver")->string(), "NSKeyedArchiver");
    EXPECT_EQ(*archive->find("$version")->as<int64_t>(), 100000);
    const auto& objects = *archive->find("$objects")->array();
    EXPECT_EQ(*objects[0].string(), "$null");
    // $top.root is a UID. Its target dictionary carries NS.keys, NS.objects and a $class UID that
    // names NSMutableDictionary.
    const auto root = archive->find("$top")->find("root")->as<PlistUid>();
    ASSERT_TRUE(root);
    const auto& dict = objects[root->index];
    ASSERT_TRUE(dict.find("NS.keys") && dict.find("NS.objects"));
    const auto rootClass = dict.find("$class")->as<PlistUid>();
    EXPECT_EQ(*objects[rootClass->index].find("$classname")->string(), "NSMutableDictionary");
}

TEST_F(HomeColumnArchiveTest, RoundTripKeepsOrderAndARecordWithoutATitle)
{
    ColumnSelection selection;
    selection.selectedColumn = { std::make_shared<ColumnItemModel>("12", "学霸控", "xueba"),
                                 std::make_shared<ColumnItemModel>("3", "搞活动", "acvti") };
    selection.unSelectedColumn = { std::make_shared<ColumnItemModel>("5", "上WIFI", "shangWIFI") };
    // archivedRoot returns the archive in memory, so keys can be removed before it is written.
    auto archive = ColumnArchive::archivedRoot(selection);
    // A record archived without its title key (and one without its id).
    columnObject(archive, "3")->erase("menu_title");
    columnObject(archive, "5")->erase("menu_id");
    ASSERT_TRUE(foundation::PropertyList::write(path(), archive, foundation::PlistFormat::Binary));

    const auto read = ColumnArchive::read();
    ASSERT_TRUE(read);
    // Missing keys read as empty text, and the written order, 12 then 3, is kept.
    const std::vector<std::array<std::string, 3>> shown { { "12", "学霸控", "xueba" }, { "3", "", "acvti" } };
    const std::vector<std::array<std::string, 3>> others { { "", "上WIFI", "shangWIFI" } };
    EXPECT_EQ(fields(read->selectedColumn), shown);
    EXPECT_EQ(fields(read->unSelectedColumn), others);

    // And back out again unchanged.
    ASSERT_TRUE(ColumnArchive::write(*read));
    EXPECT_EQ(fields(ColumnArchive::read()->selectedColumn), shown);
}

TEST_F(HomeColumnArchiveTest, ForeignOrCorruptFilesDoNotDecode)
{
    auto archiveWith = [](auto change) {
        // Each case starts from the default archive and changes one thing in its top dictionary.
        auto archive = ColumnArchive::archivedRoot(ColumnArchive::defaultColumns());
        change(*archive.as<PlistValue::Dict>());
        return foundation::PropertyList::serialize(archive, foundation::PlistFormat::Binary);
    };
    // Nine cases. Object UID 0 is the $null placeholder, 9999 lies past the end of the objects
    // array, and a plain integer root is not a UID at all.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "not a plist", "\x01\x02garbage\xff" },
        { "empty file", "" },
        { "truncated archive", archiveWith([](auto&) {}).substr(0, 60) },
        { "plain dictionary", foundation::PropertyList::serialize(PlistValue::Dict { { "selectedColumn", "1" } }) },
        { "other archiver", archiveWith([](auto& d) { d["$archiver"] = "SomethingElse"; }) },
        { "root out of range", archiveWith([](auto& d) { d["$top"] = PlistValue::Dict { { "root", PlistUid { 9999 } } }; }) },
        { "root is the null object", archiveWith([](auto& d) { d["$top"] = PlistValue::Dict { { "root", PlistUid { 0 } } }; }) },
        { "root is a plain integer", archiveWith([](auto& d) { d["$top"] = PlistValue::Dict { { "root", 3 } }; }) },
        { "no objects", archiveWith([](auto& d) { d.erase("$objects"); }) },
    };
    for (const auto& c : cases) {
        // The file is overwritten on each round, so every case is read on its own.
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(ColumnArchive::read()) << c.name;
        // The home screen then shows the default columns.
        EXPECT_EQ(fields(ColumnArchive::selectedColumnsSeedingDefaults()), fields(ColumnArchive::defaultColumns().selectedColumn))
            << c.name;
    }
}

TEST_F(HomeColumnArchiveTest, UnexpectedTypesInsideReadAsMissing)
{
    auto archive = ColumnArchive::archivedRoot(ColumnArchive::defaultColumns());
    auto& objects = *archive.as<PlistValue::Dict>()->at("$objects").as<PlistValue::Array>();
    // Column 1 becomes an object of a foreign class; column 2's title an integer.
    auto* first = columnObject(archive, "1");
    // The new class dictionary is appended, so its index is the array's old size.
    const auto foreignClass = objects.size();
    objects.push_back(PlistValue::Dict { { "$classname", "NSURL" }, { "$classes", PlistValue::Array { "NSURL", "NSObject" } } });
    (*first)["$class"] = PlistUid { foreignClass };
    (*columnObject(archive, "2"))["menu_title"] = 42;
    ASSERT_TRUE(foundation::PropertyList::write(path(), archive, foundation::PlistFormat::Binary));

    const auto read = ColumnArchive::read();
    ASSERT_TRUE(read);
    // Column 1, now of a foreign class, is dropped. Six columns remain, and the first is column 2,
    // whose integer title reads as empty text.
    ASSERT_EQ(read->selectedColumn.size(), 6u);
    EXPECT_EQ(read->selectedColumn[0]->menu_id, "2");
    EXPECT_EQ(read->selectedColumn[0]->menu_title, "");
    EXPECT_EQ(read->unSelectedColumn.size(), 5u);
}

TEST_F(HomeColumnArchiveTest, AMissingListReadsAsEmpty)
{
    auto archive = ColumnArchive::archivedRoot(ColumnArchive::defaultColumns());
    auto& objects = *archive.as<PlistValue::Dict>()->at("$objects").as<PlistValue::Array>();
    // Rename the "selectedColumn" key text.
    for (auto& object : objects) {
        // Keys are stored as shared string objects, so renaming the text removes that key from
        // every dictionary that used it.
        if (object.string() && *object.string() == "selectedColumn")
            object = PlistValue("somethingElse");
    }
    ASSERT_TRUE(foundation::PropertyList::write(path(), archive, foundation::PlistFormat::Binary));
    const auto read = ColumnArchive::read();
    ASSERT_TRUE(read);
    // The archive still decodes. Only the list under the renamed key is empty, and the five
    // held-back columns remain.
    EXPECT_TRUE(read->selectedColumn.empty());
    EXPECT_EQ(read->unSelectedColumn.size(), 5u);
}

} // namespace
