#pragma once
// The page visits of one screen object: a pageDB row each time it is shown,
// stamped when it is hidden, and one upload of the newest row 60 seconds
// after the view loaded.

#include "Class/Core/Statistics/StatisticsDatabase.h"

#include <memory>
#include <string>

class StatisticsPageVisits : public std::enable_shared_from_this<StatisticsPageVisits> {
public:
    StatisticsPageVisits(std::string className, std::shared_ptr<StatisticsDatabase> database);

    // Keeps the load time and schedules the upload. The scheduled work keeps
    // this object and holder (the screen) alive until it has run.
    void viewLoaded(std::shared_ptr<const void> holder = nullptr);
    void viewWillAppear();
    void viewWillDisappear();
    // The upload, run once, 60 seconds after the load.
    void postMessage();

    const std::string& locationString() const { return m_locationString; }
    void setLocationString(std::string time) { m_locationString = std::move(time); }
    const std::string& className() const { return m_className; }

private:
    std::string m_className;
    std::shared_ptr<StatisticsDatabase> m_database;
    std::string m_locationString;
};
