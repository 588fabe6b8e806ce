#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/Controls/DatePicker.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Text/TextField.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <string>
#include <vector>

namespace {

// A wheel event as SDL gives it, at a point of the screen (in points).
SDL_Event wheelEvent(ui::Point at, float right, float away)
{
    return sdlevents::wheelAt(at, right, away, desktoptest::DesktopWindowTest::kScale);
}

std::vector<SDL_Event> repeated(int times, const SDL_Event& event)
{
    return std::vector<SDL_Event>(static_cast<size_t>(times), event);
}

// Places on the screen of the scene below.
constexpr ui::Point kOverTheList { 160, 400 };
constexpr ui::Point kOverTheCarousel { 160, 150 };

enum class Scene {
    // A list (320 × 400 at y 80, 2,000 points of rows) whose first 150
    // points are a paged carousel of three 320-point pages.
    ListWithCarousel,
    // The list with a clear view over all of it that swallows touches.
    ListUnderACover,
    // Full-screen pages side by side (the guide): nothing scrolls up and down.
    SidewaysPages,
};

struct WheelCase {
    const char* name;
    Scene scene;
    std::vector<SDL_Event> events;
    double listY;      // the list's offset after the events (the pages' x in SidewaysPages)
    double carouselX;  // the carousel's offset after them
};

class DesktopWheelTest : public desktoptest::DesktopWindowTest {
protected:
    void build(Scene scene)
    {
        showWindow();
        if (scene == Scene::SidewaysPages) {
            list = ui::make<ui::ScrollView>(ui::Rect { 0, 0, 320, 568 });
            list->setPagingEnabled(true);
            list->setContentSize({ 3 * 320, 568 });
            rootView().addSubview(list);
            return;
        }
        list = ui::make<ui::ScrollView>(ui::Rect { 0, 80, 320, 400 });
        list->setContentSize({ 320, 2000 });
        carousel = ui::make<ui::ScrollView>(ui::Rect { 0, 0, 320, 150 });
        carousel->setPagingEnabled(true);
        carousel->setContentSize({ 3 * 320, 150 });
        list->addSubview(carousel);
        rootView().addSubview(list);
        if (scene == Scene::ListUnderACover)
            window->addOverlay(ui::make<ui::View>(window->bounds()));
    }

