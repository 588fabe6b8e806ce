#pragma once
// Parsers of app category lists into models; nothing in this version calls them.
//   AppDAL:    a list of category objects, each with its "sub" list of apps;
//   HotAppDAL: a plain list of apps, which becomes the one category "热门分类".
// Anything that is not a list gives no categories.

#include "Class/Home/AppStore/AppItemModel.h"

#include "Platform/Foundation/Value.h"

#include <vector>

class AppDAL {
public:
    static AppDAL& sharedInstance();
    std::vector<AppCategory> parseApp(const foundation::Json& categories) const;

private:
    AppDAL() = default;
};

class HotAppDAL {
public:
    static constexpr const char* kHotCategoryName = "热门分类";

    static HotAppDAL& sharedInstance();
    std::vector<AppCategory> parseHotApp(const foundation::Json& apps) const;

private:
    HotAppDAL() = default;
};
