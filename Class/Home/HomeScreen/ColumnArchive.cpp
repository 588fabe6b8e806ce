/*
 * Converts a ColumnSelection to and from a keyed-archive property list and stores it as a binary
 * plist. ArchiveWriter appends objects to one flat "$objects" array and hands back UID references.
 * Each container reserves its slot before writing its members, so parents come before their
 * children, and each class record is written once and shared. ArchiveReader resolves UIDs through
 * that array and rejects index 0, out-of-range indices and unexpected class names. read and write
 * wrap this around PropertyList, while readOrDefaults and selectedColumnsSeedingDefaults fall back
 * to the built-in column table.
 */
#include "Class/Home/HomeScreen/ColumnArchive.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"

#include <array>
#include <map>
#include <string_view>

using foundation::PlistUid;
using foundation::PlistValue;

namespace {

// unarchive requires this archiver name; the version is written but never checked when reading.
constexpr const char* kArchiverName = "NSKeyedArchiver";
constexpr int64_t kArchiveVersion = 100000;
constexpr const char* kColumnClass = "ColumnItemModel";

// Builds "$objects" in the archiver's layout: "$null" first, then each object
// in the order it is met, each class record once.
class ArchiveWriter {
public:
    // Slot 0 holds "$null", so no real object gets UID 0, and ArchiveReader treats UID 0 as no
    // object.
    ArchiveWriter() { m_objects.emplace_back("$null"); }

    // Example with one shown column and none hidden: 1 is the root, 2 the selected key, 3 its
    // array, 4 the column, 5 to 7 its three strings, 8 the ColumnItemModel class, 9 the
    // NSMutableArray class, 10 the other key, 11 the empty array (reusing class 9) and 12 the
    // NSMutableDictionary class.
    PlistUid root(const ColumnSelection& selection)
    {
        const auto index = reserve();
        PlistValue::Dict dict;
        PlistValue::Array keys;
        PlistValue::Array values;
        // Keys and values are pushed in step, so NS.keys[i] names NS.objects[i]; unarchive checks
        // that the two lengths match.
        keys.emplace_back(string(ColumnArchive::kSelectedKey));
        values.emplace_back(list(selection.selectedColumn));
        keys.emplace_back(string(ColumnArchive::kUnselectedKey));
        values.emplace_back(list(selection.unSelectedColumn));
        dict["NS.keys"] = std::move(keys);
        dict["NS.objects"] = std::move(values);
        dict["$class"] = classRecord("NSMutableDictionary", { "NSMutableDictionary", "NSDictionary", "NSObject" });
        // The slot is filled by index because m_objects may have grown and moved while the members
        // were written; a reference taken at reserve time could dangle.
        m_objects[index.index] = std::move(dict);
        return index;
    }

    // Moving the objects out leaves the writer without any, so one writer serves one archive.
    PlistValue::Array takeObjects() { return std::move(m_objects); }

private:
    // Taking an empty slot now fixes a container's index before its members are appended after it.
    PlistUid reserve()
    {
        m_objects.emplace_back();
        return { m_objects.size() - 1 };
    }

    PlistUid string(const std::string& text)
    {
        m_objects.emplace_back(text);
        return { m_objects.size() - 1 };
    }

    PlistUid list(const ColumnList& columns)
    {
        const auto index = reserve();
        PlistValue::Array members;
        for (const auto& column : columns)
            members.emplace_back(this->column(column ? *column : ColumnItemModel {}));
        PlistValue::Dict dict;
        dict["NS.objects"] = std::move(members);
        dict["$class"] = classRecord("NSMutableArray", { "NSMutableArray", "NSArray", "NSObject" });
        m_objects[index.index] = std::move(dict);
        return index;
    }

    PlistUid column(const ColumnItemModel& column)
    {
        const auto index = reserve();
        PlistValue::Dict dict;
        dict[ColumnItemModel::kMenuIdKey] = string(column.menu_id);
        dict[ColumnItemModel::kMenuTitleKey] = string(column.menu_title);
        dict[ColumnItemModel::kMenuImageNameKey] = string(column.menu_imageName);
        dict["$class"] = classRecord(kColumnClass, { kColumnClass, "NSObject" });
        m_objects[index.index] = std::move(dict);
        return index;
    }

