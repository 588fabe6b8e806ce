// The school lists from the API server.

#include "Class/Core/SearchViewController.h"

#include "Class/Core/ApiRequest.h"
#include "Class/Core/StandardAlerts.h"

#include "Platform/UI/AlertView.h"

// The hot-school list: an empty keyword field sends no name and signs nothing extra.
void SearchViewController::loadDefaultSchool()
{
    requestSchools("School/getHotSchools", {});
}

void SearchViewController::searchSchools()
{
    requestSchools("School/getSchoolByName", "name");
}

void SearchViewController::requestSchools(const std::string& path, const std::string& keywordField)
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*view(), true);
    ApiAction action { path, {}, {} };
    // A search sends the keyword under "name" and also adds it to the signed values, so the
    // request's signature covers it.
    if (!keywordField.empty()) {
        action.fields.emplace_back(keywordField, keyword);
        action.signedValues.push_back(keyword);
    }
    // The reply block holds a strong reference, keeping the controller alive until the reply
    // arrives.
    auto self = std::static_pointer_cast<SearchViewController>(shared_from_this());
    ApiRequest::post(action, [self, hud](const ApiReply& reply) {
        // Set before hide so the HUD also leaves its view once hidden.
        hud->removeFromSuperViewOnHide = true;
        hud->hide(true);
        if (reply.isFailure()) {
            StandardAlerts::showNetworkFailure();
            return;
        }
        // An empty reply gets a one-button timeout alert with no delegate.
        if (reply.isEmpty()) {
            auto alert = ui::make<ui::AlertView>("提示", "服务器连接超时", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
            alert->show();
            return;
        }
        // An object where a list belongs means nothing to show.
        for (const auto& school : reply.list())
            self->schoolArray.push_back(school);
        if (auto table = self->tableView())
            table->reloadData();
    });
}
