/*
 * Two process-wide parsers, each a function-local static made on first use, turn a reply list into
 * app categories. One maps each element to its own category; the other gathers every app under a
 * single hot category.
 */
#include "Class/Home/AppStore/AppDAL.h"

AppDAL& AppDAL::sharedInstance()
{
    static AppDAL instance;
    return instance;
}

std::vector<AppCategory> AppDAL::parseApp(const foundation::Json& categories) const
{
    std::vector<AppCategory> result;
    // A value that is not a list yields an empty vector, never an error.
    if (!foundation::isList(categories))
        return result;
    for (const auto& element : categories)
        result.push_back(AppCategory::fromCategoryObject(element));
    return result;
}

HotAppDAL& HotAppDAL::sharedInstance()
{
    static HotAppDAL instance;
    return instance;
}

std::vector<AppCategory> HotAppDAL::parseHotApp(const foundation::Json& apps) const
{
    std::vector<AppCategory> result;
    if (!foundation::isList(apps))
        return result;
    AppCategory hot;
    hot.name = kHotCategoryName;
    for (const auto& app : apps)
        hot.sub.push_back(AppItemModel::fromAppObject(app));
    // Even an empty list yields exactly one category, which holds no apps.
    result.push_back(std::move(hot));
    return result;
}