    // Records are cached by name; any class chain passed on later calls with the same name is
    // ignored.
    PlistUid classRecord(const std::string& name, std::initializer_list<const char*> classes)
    {
        if (auto it = m_classes.find(name); it != m_classes.end())
            return it->second;
        PlistValue::Array chain;
        for (const char* c : classes)
            chain.emplace_back(c);
        PlistValue::Dict dict;
        dict["$classname"] = name;
        dict["$classes"] = std::move(chain);
        m_objects.emplace_back(std::move(dict));
        const PlistUid uid { m_objects.size() - 1 };
        m_classes.emplace(name, uid);
        return uid;
    }

    PlistValue::Array m_objects;
    std::map<std::string, PlistUid> m_classes;
};

// Resolves references of one archive, checking every index and type.
class ArchiveReader {
public:
    // The reader keeps a reference to the objects array, which must outlive it.
    explicit ArchiveReader(const PlistValue::Array& objects) : m_objects(objects) {}

    const PlistValue* object(const PlistValue* reference) const
    {
        if (!reference)
            return nullptr;
        const auto* uid = reference->as<PlistUid>();
        // Only UIDs resolve. An inline value, UID 0 or an index past the end all give null.
        if (!uid || uid->index == 0 || uid->index >= m_objects.size())
            return nullptr;
        return &m_objects[uid->index];
    }

    // The object's class name, when it is an archived object with a class record.
    std::string className(const PlistValue& object) const
    {
        const auto* record = this->object(object.find("$class"));
        if (!record)
            return {};
        const auto* name = record->find("$classname");
        // An object with no class record, or a record without a string name, gives the empty
        // string, which matches no expected class.
        return name && name->string() ? *name->string() : std::string();
    }

    bool isOneOf(const PlistValue& object, std::initializer_list<std::string_view> names) const
    {
        const auto name = className(object);
        for (auto n : names) {
            if (name == n)
                return true;
        }
        return false;
    }

    // A text member: a plain string or an archived string object; else none.
    std::optional<std::string> text(const PlistValue* reference) const
    {
        const auto* value = object(reference);
        if (!value)
            return std::nullopt;
        if (const auto* s = value->string())
            return *s;
        // Archived string objects carry their text under NS.string.
        if (value->dict() && isOneOf(*value, { "NSString", "NSMutableString" })) {
            if (const auto* inner = value->find("NS.string"); inner && inner->string())
                return *inner->string();
        }
        return std::nullopt;
    }

    // The elements of an archived array; nullopt when the value is no array.
    std::optional<std::vector<const PlistValue*>> array(const PlistValue* reference) const
    {
        const auto* value = object(reference);
        if (!value || !value->dict() || !isOneOf(*value, { "NSArray", "NSMutableArray" }))
            return std::nullopt;
        const auto* members = value->find("NS.objects");
        if (!members || !members->array())
            return std::nullopt;
        std::vector<const PlistValue*> found;
        for (const auto& member : *members->array())
            found.push_back(&member);
        return found;
    }

    ColumnList columns(const PlistValue* reference) const
    {
        ColumnList found;
        const auto members = array(reference);
        if (!members)
            return found;
        for (const auto* member : *members) {
            const auto* value = object(member);
            // Members that are not UIDs, or that have another class, are skipped, so the list may
            // come back shorter than it was archived.
            if (!value || !value->dict() || className(*value) != kColumnClass)
                continue;
            // Starting from empty() means a missing or non-text field leaves the id empty instead
            // of "-1".
            auto column = ColumnItemModel::empty();
            column->menu_id = text(value->find(ColumnItemModel::kMenuIdKey)).value_or("");
            column->menu_title = text(value->find(ColumnItemModel::kMenuTitleKey)).value_or("");
            column->menu_imageName = text(value->find(ColumnItemModel::kMenuImageNameKey)).value_or("");
            found.push_back(std::move(column));
        }
        return found;
    }

private:
    const PlistValue::Array& m_objects;
};

} // namespace

std::filesystem::path ColumnArchive::defaultPath()
{
    return foundation::Paths::documentPath(kFileName);
}

bool ColumnArchive::exists(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload does not throw; an error while checking the path counts as missing.
    return std::filesystem::exists(path, error);
}

