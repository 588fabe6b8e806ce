#include "Class/Home/AppStore/AppDAL.h"

namespace {

std::vector<AppItemModelPtr> modelsOf(const foundation::Json& apps)
{
    std::vector<AppItemModelPtr> models;
    if (!foundation::isList(apps))
        return models;
    for (const auto& app : apps)
        models.push_back(AppItemModel::fromAppObject(app));
    return models;
}

} // namespace

AppDAL& AppDAL::sharedInstance()
{
    static AppDAL instance;
    return instance;
}

std::vector<AppCategory> AppDAL::parseApp(const foundation::Json& categories) const
{
    std::vector<AppCategory> result;
    if (!foundation::isList(categories))
        return result;
    for (const auto& element : categories) {
        AppCategory category;
        if (foundation::isObject(element)) {
            category.fields = element;
            category.fields.erase("sub");
        }
        category.sub = modelsOf(foundation::member(element, "sub"));
        result.push_back(std::move(category));
    }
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
    hot.fields = { { "name", kHotCategoryName } };
    hot.sub = modelsOf(apps);
    result.push_back(std::move(hot));
    return result;
}
