#pragma once
// The base of most screens: records page visits and click events in
// DATA.SQLITE and uploads each of them 60 seconds later.
//
// The statistics can't be lost to a forgotten base call: viewDidLoad,
// viewWillAppear and viewWillDisappear are final here, do the statistics
// first and then call the screen's hooks screenDidLoad, screenWillAppear and
// screenWillDisappear. A screen that must not record a visit says so in its
// constructor (SkippedBaseCalls).
//
// Each screen names its class in its header with one line:
//     SCREEN_CLASS(HomeViewController)
//
// It carries the default back action of the bar (ScreenBack).

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"
#include "Class/Core/Statistics/StatisticsClickEvents.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Core/Statistics/StatisticsPageVisits.h"

#include "Platform/UI/Controllers/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class SuperViewController : public ui::ViewController, public ScreenBack {
public:
    // The base calls a screen leaves out on purpose: the statistics of those steps are not recorded.
    struct SkippedBaseCalls {
        bool willAppear { false };
        bool willDisappear { false };
    };

    SuperViewController() = default;
    explicit SuperViewController(SkippedBaseCalls skipped) : m_skipped(skipped) {}

    SCREEN_CLASS(SuperViewController)

    void viewDidLoad() final;
    void viewWillAppear(bool animated) final;
    void viewWillDisappear(bool animated) final;

    // Seconds from timeS to timeE, both statistics time texts.
    static double mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE);
    // The page-visit upload.
    void PostMessage();
    void getAffair() {}
    // Records a click event; startTime is not used (the row gets the time of
    // the call). ClassNameID is the screen's class name followed by the event code.
    void click(const std::string& resourceId, const std::string& eventtype, const std::string& startTime,
               const std::string& Result, const std::string& ClassNameID, const std::string& EXT1_S);
    // The same, in the weak form: the upload still runs a minute later, but
    // does not keep the screen alive, so a screen whose timers must end when
    // it is closed goes when it is popped.
    void clickWeak(const std::string& resourceId, const std::string& eventtype, const std::string& startTime,
                   const std::string& Result, const std::string& ClassNameID, const std::string& EXT1_S);
    // The usual click event: a tap (event type "2", result "0") on resourceId,
    // recorded under the class name followed by code.
    void clickEvent(const std::string& resourceId, const std::string& code);
    // The click-event upload of the row stored under rowId.
    void getMessage1(const std::string& classNameId, std::int64_t rowId);

    std::string locationString() const;
    void setLocationString(const std::string& time);

protected:
    // The screen's own steps, after the statistics.
    virtual void screenDidLoad() {}
    virtual void screenWillAppear(bool /*animated*/) {}
    virtual void screenWillDisappear(bool /*animated*/) {}

private:
    std::shared_ptr<const void> holder();

    SkippedBaseCalls m_skipped;
    std::shared_ptr<StatisticsDatabase> m_database;
    std::shared_ptr<StatisticsPageVisits> m_pageVisits;
    std::shared_ptr<StatisticsClickEvents> m_clickEvents;
    std::string m_locationString {};
};
