#pragma once
// One home column: the routing number of a feature, its title and the base
// name of its tile picture. The columns are shared between the home screen's
// grid and the customiser's lists, so they travel as shared pointers.

#include <memory>
#include <string>
#include <vector>

class ColumnItemModel {
public:
    // A new column routes nowhere until it gets an id.
    ColumnItemModel() = default;
    ColumnItemModel(std::string menuId, std::string menuTitle, std::string menuImageName)
        : menu_title(std::move(menuTitle)), menu_id(std::move(menuId)), menu_imageName(std::move(menuImageName))
    {
    }

    // A column as a decoder starts it: every field without a value.
    static std::shared_ptr<ColumnItemModel> empty();

    std::string menu_title;
    std::string menu_id { "-1" };
    std::string menu_imageName;

    // The keys a column is archived under.
    static constexpr const char* kMenuIdKey = "menu_id";
    static constexpr const char* kMenuTitleKey = "menu_title";
    static constexpr const char* kMenuImageNameKey = "menu_imageName";
};

using ColumnItemModelPtr = std::shared_ptr<ColumnItemModel>;
using ColumnList = std::vector<ColumnItemModelPtr>;
