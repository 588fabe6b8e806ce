#pragma once
// Screen and cell layouts that the app loads by name are C++ builders
// registered under that name.

#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class ViewController;

class LayoutRegistry {
public:
    // The owner is the controller that loads the layout (outlets and delegates
    // connect to it); nullptr for cells and other views.
    using Builder = std::function<std::shared_ptr<View>(ViewController* owner)>;

    static void registerLayout(const std::string& name, Builder builder);
    static void registerLayout(const std::string& name, std::function<std::shared_ptr<View>()> builder);
    static bool hasLayout(const std::string& name);
    // The built view, or nullptr when no layout has that name.
    static std::shared_ptr<View> loadLayout(const std::string& name, ViewController* owner = nullptr);
};

} // namespace ui
