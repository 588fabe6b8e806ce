/*
 * Maps reply objects to app models and categories, reading every field as optional text through
 * textField, and the category's "sub" list as app models.
 */
#include "Class/Home/AppStore/AppItemModel.h"

namespace {

std::optional<std::string> textField(const foundation::Json& app, std::string_view key)
{
    // A missing key leaves the field unset, not empty text.
    if (!foundation::has(app, key))
        return std::nullopt;
    return foundation::textOf(app, key);
}

} // namespace

std::shared_ptr<AppItemModel> AppItemModel::fromAppObject(const foundation::Json& app)
{
    auto model = std::make_shared<AppItemModel>();
    model->id1 = textField(app, "id");
    model->clazz_id = textField(app, "clazz_id");
    model->name = textField(app, "name");
    model->logo = textField(app, "logo");
    model->hot = textField(app, "hot");
    model->seq = textField(app, "seq");
    return model;
}

AppCategory AppCategory::fromCategoryObject(const foundation::Json& category)
{
    AppCategory model;
    model.id = textField(category, "id");
    model.name = textField(category, "name");
    // "sub" is walked only when it is a list; otherwise the category keeps an empty sub.
    const auto& apps = foundation::member(category, "sub");
    if (foundation::isList(apps)) {
        for (const auto& app : apps)
            model.sub.push_back(AppItemModel::fromAppObject(app));
    }
    return model;
}
