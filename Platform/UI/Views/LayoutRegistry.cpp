/*
 * Keeps a process-wide map from layout name to builder. Registering an empty builder removes the
 * name. The owner-less overload wraps its builder in one that ignores the owner.
 */
#include "Platform/UI/Views/LayoutRegistry.h"

#include <map>

namespace ui {

namespace {

std::map<std::string, LayoutRegistry::Builder>& builders()
{
    static std::map<std::string, LayoutRegistry::Builder> registry;
    return registry;
}

} // namespace

void LayoutRegistry::registerLayout(const std::string& name, Builder builder)
{
    if (builder)
        builders()[name] = std::move(builder);
    else
        builders().erase(name);
}

void LayoutRegistry::registerLayout(const std::string& name, std::function<std::shared_ptr<View>()> builder)
{
    if (!builder) {
        builders().erase(name);
        return;
    }
    builders()[name] = [builder = std::move(builder)](ViewController*) { return builder(); };
}

bool LayoutRegistry::hasLayout(const std::string& name)
{
    return builders().contains(name);
}

std::shared_ptr<View> LayoutRegistry::loadLayout(const std::string& name, ViewController* owner)
{
    auto it = builders().find(name);
    if (it == builders().end())
        return nullptr;
    // Without this copy, a builder that replaced its own entry would destroy the function while it
    // runs.
    auto builder = it->second; // a builder may register others while it runs
    return builder(owner);
}

} // namespace ui
