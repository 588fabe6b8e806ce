#pragma once
// "column.archiv17": the shown and the other home columns, kept as a keyed
// archive (a binary property list in the layout of the platform's keyed
// archiver) whose root is a dictionary of two lists of ColumnItemModel.
//
// Reading takes only the expected types: a root that is no dictionary or a
// file that is no keyed archive does not decode; a list entry that is no list
// reads as missing, an element that is no ColumnItemModel is skipped, and a
// field that is no text stays without a value.

#include "Class/Core/Shell/AppFiles.h"
#include "Class/Home/HomeScreen/ColumnItemModel.h"

#include "Platform/Foundation/PlistValue.h"

#include <filesystem>
#include <optional>

struct ColumnSelection {
    ColumnList selectedColumn;   // the tiles, in order
    ColumnList unSelectedColumn; // the customiser's "更多频道" list, in order
};

class ColumnArchive {
public:
    static constexpr const char* kFileName = AppFiles::kColumnArchive;
    static constexpr const char* kSelectedKey = "selectedColumn";
    static constexpr const char* kUnselectedKey = "unSelectedColumn";

    // The file in the documents directory.
    static std::filesystem::path defaultPath();
    static bool exists(const std::filesystem::path& path = defaultPath());

    // The first-run columns: 1 to 7 shown, 8 to 12 in the other list.
    static ColumnSelection defaultColumns();

    // The keyed archive of a selection, and back (nullopt when it does not decode).
    static foundation::PlistValue archivedRoot(const ColumnSelection& selection);
    static std::optional<ColumnSelection> unarchive(const foundation::PlistValue& archive);

    // Writes the archive anew; false when the file cannot be written.
    static bool write(const ColumnSelection& selection, const std::filesystem::path& path = defaultPath());
    // nullopt for a missing, unreadable or undecodable file.
    static std::optional<ColumnSelection> read(const std::filesystem::path& path = defaultPath());

    // The file's selection, or the defaults when it does not decode (the file
    // is left for the next save to replace).
    static ColumnSelection readOrDefaults(const std::filesystem::path& path = defaultPath());
    // The home screen's start: writes the defaults when the file is missing,
    // then reads the shown columns.
    static ColumnList selectedColumnsSeedingDefaults(const std::filesystem::path& path = defaultPath());
};
