#pragma once
// Where the club screens lead: the club page (from the clubs home and the
// club search), the post detail and the post composer (from the club page).
// Each comes from a factory, which tests may swap; without one, opening it
// logs one line and pushes nothing.

#include "Platform/UI/Controllers/ViewController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What an opener hands the club page.
struct ClubPageRequest {
    long long id1 { 0 };
    std::optional<std::string> tiezititle; // unset when opened from the search
    std::optional<int> type;               // the clubs home's segment + 1; unset from the search
    bool hidesBottomBarWhenPushed { true };
};

// What the club page hands the post detail: the post and the student's membership state.
struct PostDetailRequest {
    int state { 0 };
    std::string name;
    int praise { 0 };
    int replayCount { 0 };
    std::string time;
    std::string iconUrl;
    std::string tieizititle;
    std::string content;
    std::vector<std::string> picArray;
    long long id1 { 0 };
};

// What the club page hands the post composer.
struct ComposerRequest {
    long long id1 { 0 };
    std::optional<std::string> titleName;
};

class ClubDestinations {
public:
    using ClubPageFactory = std::function<ui::ViewControllerPtr(const ClubPageRequest&)>;
    using PostDetailFactory = std::function<ui::ViewControllerPtr(const PostDetailRequest&)>;
    using ComposerFactory = std::function<ui::ViewControllerPtr(const ComposerRequest&)>;

    // A new screen, or nullptr (logged) when it has no factory.
    static ui::ViewControllerPtr clubPage(const ClubPageRequest& request);
    static ui::ViewControllerPtr postDetail(const PostDetailRequest& request);
    static ui::ViewControllerPtr composer(const ComposerRequest& request);

    static void setClubPageFactory(ClubPageFactory factory);
    static void setPostDetailFactory(PostDetailFactory factory);
    static void setComposerFactory(ComposerFactory factory);
    // Back to the built-in factories (tests start here).
    static void resetFactories();
};