ColumnSelection ColumnArchive::defaultColumns()
{
    static const std::array<std::array<const char*, 3>, 12> table { {
        { "1", "爱校园", "loveSchool" },
        { "2", "耍应用", "PlayApp" },
        { "3", "搞活动", "acvti" },
        { "4", "迷你厅", "nimit" },
        { "5", "上WIFI", "shangWIFI" },
        { "6", "买零食", "MLS" },
        { "7", "迎新生", "newstudent" },
        { "8", "抱社团", "joinClub" },
        { "9", "抢优惠", "qYouhui" },
        { "10", "汇音乐", "HMusic" },
        { "11", "一卡通", "onecard" },
        { "12", "学霸控", "xueba" },
    } };
    // The table order decides both lists: ids 1 to 7 are shown and 8 to 12 go to the other list.
    constexpr size_t kShownByDefault = 7;
    ColumnSelection selection;
    for (size_t i = 0; i < table.size(); ++i) {
        auto column = std::make_shared<ColumnItemModel>(table[i][0], table[i][1], table[i][2]);
        (i < kShownByDefault ? selection.selectedColumn : selection.unSelectedColumn).push_back(std::move(column));
    }
    return selection;
}

PlistValue ColumnArchive::archivedRoot(const ColumnSelection& selection)
{
    ArchiveWriter writer;
    const auto root = writer.root(selection);
    PlistValue::Dict top;
    top["root"] = root;
    PlistValue::Dict archive;
    archive["$archiver"] = kArchiverName;
    archive["$version"] = PlistValue(static_cast<long long>(kArchiveVersion));
    archive["$top"] = std::move(top);
    archive["$objects"] = writer.takeObjects();
    return archive;
}

std::optional<ColumnSelection> ColumnArchive::unarchive(const PlistValue& archive)
{
    const auto* archiver = archive.find("$archiver");
    const auto* objects = archive.find("$objects");
    const auto* top = archive.find("$top");
    // Only the presence of $top is checked here; its root entry is checked through the reader.
    if (!archiver || !archiver->string() || *archiver->string() != kArchiverName || !objects || !objects->array()
        || !top)
        return std::nullopt;
    ArchiveReader reader(*objects->array());
    const auto* root = reader.object(top->find("root"));
    if (!root || !root->dict() || !reader.isOneOf(*root, { "NSDictionary", "NSMutableDictionary" }))
        return std::nullopt;
    const auto* keys = root->find("NS.keys");
    const auto* values = root->find("NS.objects");
    // Unequal key and value counts would misalign the pairs, so the archive is rejected.
    if (!keys || !keys->array() || !values || !values->array() || keys->array()->size() != values->array()->size())
        return std::nullopt;

    ColumnSelection selection;
    // Unknown keys are ignored, a missing key leaves that list empty, and a repeated key keeps its
    // last value.
    for (size_t i = 0; i < keys->array()->size(); ++i) {
        const auto key = reader.text(&(*keys->array())[i]);
        if (key == kSelectedKey)
            selection.selectedColumn = reader.columns(&(*values->array())[i]);
        else if (key == kUnselectedKey)
            selection.unSelectedColumn = reader.columns(&(*values->array())[i]);
    }
    return selection;
}

bool ColumnArchive::write(const ColumnSelection& selection, const std::filesystem::path& path)
{
    // Each call writes a whole new file in binary format.
    return foundation::PropertyList::write(path, archivedRoot(selection), foundation::PlistFormat::Binary);
}

std::optional<ColumnSelection> ColumnArchive::read(const std::filesystem::path& path)
{
    const auto archive = foundation::PropertyList::read(path);
    if (!archive)
        return std::nullopt;
    // A PropertyList failure and undecodable contents both give nullopt.
    return unarchive(*archive);
}

ColumnSelection ColumnArchive::readOrDefaults(const std::filesystem::path& path)
{
    if (auto selection = read(path))
        return std::move(*selection);
    // A damaged or foreign file would leave the screen without columns; the
    // defaults stand in until the next save writes the file anew.
    foundation::log("column archive: the file does not decode; the default columns are shown");
    return defaultColumns();
}

ColumnList ColumnArchive::selectedColumnsSeedingDefaults(const std::filesystem::path& path)
{
    // Only a missing file is seeded; a damaged file is left alone and readOrDefaults returns the
    // defaults. If seeding fails, the read fails too, and the defaults are still returned.
    if (!exists(path) && !write(defaultColumns(), path))
        foundation::log("column archive: the default columns could not be written");
    return readOrDefaults(path).selectedColumn;
}
