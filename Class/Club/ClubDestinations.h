#pragma once
// Where the club screens lead: the club page, which the clubs home and the
// club search open. The page comes from a factory that its feature wires in
// when it is built; until then opening it logs one line and pushes nothing.

#include "Platform/UI/ViewController.h"

#include <functional>
#include <optional>
#include <string>

// What an opener hands the club page.
struct ClubPageRequest {
    long long id1 { 0 };
    std::optional<std::string> tiezititle; // unset when opened from the search
    std::optional<int> type;               // the clubs home's segment + 1; unset from the search
    bool hidesBottomBarWhenPushed { true };
};

class ClubDestinations {
public:
    using ClubPageFactory = std::function<ui::ViewControllerPtr(const ClubPageRequest&)>;

    // A new club page, or nullptr (logged) while it is not built.
    static ui::ViewControllerPtr clubPage(const ClubPageRequest& request);
    static void setClubPageFactory(ClubPageFactory factory);
    // Back to the built-in factories (tests start here).
    static void resetFactories();
};
