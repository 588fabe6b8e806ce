#pragma once
// The click events of one screen object: each click stores a touchDB row and,
// 60 seconds later, uploads that very row.

#include "Class/Core/Statistics/StatisticsDatabase.h"

#include <cstdint>
#include <memory>
#include <string>

class StatisticsClickEvents : public std::enable_shared_from_this<StatisticsClickEvents> {
public:
    explicit StatisticsClickEvents(std::shared_ptr<StatisticsDatabase> database);

    // Stores the event with the current time and schedules its upload. The
    // scheduled work keeps this object and holder (the screen) alive until it has run.
    void click(const std::string& resourceId, const std::string& eventType, const std::string& result,
               const std::string& classNameId, const std::string& ext1S, std::shared_ptr<const void> holder = nullptr);
    // Uploads the event stored under rowId.
    void upload(const std::string& classNameId, std::int64_t rowId);

    // The class name id of the newest click of this screen.
    const std::string& lastClassNameId() const { return m_lastClassNameId; }

private:
    std::shared_ptr<StatisticsDatabase> m_database;
    std::string m_lastClassNameId;
};
