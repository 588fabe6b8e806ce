#pragma once
// The home screen's device-record upload: every attempt sends the newest row
// of dataCollectionDB to the statistics collector as "g_app", when its key
// columns are set. Nothing is retried or marked as sent.

#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Platform/Foundation/Timer.h"

#include <memory>

class DeviceRecordUpload : public std::enable_shared_from_this<DeviceRecordUpload> {
public:
    // Opens the home screen's own connection to DATA.SQLITE ("open fail...." on failure).
    DeviceRecordUpload();
    explicit DeviceRecordUpload(std::shared_ptr<StatisticsDatabase> database);

    // One attempt (the home screen's getMessage). Returns whether a record was sent.
    bool getMessage();

    // At the end of the home screen's load: from the next turn of the main
    // loop, an attempt every 60 seconds for the rest of the run. The timer
    // keeps holder (the home screen) and this object alive.
    void startTimer(std::shared_ptr<const void> holder = nullptr);

private:
    std::shared_ptr<StatisticsDatabase> m_database;
};