    std::shared_ptr<ui::ScrollView> list;
    std::shared_ptr<ui::ScrollView> carousel;
};

TEST_F(DesktopWheelTest, TheWheelScrollsTheInnermostScrollViewUnderThePointerThatCanMoveThatWay)
{
    const SDL_Event down = wheelEvent(kOverTheList, 0, -1);
    const SDL_Event up = wheelEvent(kOverTheList, 0, 1);
    std::vector<SDL_Event> downThenUp = repeated(8, down);
    downThenUp.push_back(up);
    std::vector<SDL_Event> pageOnThenBack = repeated(2, wheelEvent(kOverTheCarousel, 1, 0));
    pageOnThenBack.push_back(wheelEvent(kOverTheCarousel, -1, 0));

    const WheelCase cases[] = {
        { "eight clicks down over the list", Scene::ListWithCarousel, repeated(8, down), 320, 0 },
        { "a click back up", Scene::ListWithCarousel, downThenUp, 280, 0 },
        { "up at the top", Scene::ListWithCarousel, repeated(3, up), 0, 0 },
        { "down past the end stops where the rows end", Scene::ListWithCarousel, repeated(60, down), 1600, 0 },
        { "a touchpad's fractions of a click", Scene::ListWithCarousel,
          repeated(4, wheelEvent(kOverTheList, 0, -0.25f)), 40, 0 },
        { "down over the carousel scrolls the list around it", Scene::ListWithCarousel,
          repeated(2, wheelEvent(kOverTheCarousel, 0, -1)), 80, 0 },
        { "sideways over the carousel turns a page a click", Scene::ListWithCarousel, pageOnThenBack, 0, 320 },
        { "sideways past the last page", Scene::ListWithCarousel, repeated(5, wheelEvent(kOverTheCarousel, 1, 0)), 0,
          640 },
        { "a touchpad turns a page once its fractions make a click", Scene::ListWithCarousel,
          repeated(3, wheelEvent(kOverTheCarousel, 0.4f, 0)), 0, 320 },
        { "sideways over the list, which does not scroll sideways", Scene::ListWithCarousel,
          repeated(2, wheelEvent(kOverTheList, 1, 0)), 0, 0 },
        { "a cover over the list takes the wheel", Scene::ListUnderACover, repeated(2, down), 0, 0 },
        { "down on pages that only go sideways turns them to the right", Scene::SidewaysPages, repeated(1, down), 320,
          0 },
        { "and up turns them back", Scene::SidewaysPages, { down, down, up }, 320, 0 },
    };
    for (const auto& c : cases) {
        build(c.scene);
        bool quit = false;
        for (const auto& event : c.events)
            events.handle(event, quit);
        EXPECT_FALSE(quit) << c.name;
        const double listOffset = c.scene == Scene::SidewaysPages ? list->contentOffset().x : list->contentOffset().y;
        EXPECT_EQ(listOffset, c.listY) << c.name;
        EXPECT_EQ(carousel ? carousel->contentOffset().x : 0, c.carouselX) << c.name;
        carousel.reset();
    }
}

TEST_F(DesktopWheelTest, AWheelEventSaysWhetherTheScreenChanged)
{
    build(Scene::ListWithCarousel);
    EXPECT_FALSE(send(wheelEvent(kOverTheList, 0, 1))) << "nothing above the top";
    EXPECT_TRUE(send(wheelEvent(kOverTheList, 0, -1)));
    EXPECT_FALSE(send(wheelEvent(kOverTheCarousel, 0.5f, 0))) << "half a page waits for the rest";
    EXPECT_TRUE(send(wheelEvent(kOverTheCarousel, 0.5f, 0)));
}

// Two wheels of five and three rows; the delegate's calls as "component:row".
class HeardWheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override { return component == 0 ? 5 : 3; }
    std::string titleForRow(ui::PickerView&, int row, int) override { return std::to_string(row); }
    void didSelectRow(ui::PickerView&, int row, int component) override
    {
        heard.push_back(std::to_string(component) + ":" + std::to_string(row));
    }
    std::vector<std::string> heard;
};

struct ValueChanges : ui::Lifetime {
    int count { 0 };
    void changed() { ++count; }
};

// A form in a list whose field, clicked, brings up a picker as its keyboard, as the app's forms do.
class DesktopPickerWheelTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        form = ui::make<ui::ScrollView>(ui::Rect { 0, 0, 320, 568 });
        form->setContentSize({ 320, 2000 });
        field = ui::make<ui::TextField>(ui::Rect { 20, 100, 280, 40 });
        form->addSubview(field);
        rootView().addSubview(form);
    }
    void TearDown() override
    {
        field->resignFirstResponder();
        DesktopWindowTest::TearDown();
    }

    void clickField()
    {
        click(field->center());
        ASSERT_TRUE(field->isEditing());
    }
    // The middle of a wheel's selected row, on the screen.
    ui::Point overWheel(const ui::PickerView& picker, int component)
    {
        window->layoutIfNeeded();
        const auto row = picker.viewForRow(picker.selectedRowInComponent(component), component);
        return row->convertPointToView(row->bounds().center(), nullptr);
    }

    std::shared_ptr<ui::ScrollView> form;
    std::shared_ptr<ui::TextField> field;
};

