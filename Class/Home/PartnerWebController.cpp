/*
 * Gives the partner pages their frame: default settings for the partner addresses, a bar with a
 * back button and title label, a web view filling the application frame that reports its loads
 * here, and a grey activity indicator centred while a page loads. Subclasses hook in through
 * barTitle, viewBuilt, pageDidLoad and pageAddress, and the address is asked for again at every
 * appearance.
 */
#include "Class/Home/PartnerWebController.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Window.h"

namespace {

// Registered once at static initialisation; loadView references the flag, so the defaults exist
// before any page reads its address from Settings.
const bool settingDefaults = [] {
    // The demo's partner pages all live on the reference partner host.
    using foundation::Settings;
    Settings::registerDefault(PartnerWebController::kPartnerPageSetting, "http://127.0.0.1:8890/t/minit");
    Settings::registerDefault(PartnerWebController::kDiscountPageSetting, "http://127.0.0.1:8890/t/youhui");
    Settings::registerDefault(PartnerWebController::kMusicHostSetting, "127.0.0.1:8890");
    Settings::registerDefault(PartnerWebController::kNewsPageSetting, "http://127.0.0.1:8890/news/");
    return true;
}();

} // namespace

void PartnerWebController::loadView()
{
    (void)settingDefaults;
    auto backButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton->setFrame({ 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"), ui::ControlState::Normal);
    backButton->addTarget(this, &PartnerWebController::back, ui::ControlEvents::TouchUpInside);

    // The label text is fixed here from barTitle, so a subclass's title must be settled before the
    // view loads.
    m_titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    m_titleLabel->setBackgroundColor(ui::Color::clear());
    m_titleLabel->setText(barTitle());
    m_titleLabel->setTextColor(ui::Color::white());
    m_titleLabel->setTextAlignment(ui::TextAlignment::Left);
    m_titleLabel->setFont(ui::Font::systemFont(18));
    navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(m_titleLabel) });

    // The platform's web view draws its page without a scroll bounce.
    m_webView = ui::make<ui::WebView>(ui::Screen::main().applicationFrame());
    // Making the controller the delegate is what drives the load indicator below.
    m_webView->delegate = this;
    setView(m_webView);

    // Runs last, once the bar and web view already exist.
    viewBuilt();
}

void PartnerWebController::screenDidLoad()
{
    // Keeps the content below the bars rather than under them.
    edgesForExtendedLayout = ui::RectEdge::None;
    pageDidLoad();
}

void PartnerWebController::screenWillAppear(bool)
{
    // Asked at every appearance, so a page can rebuild its address, such as a fresh signature,
    // whenever it returns to the screen.
    const auto address = pageAddress();
    if (!address.empty())
        m_webView->loadRequest(address);
}

void PartnerWebController::back()
{
    // Outside a navigation controller, back does nothing.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void PartnerWebController::webViewDidStartLoad(ui::WebView& webView)
{
    // Made on the first load only and reused; later loads just re-centre and restart it.
    if (!m_indicator) {
        m_indicator = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        m_indicator->sizeToFit();
        webView.addSubview(m_indicator);
    }
    const auto bounds = webView.bounds();
    // Re-centred on every load so a resized web view keeps it in the middle, e.g. at 160, 240 in a
    // 320 by 480 view.
    m_indicator->setCenter({ bounds.width() / 2, bounds.height() / 2 });
    m_indicator->startAnimating();
}

void PartnerWebController::webViewDidFinishLoad(ui::WebView&)
{
    stopIndicator();
}

void PartnerWebController::didFailLoadWithError(ui::WebView&, const std::string&)
{
    // A page that fails shows no message, but the indicator must not spin on for good.
    stopIndicator();
}

void PartnerWebController::stopIndicator()
{
    // Null until a load has started, so a finish or failure before that is ignored.
    if (m_indicator)
        m_indicator->stopAnimating();
}
