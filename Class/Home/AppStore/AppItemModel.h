#pragma once
// One app of an app category list, every field as text. A field that the
// server sent as null (or not at all) stays unset.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppItemModel {
public:
    std::optional<std::string> id1; // the app's "id"
    std::optional<std::string> clazz_id;
    std::optional<std::string> name;
    std::optional<std::string> logo;
    std::optional<std::string> hot;
    std::optional<std::string> seq;

    static std::shared_ptr<AppItemModel> fromAppObject(const foundation::Json& app);
};

using AppItemModelPtr = std::shared_ptr<AppItemModel>;

// A category of apps: its own texts (unset when null or missing, as an
// app's) and its "sub" list as models.
struct AppCategory {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::vector<AppItemModelPtr> sub;

    // A "sub" that is no list holds no apps.
    static AppCategory fromCategoryObject(const foundation::Json& category);
};
