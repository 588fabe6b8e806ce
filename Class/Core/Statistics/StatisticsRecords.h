#pragma once
// The records the statistics collector receives, built from database rows,
// and the rules that decide whether a row is sent at all. A column that
// reads as NULL is sent as "".

#include "Platform/Foundation/Value.h"
#include "Platform/Store/Database.h"

#include <string>

// "g_page": a page visit, sent only when the screen was hidden (end time and
// duration set) and the student was signed in at its last appearance.
bool isPageVisitReportable(const store::Row& row, const std::string& className);
foundation::Json pageVisitRecord(const store::Row& row, const std::string& className);

// "g_event": a click event, sent when its time, resource, type and result are set.
bool isClickEventReportable(const store::Row& row);
foundation::Json clickEventRecord(const store::Row& row);

// "g_app": the device record, sent when its four key columns are set.
bool isDeviceRecordReportable(const store::Row& row);
foundation::Json deviceRecordRecord(const store::Row& row);
