// The market item and the market screens that show it, fed hostile replies:
// every kind of value in every field reads, lays out, pages and paints
// without a crash or a sanitizer report.

#include "Tests/Market/MarketTest.h"
#include "Tests/Support/HostileValues.h"

#include "Class/Market/MarketDetailController.h"
#include "Class/Market/MarketItem.h"
#include "Class/Market/MarketListController.h"
#include "Class/Market/MarketPublishConfig.h"
#include "Class/Market/MyPublishController.h"
#include "Class/Market/StrollMarketController.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/UI/Controllers/AlertView.h"

#include <string>

namespace {

using namespace markettest;
using foundation::Json;
using refserver::ScriptedAnswer;

class HostileMarketModelsTest : public testsupport::PlatformTest {};

} // namespace

TEST_F(HostileMarketModelsTest, EveryFieldReadsEveryHostileValueWithoutACrash)
{
    const auto config = MarketPublishConfig::read();
    hostile::forEachElement({ "id", "name", "create_time", "price", "old", "bz", "student_mobile", "pic" },
                            [&](const Json& element, const std::string& what) {
                                EXPECT_NO_THROW({
                                    const auto item = MarketItem::fromReplyElement(element);
                                    (void)item->priceText();
                                    (void)config.textOfCondition(item->old);
                                }) << what;
                            });
}

namespace {

class HostileMarketScreensTest : public MarketTest, public ::testing::WithParamInterface<size_t> {
protected:
    // Pushes the screen, lets its first load run, paints it and goes back.
    void showAndLeave(const ui::ViewControllerPtr& screen)
    {
        open(screen);
        advance(MarketListController::kFirstRequestDelay);
        ASSERT_TRUE(testsupport::settle());
        desktop::auditScreen(window()); // painted as the screen audit paints it
        ui::AlertView::removeAll();
        navigation()->popToRootViewController(false);
        navigation()->finishPendingTransition();
        ASSERT_TRUE(testsupport::settle());
    }
};

} // namespace

TEST_P(HostileMarketScreensTest, ShowsEveryListAndItemWithoutACrash)
{
    signIn();
    const hostile::Reply& hostileReply = hostile::replyAt(GetParam());
    const Json& reply = hostileReply.json;
    for (const auto& path : { kByClazzPath, kByNamePath, kMinePath })
        server().script(path, ScriptedAnswer::text(hostileReply.body, "application/json").always());

    showAndLeave(std::make_shared<StrollMarketController>());
    auto list = std::make_shared<MarketListController>();
    list->type = "book";
    showAndLeave(list);
    showAndLeave(std::make_shared<MyPublishController>());
    // Each row of the reply as an item's page.
    for (const auto& element : foundation::isList(reply) ? reply : Json::array({ reply })) {
        auto detail = std::make_shared<MarketDetailController>();
        detail->setInfo(MarketItem::fromReplyElement(element));
        showAndLeave(detail);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileMarketScreensTest, ::testing::Range<size_t>(0, hostile::replyCount()),
                         [](const auto& info) { return hostile::replyName(info.param); });
