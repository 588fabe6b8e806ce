/*
 * Sets a presenter on the shared application for as long as the object lives, so each opened link
 * shows as an alert with only 取消; the destructor clears it.
 */
#include "Platform/Desktop/LinkSheets.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"

namespace desktop {

namespace {

// Its title names the number or the address.
void showLinkSheet(const std::string& url)
{
    // When phoneNumberOf gives nothing, the alert's title falls back to the whole link.
    const std::string number = ui::Application::phoneNumberOf(url);
    ui::make<ui::AlertView>(number.empty() ? url : number, "", nullptr, "取消")->show();
}

} // namespace

LinkSheets::LinkSheets()
{
    ui::Application::shared().setLinkPresenter([](const std::string& url) { showLinkSheet(url); });
}

LinkSheets::~LinkSheets()
{
    // Clears the presenter rather than restoring an earlier one, so links opened after this get no
    // sheet.
    ui::Application::shared().setLinkPresenter(nullptr);
}

} // namespace desktop
