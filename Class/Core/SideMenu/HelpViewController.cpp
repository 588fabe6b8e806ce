/*
 * Shows the help questions in a collapsible list. The layout registered at static initialisation
 * builds a screen-sized root holding one list; loadView finds that list and keeps a weak reference
 * to it. screenDidLoad adds a HUD and posts School/getHelpProblemsList. helpDidReply hides the HUD
 * and appends the records. Only then does it make this controller the list's delegate and reload,
 * so the list asks for sections only after data has arrived. The delegate methods read _datas by
 * section index through itemAt and fall back to empty text where no item is found.
 */
#include "Class/Core/SideMenu/HelpViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

constexpr ui::Color kHelpGrey = ui::Color::rgb255(242, 242, 242);
constexpr const char* kLayoutName = "HelpViewController";

// The screen's layout: the collapsible list over the whole view.
const bool layoutRegistered = [] {
    // The builder ignores the controller it is given and sizes the root to the main screen, not to
    // any parent.
    ui::LayoutRegistry::registerLayout(kLayoutName, [](ui::ViewController*) -> std::shared_ptr<ui::View> {
        auto root = ui::make<ui::View>(ui::Screen::main().bounds());
        root->addSubview(ui::make<ui::CollapsibleSectionList>(root->bounds()));
        return root;
    });
    return true;
}();

} // namespace

HelpViewController::HelpViewController() = default;

void HelpViewController::loadView()
{
    (void)layoutRegistered;
    auto root = ui::LayoutRegistry::loadLayout(kLayoutName, this);
    // If the layout held several lists, the last would be kept. With none, m_list stays empty and
    // helpDidReply stores the records but reloads nothing.
    for (const auto& child : root->subviews())
        if (auto list = std::dynamic_pointer_cast<ui::CollapsibleSectionList>(child))
            m_list = list;
    // The page's grey is set as it is made, before anything loads into it.
    root->setBackgroundColor(kHelpGrey);
    setView(root);
}

void HelpViewController::screenDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    navbar::setBackAndTitleInOneView(*this, "", &ScreenBack::back);
    // The data is cleared before the fetch because helpDidReply appends to it.
    _datas.clear();
    // The HUD is added after the layout's list, so it lies on top of the list.
    progressHUD = ui::make<ui::ProgressHUD>(view()->bounds());
    progressHUD->setMinSize({ 115, 115 });
    view()->addSubview(progressHUD);
    getHelpProblemsList();
}

void HelpViewController::screenWillAppear(bool /*animated*/)
{
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

void HelpViewController::getHelpProblemsList()
{
    progressHUD->setLabelText("加载中...");
    progressHUD->show(true);
    // school_id is sent and also listed under signs. The reply comes back to helpDidReply on this
    // controller.
    ApiRequest::post({ .path = "School/getHelpProblemsList",
                       .fields = { { "school_id", StudentProfile::schoolId("0") } },
                       .signs = { "school_id" } },
                     *this, &HelpViewController::helpDidReply);
}

void HelpViewController::helpDidReply(const ApiReply& reply)
{
    progressHUD->hide(true);
    // A failed check shows the "网络不给力" alert. An empty reply clears _datas without a reload, so
    // the list is not told of the change.
    if (!reply.check({ .onFailure = AlertText { "", "网络不给力" } })) {
        if (reply.isEmpty())
            _datas.clear();
        return;
    }
    // Records are appended to whatever _datas already holds, in reply order, which becomes section
    // order.
    for (auto& problem : reply.records<HelpProblem>())
        _datas.push_back(std::move(problem));
    if (auto list = sectionList()) {
        list->setDelegate(this);
        list->reloadData();
    }
}

int HelpViewController::numberOfSections(ui::CollapsibleSectionList&)
{
    return static_cast<int>(_datas.size());
}

std::string HelpViewController::titleForSection(ui::CollapsibleSectionList&, int section)
{
    const auto* item = itemAt(_datas, section);
    return item ? (*item)->title : std::string();
}

ui::ViewPtr HelpViewController::contentViewForSection(ui::CollapsibleSectionList&, int section)
{
    const auto* item = itemAt(_datas, section);
    const std::string content = item ? (*item)->content : std::string();
    const ui::Font font = ui::Font::systemFont(14);
    // The text is measured at the label's own width of 280, with the height capped at 2000, and
    // the label takes the measured height.
    const ui::Size size = HelpUtil::getLabelSize(content, font, { 280, 2000 });
    auto label = ui::make<ui::Label>(ui::Rect { 20, 0, 280, size.height });
    label->setNumberOfLines(0);
    label->setText(content);
    label->setFont(font);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

ui::Color HelpViewController::titleBarColor(ui::CollapsibleSectionList&)
{
    return kHelpGrey;
}

ui::Color HelpViewController::titleTextColor(ui::CollapsibleSectionList&)
{
    return ui::Color::white(0.1, 0.5);
}
