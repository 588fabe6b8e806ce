/*
 * Reads the newest device record from the statistics database and, when it is reportable, posts it
 * to the statistics uploader under "g_app". startTimer repeats that attempt on the main run loop
 * at a fixed interval, and every attempt shares the one database connection held in m_database.
 */
#include "Class/Home/HomeScreen/DeviceRecordUpload.h"

#include "Class/Core/Statistics/StatisticsRecords.h"
#include "Class/Core/Statistics/StatisticsUploader.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {
constexpr double kUploadInterval = 60.0;
}

DeviceRecordUpload::DeviceRecordUpload()
    : DeviceRecordUpload(StatisticsDatabase::open(StatisticsDatabase::defaultPath(), "open fail...."))
{
}

DeviceRecordUpload::DeviceRecordUpload(std::shared_ptr<StatisticsDatabase> database)
    : m_database(std::move(database))
{
}

// True means the post was issued, not delivered. Only a Reply outcome is logged, and other
// outcomes are dropped.
bool DeviceRecordUpload::getMessage()
{
    const auto row = m_database->lastDeviceRecord();
    if (!row || !isDeviceRecordReportable(*row))
        return false;
    StatisticsUploader::post("g_app", deviceRecordRecord(*row), [](const net::HttpResult& result) {
        if (result.outcome == net::HttpOutcome::Reply)
            foundation::log(result.body);
    });
    return true;
}

// Posting defers scheduling the timer to a later turn of the loop. The timer is repeating and
// detached, with no handle kept, so nothing here can stop it.
void DeviceRecordUpload::startTimer(std::shared_ptr<const void> holder)
{
    auto& loop = foundation::RunLoop::main();
    loop.post([self = shared_from_this(), holder = std::move(holder)] {
        foundation::RunLoop::main().scheduleDetachedTimer(kUploadInterval, true, [self, holder] {
            self->getMessage();
        });
    });
}
