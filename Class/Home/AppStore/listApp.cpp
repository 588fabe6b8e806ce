#include "Class/Home/AppStore/listApp.h"

std::shared_ptr<listApp> listApp::fromReplyElement(const foundation::Json& element)
{
    auto app = std::make_shared<listApp>();
    app->name = foundation::textOf(element, "name");
    app->logo = foundation::textOf(element, "logo");
    app->appid = foundation::textOf(element, "appid");
    app->hot = static_cast<float>(foundation::doubleOf(element, "hot"));
    app->id = foundation::int64Of(element, "id");
    app->asReceived = element.dump();
    return app;
}

std::string lastAppForLog(const std::vector<listAppPtr>& apps)
{
    return apps.empty() ? std::string("(null)") : apps.back()->asReceived;
}
