#include "Class/Club/ClubDestinations.h"

#include "Platform/Foundation/Log.h"

namespace {

ClubDestinations::ClubPageFactory builtClubPage()
{
    return {};
}

ClubDestinations::ClubPageFactory& clubPageFactory()
{
    static ClubDestinations::ClubPageFactory factory = builtClubPage();
    return factory;
}

} // namespace

ui::ViewControllerPtr ClubDestinations::clubPage(const ClubPageRequest& request)
{
    const auto& factory = clubPageFactory();
    if (!factory) {
        foundation::log("club " + std::to_string(request.id1) + ": DetailClubViewController is not built yet");
        return nullptr;
    }
    return factory(request);
}

void ClubDestinations::setClubPageFactory(ClubPageFactory factory)
{
    clubPageFactory() = std::move(factory);
}

void ClubDestinations::resetFactories()
{
    clubPageFactory() = builtClubPage();
}
