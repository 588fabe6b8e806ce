// The banner and the news of a tab, both asked for the profile's school
// ("0" when it has none) and the tab's type.

#include "Class/Campus/SchoolNewsTab.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/StudentProfile.h"

namespace {

ApiAction schoolAction(const char* path, int type)
{
    return { .path = path,
             .fields = { { "school_id", StudentProfile::schoolId("0") }, { "type", std::to_string(type) } },
             .signs = { "school_id" } };
}

} // namespace

void SchoolNewsTab::loadImages()
{
    ApiRequest::post(schoolAction("School/getBanner", newsType()), *this, &SchoolNewsTab::bannerDidReply);
}

void SchoolNewsTab::getDataList()
{
    ApiRequest::post(schoolAction("School/getSchoolNews", newsType()), *this, &SchoolNewsTab::newsDidReply);
}

void SchoolNewsTab::bannerDidReply(const ApiReply& reply)
{
    // A failure leaves the carousel empty; there is no local banner to show instead.
    if (!reply.check() || !reply.isList())
        return;
    m_bannerImagesName.push_back(reply.records<BannerItem>());
    m_scrollView->setImageArray(m_bannerImagesName);
}

void SchoolNewsTab::newsDidReply(const ApiReply& reply)
{
    if (reply.check() && reply.isList()) {
        m_DataArray = reply.records<SchoolNews>();
        m_MessageTableView->reloadData();
    }
    // Whatever came, neither pull keeps turning.
    m_footer->endRefreshing();
    m_header->endRefreshing();
}
