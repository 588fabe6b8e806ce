/*
 * Builds the timetable screen and keeps its blocks in step with table Curriculum. loadView takes
 * the registered layout, whose builder stores the scroll view in scrollView. screenDidLoad makes
 * sure the table exists, sets up the bar, header, grid and week picker, and then loads the first
 * week. getCurriculumData is the only redraw path: it queries findGridOfWeek and replaces every
 * CustomBlockView in the scroll view. Both a week-picker choice and the editor's save callback end
 * in it.
 */
#include "Class/Curriculum/CurriculumViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Curriculum/CustomLeftView.h"

#include "Class/Core/Helpers/PublicMethod.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

// The screen's layout: the scroll view below the 40-point header, holding the
// view that the grid makes 720 points tall.
const bool layoutRegistered = [] {
    // The builder runs each time loadLayout is called for this class name. The returned root view
    // becomes the screen's view.
    ui::LayoutRegistry::registerLayout("CurriculumViewController", [](ui::ViewController* owner) {
        const auto size = ui::Screen::main().size;
        // The root view fills the screen below the top bar, and the scroll view starts 40 points
        // down to leave room for the header.
        const double height = size.height - ui::NavigationController::kTopBarHeight;
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, size.width, height });
        root->setBackgroundColor(ui::Color::white());
        auto scroll = ui::make<ui::ScrollView>(ui::Rect { 0, 40, size.width, height - 40 });
        auto holder = ui::make<ui::View>(ui::Rect { 0, 0, size.width, height - 40 });
        // The tag lets buildGrid find this holder again to stretch it.
        holder->setTag(CurriculumViewController::kGridHolderTag);
        scroll->addSubview(holder);
        root->addSubview(scroll);
        if (auto* screen = dynamic_cast<CurriculumViewController*>(owner))
            screen->scrollView = scroll;
        return root;
    });
    // Returning a value makes the registration run during static initialisation, before any
    // loadView.
    return true;
}();

} // namespace

void CurriculumViewController::loadView()
{
    (void)layoutRegistered;
    // Referring to layoutRegistered keeps the static initialiser that registers the layout from
    // being dropped.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void CurriculumViewController::screenDidLoad()
{
    // The table is checked on a temporary object first, so it exists before any query or save.
    CurriculumDB tableCheck;
    tableCheck.createDataBase();

    getherData();

    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    navbar::setBackAndTitle(*this, "课程表", &ScreenBack::back);
    barButtomView = std::make_shared<CustomBarButtomView>(this);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(barButtomView));

    headerView = std::make_shared<CustomHeaderView>();
    view()->addSubview(headerView);
    // The header starts on week 1, matching the first load below.
    headerView->refershView(1);

    buildGrid();
    buildWeekPicker();

    curriculumDB = std::make_shared<CurriculumDB>();
    // The week label's tag is kWeekLabelTag, which is 1, so the first load is week 1.
    getCurriculumData(std::to_string(barButtomView->week->tag()));
}

void CurriculumViewController::buildGrid()
{
    auto scroll = scrollView.lock();
    // Without the scroll view from the layout, no grid is built.
    if (!scroll)
        return;
    scroll->addSubview(std::make_shared<CustomLeftView>());
    scroll->addSubview(std::make_shared<CustomContentView>(this));
    scroll->setContentSize({ kGridWidth, kGridHeight });
    for (const auto& child : scroll->subviews()) {
        // The holder is stretched to 720 points so that it covers the whole scrollable grid.
        if (child->tag() == kGridHolderTag) {
            const auto frame = child->frame();
            child->setFrame({ frame.x(), frame.y(), frame.width(), kGridHeight });
            break;
        }
    }
}

void CurriculumViewController::buildWeekPicker()
{
    const auto bounds = view()->bounds();
    bgView = ui::make<ui::View>(bounds);
    bgView->setBackgroundColor(ui::Color::black());
    // The picker is built hidden at alpha 0 and stays in the view tree; showing it only changes
    // alpha.
    bgView->setAlpha(0);
    // A full-screen button behind the picker closes it when tapped.
    auto closer = ui::make<ui::Button>(ui::Rect { 0, 0, bounds.width(), bounds.height() });
    closer->setBackgroundColor(ui::Color::black());
    closer->addTarget(this, &CurriculumViewController::closeweekview, ui::ControlEvents::TouchUpInside);
    bgView->addSubview(closer);
    // For a 568-point-tall view, the picker sits at y 84.
    weekCountView = std::make_shared<WeekCountView>(ui::Rect { 20, (bounds.height() - 400) / 2, 280, 210 },
                                                    WeekCountView::Query, this);
    weekCountView->setAlpha(0);
    PublicMethod::applyRadius(*weekCountView);
    closer->addSubview(weekCountView);
    view()->addSubview(bgView);
}

void CurriculumViewController::getherData()
{
    UsageBeacon::send(kUsageBeaconType);
}

void CurriculumViewController::getCurriculumData(const std::string& week)
{
    // Non-numeric text makes nowWeek 0. It is set even when no redraw follows.
    nowWeek = std::atoi(week.c_str());
    // Before curriculumDB is created, the week loads empty.
    const auto rows = curriculumDB ? curriculumDB->findGridOfWeek(week, kDays, kPeriods) : std::vector<Curriculum> {};
    auto scroll = scrollView.lock();
    if (!scroll)
        return;
    // All old blocks are removed first, so no block from another week stays on the grid.
    for (const auto& block : blocks())
        block->removeFromSuperview();
    for (const auto& row : rows) {
        // Rows come sorted by cId, so a block stored later is added later and lies on top.
        auto block = std::make_shared<CustomBlockView>(CustomBlockView::frameFor(row), std::atoi(row.week.value_or("").c_str()), row);
        block->theDelegate = this;
        scroll->addSubview(block);
    }
}

std::vector<std::shared_ptr<CustomBlockView>> CurriculumViewController::blocks() const
{
    std::vector<std::shared_ptr<CustomBlockView>> found;
    if (auto scroll = scrollView.lock())
        for (const auto& child : scroll->subviews())
            if (auto block = std::dynamic_pointer_cast<CustomBlockView>(child))
                found.push_back(block);
    return found;
}

void CurriculumViewController::customBarOnclickAction(ui::Button&, ui::Label&)
{
    // Both the picker and its dark background fade in together.
    ui::View::animate(kFadeDuration, [this] {
        weekCountView->setAlpha(1);
        bgView->setAlpha(0.8);
    });
}

void CurriculumViewController::closeweekview()
{
    // Closing from the background is immediate, without the fade.
    weekCountView->setAlpha(0);
    bgView->setAlpha(0);
}

void CurriculumViewController::selectWeekCountResult(const std::string& result, bool, int)
{
    ui::View::animate(kFadeDuration, [this] {
        weekCountView->setAlpha(0);
        bgView->setAlpha(0);
    });
    // The header, the bar label and the blocks all switch to the chosen week.
    headerView->refershView(std::atoi(result.c_str()));
    barButtomView->week->setText("第" + result + "周");
    getCurriculumData(result);
}

void CurriculumViewController::saveCurriculumSuccess(int week)
{
    // After the editor saves, the week it saved into is reloaded.
    getCurriculumData(std::to_string(week));
}
