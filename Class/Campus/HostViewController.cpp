/*
 * A three-tab pager screen for campus news and information. initWithNibName registers a
 * full-screen fallback layout and keeps the nib name for loadView. On load the screen becomes the
 * pager's data source and delegate, sets up its bar and the pager, and sends a usage beacon. Each
 * tab index maps to its own content screen, and that screen is given this pager through setPerSVC.
 */
#include "Class/Campus/HostViewController.h"

#include "Class/Campus/LookAllSchoolViewController.h"
#include "Class/Campus/LookSchoolViewController.h"
#include "Class/Campus/WatchSchoolController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

std::shared_ptr<HostViewController> HostViewController::initWithNibName(const std::string& nibName)
{
    // Runs on every init, but registerLayout adds kLayoutName only the first time.
    registerLayout();
    auto pager = std::make_shared<HostViewController>();
    pager->m_nibName = nibName;
    return pager;
}

void HostViewController::loadView()
{
    // An empty nib name, or a layout that does not load, falls back to the superclass view.
    if (auto view = m_nibName.empty() ? nullptr : ui::LayoutRegistry::loadLayout(m_nibName, this))
        setView(std::move(view));
    else
        SuperViewController::loadView();
}

void HostViewController::registerLayout()
{
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    ui::LayoutRegistry::registerLayout(
        kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return ui::make<ui::View>(ui::Screen::main().bounds()); }));
}

std::string HostViewController::tabTitle(int index)
{
    // Any index other than 0 and 1 gets the third title. This matches
    // contentViewControllerForTabAtIndex, whose else branch makes the third screen.
    switch (index) {
    case 0:
        return "学校要闻";
    case 1:
        return "综合新闻";
    default:
        return "校园信息";
    }
}

void HostViewController::screenDidLoad()
{
    pager().setDataSource(this);
    pager().setDelegate(this);
    view()->setBackgroundColor(ui::Color::white());
    navbar::setBackAndTitleInOneView(*this, kTitle, &ScreenBack::back);
    setEdgesForExtendedLayout(ui::RectEdge::None);
    setupPager();
    getherData();
}

void HostViewController::screenWillAppear(bool)
{
    // The navigation controller gives the view its size after it loaded.
    pager().layout();
}

void HostViewController::getherData()
{
    // Sends nothing while nobody is signed in.
    UsageBeacon::send(kBeaconType);
}

int HostViewController::numberOfTabsForTabPager(ui::TabPager&)
{
    // Fixed at 3, matching the three titles and the three content screens.
    return 3;
}

ui::ViewPtr HostViewController::viewForTabAtIndex(ui::TabPager&, int index)
{
    auto label = ui::make<ui::Label>();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(kTabFontSize));
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(tabTitle(index));
    label->sizeToFit();
    return label;
}

ui::ViewControllerPtr HostViewController::contentViewControllerForTabAtIndex(ui::TabPager&, int index)
{
    // tab points at the PagerTab side of whichever screen is made, so one setPerSVC call serves
    // all three. shared_from_this needs this pager to be owned by a shared_ptr, as initWithNibName
    // makes it.
    std::shared_ptr<ui::ViewController> screen;
    PagerTab* tab = nullptr;
    if (index == 0) {
        auto news = std::make_shared<LookSchoolViewController>();
        tab = news.get();
        screen = news;
    } else if (index == 1) {
        auto news = std::make_shared<LookAllSchoolViewController>();
        tab = news.get();
        screen = news;
    } else {
        auto campus = std::make_shared<WatchSchoolController>();
        tab = campus.get();
        screen = campus;
    }
    tab->setPerSVC(shared_from_this());
    return screen;
}

double HostViewController::valueForOption(ui::TabPager&, ui::TabPagerOption option, double defaultValue)
{
    // Tab location and centring the current tab get 1.0, and starting from the second tab gets
    // 0.0. Every other option keeps the pager's default.
    switch (option) {
    case ui::TabPagerOption::TabLocation:
        return 1.0;
    case ui::TabPagerOption::StartFromSecondTab:
        return 0.0;
    case ui::TabPagerOption::CenterCurrentTab:
        return 1.0;
    default:
        return defaultValue;
    }
}

ui::Color HostViewController::colorForComponent(ui::TabPager&, ui::TabPagerComponent component, ui::Color defaultColor)
{
    // Only the indicator takes the theme colour, at kIndicatorAlpha; every other component keeps
    // its default colour.
    if (component == ui::TabPagerComponent::Indicator)
        return ColorHelper::colorWithARGBString(ColorHelper::kThemeColor, kIndicatorAlpha);
    return defaultColor;
}
