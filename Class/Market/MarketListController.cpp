/*
 * Supplies the category list's page request: SecondHand/searchByClazz with the school, the clazz
 * in type and minId, signing school_id and clazz.
 */
#include "Class/Market/MarketListController.h"

#include "Class/Core/Accounts/StudentProfile.h"

void MarketListController::listDidLoad()
{
    // The first page is asked for after kFirstRequestDelay, 0.1 seconds.
    requestFirstPageAfter(kFirstRequestDelay);
}

ApiAction MarketListController::pageAction(long long minId) const
{
    return { .path = "SecondHand/searchByClazz",
             .fields = { { "school_id", StudentProfile::schoolId("-1") }, { "clazz", type }, { "minId", std::to_string(minId) } },
             .signs = { "school_id", "clazz" } };
}