TEST_F(DesktopPickerWheelTest, AClickOfTheWheelTurnsThePickersWheelUnderThePointerOneRow)
{
    struct Turn {
        int component;
        float right, away; // SDL's own: a click away from the person is +1 up
    };
    struct PickerCase {
        const char* name;
        std::vector<Turn> turns;
        int rows[2]; // the selected rows after the turns
        std::vector<std::string> heard;
    };
    const std::vector<Turn> nineDown(9, Turn { 0, 0, -1 });
    const PickerCase cases[] = {
        { "a click down brings the next row", { { 0, 0, -1 } }, { 1, 0 }, { "0:1" } },
        { "a click up brings the one before", { { 0, 0, -1 }, { 0, 0, -1 }, { 0, 0, 1 } }, { 1, 0 }, { "0:1", "0:2", "0:1" } },
        { "up at the first row", { { 0, 0, 1 }, { 0, 0, 1 } }, { 0, 0 }, {} },
        { "down past the last row stops there", nineDown, { 4, 0 }, { "0:1", "0:2", "0:3", "0:4" } },
        { "the wheel under the pointer alone", { { 1, 0, -1 }, { 1, 0, -1 } }, { 0, 2 }, { "1:1", "1:2" } },
        { "a touchpad's fractions of a click make a row", std::vector<Turn>(4, Turn { 0, 0, -0.25f }), { 1, 0 }, { "0:1" } },
        { "sideways turns no wheel", { { 0, 1, 0 } }, { 0, 0 }, {} },
    };
    for (const auto& c : cases) {
        auto wheels = std::make_shared<HeardWheels>();
        auto picker = ui::make<ui::PickerView>();
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
        field->setInputView(picker);
        clickField();
        for (const auto& turn : c.turns)
            send(wheelEvent(overWheel(*picker, turn.component), turn.right, turn.away));
        EXPECT_EQ(picker->selectedRowInComponent(0), c.rows[0]) << c.name;
        EXPECT_EQ(picker->selectedRowInComponent(1), c.rows[1]) << c.name;
        EXPECT_EQ(wheels->heard, c.heard) << c.name;
        EXPECT_EQ(form->contentOffset().y, 0) << c.name << ": the form behind the keyboard stays";
        field->resignFirstResponder();
    }
}

TEST_F(DesktopPickerWheelTest, AClickOfTheWheelOnADatePickerChangesItsDateAsADragDoes)
{
    auto picker = ui::make<ui::DatePicker>();
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    ValueChanges changes;
    picker->addTarget(&changes, &ValueChanges::changed, ui::ControlEvents::ValueChanged);
    field->setInputView(picker);
    clickField();
    const int year = foundation::dateComponents(picker->date()).year;

    send(wheelEvent(overWheel(*picker->wheels(), 0), 0, -1));
    EXPECT_EQ(foundation::dateComponents(picker->date()).year, year + 1);
    EXPECT_EQ(changes.count, 1);
    send(wheelEvent(overWheel(*picker->wheels(), 0), 0, 1));
    send(wheelEvent(overWheel(*picker->wheels(), 0), 0, 1));
    EXPECT_EQ(foundation::dateComponents(picker->date()).year, year - 1);
    EXPECT_EQ(changes.count, 3);
}

// A page of rows, 44 points each, with the pull-down header and the pull-up
// footer of the app's paged lists; what each asked for is counted.
struct PagedRows : ui::TableViewDataSource, ui::Lifetime {
    int rows { 0 };
    int loads { 0 };
    int refreshes { 0 };
    int numberOfRowsInSection(ui::TableView&, int) override { return rows; }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override
    {
        auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText("第" + std::to_string(path.row + 1) + "条");
        return cell;
    }
    void loadMore() { ++loads; }
    void refresh() { ++refreshes; }
};

