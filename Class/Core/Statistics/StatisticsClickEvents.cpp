/*
 * Records each click as a touchDB row through the shared database, then waits on the main run loop
 * and reads that same row back by class name id and row ID. The click is posted as a "g_event"
 * record only when it is still there and isClickEventReportable accepts it.
 */
#include "Class/Core/Statistics/StatisticsClickEvents.h"

#include "Class/Core/Statistics/StatisticsIdentity.h"
#include "Class/Core/Statistics/StatisticsRecords.h"
#include "Class/Core/Statistics/StatisticsTime.h"
#include "Class/Core/Statistics/StatisticsUploader.h"

#include "Platform/Foundation/RunLoop.h"

namespace {
constexpr double kUploadDelay = 60.0;
}

StatisticsClickEvents::StatisticsClickEvents(std::shared_ptr<StatisticsDatabase> database)
    : m_database(std::move(database))
{
}

void StatisticsClickEvents::click(const std::string& resourceId, const std::string& eventType,
                                  const std::string& result, const std::string& classNameId,
                                  const std::string& ext1S, std::shared_ptr<const void> holder)
{
    // Set before the insert, so it changes even when the insert fails.
    m_lastClassNameId = classNameId;
    const auto rowId = m_database->insertClickEvent({
        .startTime = statisticsTimeNow(),
        .resourceId = resourceId,
        .eventType = eventType,
        .result = result,
        .classNameId = classNameId,
        .ext1I = statisticsStudentId(),
        .ext1S = ext1S,
        .deviceId = statisticsDeviceId(),
    });
    // A failed insert, or one kept because the file is busy, returns no ID, so this click is never
    // uploaded.
    if (!rowId)
        return;
    foundation::RunLoop::main().after(kUploadDelay, [self = shared_from_this(), holder = std::move(holder),
                                                     classNameId, rowId = *rowId] {
        self->upload(classNameId, rowId);
    });
}

void StatisticsClickEvents::upload(const std::string& classNameId, std::int64_t rowId)
{
    const auto row = m_database->clickEvent(classNameId, rowId);
    // The row can be gone, for example after the file was moved aside and made again; then nothing
    // is posted.
    if (!row || !isClickEventReportable(*row))
        return;
    StatisticsUploader::post("g_event", clickEventRecord(*row));
}
