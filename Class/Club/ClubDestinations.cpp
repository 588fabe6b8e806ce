/*
 * Decides which screen each club destination opens. Three factories live in one function-local
 * static, filled from appFactories on first use; the openers read them, each setter replaces one,
 * and resetFactories restores all three. make turns an empty factory into a logged nullptr instead
 * of calling an empty std::function, which would throw std::bad_function_call.
 */
#include "Class/Club/ClubDestinations.h"

#include "Class/Club/Posts/ClubTieziViewController.h"
#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/Posts/PostTieZiCommentVC.h"

#include "Platform/Foundation/Log.h"

namespace {

struct Factories {
    ClubDestinations::ClubPageFactory clubPage;
    ClubDestinations::PostDetailFactory postDetail;
    ClubDestinations::ComposerFactory composer;
};

// The club's own screens, what each destination opens unless a test swaps it.
Factories appFactories()
{
    // Each lambda copies the request's fields onto a new screen; a field added to a request
    // reaches its screen only when it is copied here.
    Factories app;
    app.clubPage = [](const ClubPageRequest& request) -> ui::ViewControllerPtr {
        auto page = std::make_shared<DetailClubViewController>();
        page->id1 = request.id1;
        page->tiezititle = request.tiezititle;
        page->type = request.type;
        return page;
    };
    app.postDetail = [](const PostDetailRequest& request) -> ui::ViewControllerPtr {
        auto detail = std::make_shared<ClubTieziViewController>();
        detail->state = request.state;
        detail->name = request.name;
        detail->praise = request.praise;
        detail->replayCount = request.replayCount;
        detail->time = request.time;
        detail->iconUrl = request.iconUrl;
        detail->tieizititle = request.tieizititle;
        detail->content = request.content;
        detail->picArray = request.picArray;
        detail->id1 = request.id1;
        return detail;
    };
    app.composer = [](const ComposerRequest& request) -> ui::ViewControllerPtr {
        auto composer = std::make_shared<PostTieZiCommentVC>();
        composer->id1 = request.id1;
        // An unset title reaches the composer as empty text.
        composer->titleName = request.titleName.value_or("");
        return composer;
    };
    return app;
}

Factories& factories()
{
    // Built on the first call of any opener or setter; a setter's change then lasts until
    // resetFactories.
    static Factories f = appFactories();
    return f;
}

template<class Factory, class Request>
ui::ViewControllerPtr make(const Factory& factory, const Request& request, const char* screen)
{
    if (!factory) {
        // The name logged is the class the built-in factory would have made.
        foundation::log(std::string(screen) + " has no factory; nothing opens");
        return nullptr;
    }
    return factory(request);
}

} // namespace

ui::ViewControllerPtr ClubDestinations::clubPage(const ClubPageRequest& request)
{
    return make(factories().clubPage, request, "DetailClubViewController");
}

ui::ViewControllerPtr ClubDestinations::postDetail(const PostDetailRequest& request)
{
    return make(factories().postDetail, request, "ClubTieziViewController");
}

ui::ViewControllerPtr ClubDestinations::composer(const ComposerRequest& request)
{
    return make(factories().composer, request, "PostTieZiCommentVC");
}

void ClubDestinations::setClubPageFactory(ClubPageFactory factory)
{
    // An empty std::function is accepted; the matching opener then logs and returns nullptr.
    factories().clubPage = std::move(factory);
}

void ClubDestinations::setPostDetailFactory(PostDetailFactory factory)
{
    factories().postDetail = std::move(factory);
}

void ClubDestinations::setComposerFactory(ComposerFactory factory)
{
    factories().composer = std::move(factory);
}

void ClubDestinations::resetFactories()
{
    // Assigning a fresh set replaces all three, including those a test never changed.
    factories() = appFactories();
}
