/*
 * Tracks one screen object's visits, keyed by its class name and the load time kept in
 * m_locationString. Each appearance inserts a pageDB row under that key, and each disappearance
 * stamps the end time and duration on every row with it. A single delayed upload then posts the
 * newest such row as "g_page".
 */
#include "Class/Core/Statistics/StatisticsPageVisits.h"

#include "Class/Core/Statistics/StatisticsIdentity.h"
#include "Class/Core/Statistics/StatisticsRecords.h"
#include "Class/Core/Statistics/StatisticsTime.h"
#include "Class/Core/Statistics/StatisticsUploader.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {
constexpr double kUploadDelay = 60.0;
}

StatisticsPageVisits::StatisticsPageVisits(std::string className, std::shared_ptr<StatisticsDatabase> database)
    : m_className(std::move(className))
    , m_database(std::move(database))
{
}

void StatisticsPageVisits::viewLoaded(std::shared_ptr<const void> holder)
{
    // This value is both the rows' startTime and their lookup key. A later load changes it, so the
    // pending upload then reads that load's rows.
    m_locationString = statisticsTimeNow();
    foundation::RunLoop::main().after(kUploadDelay, [self = shared_from_this(), holder = std::move(holder)] {
        self->postMessage();
    });
}

void StatisticsPageVisits::viewWillAppear()
{
    const auto deviceId = statisticsDeviceId();
    // Each appearance adds another row with the same startTime; the stamp updates all of them and
    // the upload takes the last.
    m_database->insertPageVisit({
        .deviceIdApp = deviceId,
        .startTime = m_locationString,
        .className = m_className,
        .ext1I = statisticsStudentId(),
        .deviceId = deviceId,
    });
}

void StatisticsPageVisits::viewWillDisappear()
{
    const auto now = statisticsTimeNow();
    // Measured from the load time, not from this appearance, so a second showing reports the time
    // since the load.
    const auto seconds = statisticsTimeDiff(m_locationString, now);
    m_database->stampPageVisits(m_className, m_locationString, now, statisticsSecondsText(seconds));
}

void StatisticsPageVisits::postMessage()
{
    const auto row = m_database->lastPageVisit(m_className, m_locationString);
    if (!row || !isPageVisitReportable(*row, m_className))
        return;
    // Only a reply's body is logged; other outcomes pass silently.
    StatisticsUploader::post("g_page", pageVisitRecord(*row, m_className), [](const net::HttpResult& result) {
        if (result.outcome == net::HttpOutcome::Reply)
            foundation::log(result.body);
    });
}
