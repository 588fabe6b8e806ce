// Tile taps: the login rule, the click event, then the tile's screen.

#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controllers/NavigationController.h"

void HomeViewController::btnClick(ui::Button& sender)
{
    // The tile's tag is its index in schoolMenuArray, set when the grid was laid out; a tag
    // outside the list does nothing.
    const auto* tile = itemAt(schoolMenuArray, sender.tag());
    if (!tile)
        return;
    const auto& column = *tile;
    // The column id is stored as text and parsed to the number the routes are keyed by; an id with
    // no route does nothing.
    const int menuId = static_cast<int>(foundation::integerValueOfText(column->menu_id));
    const auto* route = HomeDestinations::route(menuId);
    if (!route)
        return;
    // The login rule comes before the click event, so a signed-out tap records no event.
    if (route->needsLogin && !StudentProfile::isSignedIn()) {
        HomeDestinations::openLoginPopup(*this);
        return;
    }
    if (!route->clickResourceId.empty())
        clickEvent(route->clickResourceId, route->clickResourceId);
    auto destination = HomeDestinations::make(menuId, *this);
    auto navigation = navigationController();
    if (destination && navigation)
        navigation->pushViewController(std::move(destination), true);
}

void HomeViewController::login()
{
    HomeDestinations::openLoginPopup(*this);
}

void HomeViewController::completeSelectionColumnWithResultArray(const ColumnList& resultArray)
{
    // The more column goes last, so with more than eight columns it stays hidden until the grid is
    // spread.
    schoolMenuArray = resultArray;
    schoolMenuArray.push_back(moreColumn());
    bkView->setImage(media::Image::named("background789"));
    // A new set of columns always starts collapsed.
    _hasSpread = false;
    updateHeaderView();
}
