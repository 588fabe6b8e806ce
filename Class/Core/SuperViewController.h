#pragma once
// The base of most screens: records page visits and click events in
// DATA.SQLITE and uploads each of them 60 seconds later. A subclass that
// overrides viewDidLoad, viewWillAppear or viewWillDisappear calls this
// class's first, and returns its own class name from className().

#include "Class/Core/StatisticsClickEvents.h"
#include "Class/Core/StatisticsDatabase.h"
#include "Class/Core/StatisticsPageVisits.h"

#include "Platform/UI/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class SuperViewController : public ui::ViewController {
public:
    std::string className() const override { return "SuperViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Seconds from timeS to timeE, both statistics time texts.
    static double mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE);
    // The page-visit upload.
    void PostMessage();
    void getAffair() {}
    // Records a click event; startTime is not used (the row gets the time of
    // the call). ClassNameID is the screen's class name followed by the event code.
    void click(const std::string& resourceId, const std::string& eventtype, const std::string& startTime,
               const std::string& Result, const std::string& ClassNameID, const std::string& EXT1_S);
    // The click-event upload of the row stored under rowId.
    void getMessage1(const std::string& classNameId, std::int64_t rowId);

    std::string locationString() const;
    void setLocationString(const std::string& time);

private:
    std::shared_ptr<const void> holder();

    std::shared_ptr<StatisticsDatabase> m_database;
    std::shared_ptr<StatisticsPageVisits> m_pageVisits;
    std::shared_ptr<StatisticsClickEvents> m_clickEvents;
};
