#include "Class/Home/AppStore/listApp.h"

std::shared_ptr<listApp> listApp::fromReplyElement(const foundation::Json& element)
{
    auto app = std::make_shared<listApp>();
    app->name = foundation::textOf(element, "name");
    app->logo = foundation::textOf(element, "logo");
    app->appid = foundation::textOf(element, "appid");
    app->hot = static_cast<float>(foundation::doubleOf(element, "hot"));
    app->id = foundation::int64Of(element, "id");
    // Replaced rather than thrown: a text that is no UTF-8 must not stop the list.
    app->asReceived = element.dump(-1, ' ', false, foundation::Json::error_handler_t::replace);
    return app;
}

std::string lastAppForLog(const std::vector<listAppPtr>& apps)
{
    return apps.empty() ? std::string("(null)") : apps.back()->asReceived;
}
