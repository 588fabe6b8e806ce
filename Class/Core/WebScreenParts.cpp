/*
 * Builds the parts of a web page screen: a picture button for the bar, the back button and a white
 * title as the bar's left items, a web view the size of the application frame, and a load
 * indicator centred in the page. setBackAndTitle takes the back button it is given and returns the
 * title label, so the screen can change the title later.
 */
#include "Class/Core/WebScreenParts.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Window.h"

namespace webscreen {

ui::ButtonPtr barButton(const char* picture)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({ 0, 11, 20, 20 });
    button->setImage(media::Image::named(picture), ui::ControlState::Normal);
    return button;
}

std::shared_ptr<ui::Label> setBackAndTitle(ui::NavigationItem& item, ui::ButtonPtr back, const std::string& title)
{
    auto label = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    label->setBackgroundColor(ui::Color::clear());
    label->setText(title);
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(18));
    // Back button first, then the title, so they stand in that order from the left of the bar.
    item.setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(std::move(back)), std::make_shared<ui::BarButtonItem>(label) });
    return label;
}

std::shared_ptr<ui::WebView> makeWebView(ui::WeakRef<ui::WebViewDelegate> delegate)
{
    auto webView = ui::make<ui::WebView>(ui::Screen::main().applicationFrame());
    webView->delegate = std::move(delegate);
    return webView;
}

void startIndicator(std::shared_ptr<ui::ActivityIndicatorView>& indicator, ui::WebView& webView)
{
    // The indicator is created and added to the page only on the first load; later loads reuse the
    // one held in the caller's pointer.
    if (!indicator) {
        indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        indicator->sizeToFit();
        webView.addSubview(indicator);
    }
    // The centre is taken from the page's current bounds at every load, so a page resized since
    // the last load still gets it in the middle; bounds of 320 × 460 put it at (160, 230).
    const auto bounds = webView.bounds();
    indicator->setCenter({ bounds.width() / 2, bounds.height() / 2 });
    indicator->startAnimating();
}

} // namespace webscreen