// The wheel turned on at a list's end pulls past it as a finger does: the
// points past the end add up, and past the footer's height it loads the
// next page and shows itself loading. A click too few, a click back up in
// between, or a load already running asks for nothing. It loads once for an
// end and a turn of the wheel: after a load that brought nothing (or a page
// in place of the last, of its size), the wheel spun on asks nothing more
// until the list was moved off its end, new rows came, or the wheel rested
// and turned again after the load ended. Up at the top, the header
// refreshes nothing: the wheel only scrolls there.
TEST_F(DesktopWheelTest, TheWheelTurnedOnAtAListsEndLoadsTheNextPageAsAPullUpDoes)
{
    constexpr ui::Point kOverTheTable { 160, 300 };
    struct Turn {
        int clicks;  // 0: the load running ends, with newRows
        float away;  // SDL's own: a click down is -1
        int newRows; // rows the load brought
        double restBefore { 0 }; // seconds the wheel rests before these clicks
    };
    constexpr double kRest = ui::ScrollView::kWheelTurnRest;
    constexpr Turn kLoadEnds { 0, 0, 0 };
    constexpr Turn kPageCame { 0, 0, 10 };
    struct FooterCase {
        const char* name;
        int rows;
        std::vector<Turn> turns;
        int loads;
        bool loading; // the footer shows it loads
        double offset;
    };
    // 40 rows in the 400-point table end 1,360 points down, 34 clicks.
    constexpr double kEnd = 40 * 44 - 400;
    constexpr double kFooterShown = kEnd + ui::RefreshView::kHeight;
    const FooterCase cases[] = {
        { "down to the end and on", 40, { { 60, -1 } }, 1, true, kFooterShown },
        { "one click on at the end is too short a pull", 40, { { 35, -1 } }, 0, false, kEnd },
        { "two clicks on at the end", 40, { { 36, -1 } }, 1, true, kFooterShown },
        { "a click back up starts the pull afresh", 40, { { 35, -1 }, { 1, 1 }, { 2, -1 } }, 0, false, kEnd },
        { "a touchpad's fractions add up", 40, { { 34, -1 }, { 6, -0.25f } }, 1, true, kFooterShown },
        { "clicks while it loads ask for nothing more", 40, { { 36, -1 }, { 20, -1 } }, 1, true, kFooterShown },
        { "after a load that brought nothing, the wheel spun on", 40, { { 36, -1 }, kLoadEnds, { 20, -1 } }, 1,
          false, kEnd },
        { "then a click back up and a new pull", 40, { { 36, -1 }, kLoadEnds, { 20, -1 }, { 1, 1 }, { 3, -1 } }, 2,
          true, kFooterShown },
        { "after a page came, on to its end and on", 40, { { 36, -1 }, kPageCame, { 13, -1 } }, 2, true,
          kFooterShown + 10 * 44 },
        { "after a load that brought nothing, the wheel rested and turned again", 40,
          { { 36, -1 }, kLoadEnds, { 2, -1, 0, kRest } }, 2, true, kFooterShown },
        { "spun on after the load, then rested and turned again", 40,
          { { 36, -1 }, kLoadEnds, { 20, -1 }, { 2, -1, 0, kRest } }, 2, true, kFooterShown },
        { "a turn begun while it loaded, spun on after the load", 40,
          { { 36, -1 }, { 5, -1, 0, kRest }, kLoadEnds, { 20, -1 } }, 1, false, kEnd },
        { "a pause shorter than a rest is the same turn", 40,
          { { 36, -1 }, kLoadEnds, { 20, -1, 0, kRest / 2 } }, 1, false, kEnd },
        { "a list shorter than the table", 3, { { 2, -1 } }, 1, true, 0 },
        { "and a click after its load brought nothing", 3, { { 2, -1 }, kLoadEnds, { 1, -1 } }, 1, false, 0 },
        { "and a new pull after its load brought a few rows", 3, { { 2, -1 }, { 0, 0, 3 }, { 2, -1 } }, 2, true, 0 },
        { "and a new turn after its load brought nothing", 3, { { 2, -1 }, kLoadEnds, { 2, -1, 0, kRest } }, 2, true,
          0 },
        { "up at the top", 40, { { 5, 1 } }, 0, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showWindow();
        auto table = ui::make<ui::TableView>(ui::Rect { 0, 80, 320, 400 });
        auto rows = std::make_shared<PagedRows>();
        rows->rows = c.rows;
        table->setDataSource(rows);
        rootView().addSubview(table);
        ui::addRefreshHeader(*table, rows, &PagedRows::refresh);
        auto footer = ui::addRefreshFooter(*table, rows, &PagedRows::loadMore);
        for (const Turn& turn : c.turns) {
            if (turn.clicks == 0) {
                rows->rows += turn.newRows;
                table->reloadData();
                footer->endRefreshing();
            }
            advance(turn.restBefore);
            for (int i = 0; i < turn.clicks; ++i)
                send(wheelEvent(kOverTheTable, 0, turn.away));
        }
        EXPECT_EQ(rows->loads, c.loads);
        EXPECT_EQ(footer->isRefreshing(), c.loading);
        EXPECT_EQ(rows->refreshes, 0);
        EXPECT_EQ(table->contentOffset().y, c.offset);
    }
}

} // namespace
