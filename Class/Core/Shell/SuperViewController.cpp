/*
 * Connects each screen to the statistics store. viewDidLoad opens the database and makes the
 * page-visit and click-event recorders that share it. The appear and disappear steps report to the
 * page-visit recorder before the screen's own hooks run. Every recording method first checks that
 * its recorder exists, so calls made before the view loaded are dropped. holder hands the
 * recorders a shared owner of the screen, while clickWeak hands none.
 */
#include "Class/Core/Shell/SuperViewController.h"

#include "Class/Core/Statistics/StatisticsTime.h"

void SuperViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    m_database = StatisticsDatabase::open(StatisticsDatabase::defaultPath(), "打开数据库失败");
    // className is virtual, so the derived screen's SCREEN_CLASS names the visit. Both recorders
    // need the database opened above.
    m_pageVisits = std::make_shared<StatisticsPageVisits>(className(), m_database);
    m_clickEvents = std::make_shared<StatisticsClickEvents>(m_database);
    // holder() is empty for a screen that no shared_ptr owns.
    m_pageVisits->viewLoaded(holder());
    // The screen's hook runs after the statistics, so an override cannot skip the recording.
    screenDidLoad();
}

void SuperViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The skip flags come only from the constructor that takes SkippedBaseCalls.
    if (m_pageVisits && !m_skipped.willAppear)
        m_pageVisits->viewWillAppear();
    screenWillAppear(animated);
}

void SuperViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (m_pageVisits && !m_skipped.willDisappear)
        m_pageVisits->viewWillDisappear();
    screenWillDisappear(animated);
}

double SuperViewController::mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE)
{
    return statisticsTimeDiff(timeS, timeE);
}

void SuperViewController::PostMessage()
{
    if (m_pageVisits)
        m_pageVisits->postMessage();
}

void SuperViewController::click(const std::string& resourceId, const std::string& eventtype,
                                const std::string& /*startTime*/, const std::string& Result,
                                const std::string& ClassNameID, const std::string& EXT1_S)
{
    // Before the view loaded there is no connection: the click goes unrecorded.
    if (m_clickEvents)
        m_clickEvents->click(resourceId, eventtype, Result, ClassNameID, EXT1_S, holder());
}

void SuperViewController::clickWeak(const std::string& resourceId, const std::string& eventtype,
                                    const std::string& /*startTime*/, const std::string& Result,
                                    const std::string& ClassNameID, const std::string& EXT1_S)
{
    if (m_clickEvents)
        m_clickEvents->click(resourceId, eventtype, Result, ClassNameID, EXT1_S);
}

void SuperViewController::clickEvent(const std::string& resourceId, const std::string& code)
{
    // Example: clickEvent("btn", "01") on HomeViewController records event type "2", result "0"
    // and ClassNameID "HomeViewController01". The time passed here is ignored by click.
    click(resourceId, "2", statisticsTimeNow(), "0", className() + code, "");
}

void SuperViewController::getMessage1(const std::string& classNameId, std::int64_t rowId)
{
    if (m_clickEvents)
        m_clickEvents->upload(classNameId, rowId);
}

std::string SuperViewController::locationString() const
{
    // Before the load this is the stored text; after it, the page-visit recorder's.
    return m_pageVisits ? m_pageVisits->locationString() : m_locationString;
}

void SuperViewController::setLocationString(const std::string& time)
{
    if (m_pageVisits)
        m_pageVisits->setLocationString(time);
    else
        m_locationString = time; // until the load stamps its own time
}

std::shared_ptr<const void> SuperViewController::holder()
{
    // A screen that no shared_ptr owns (built on the stack) is not held.
    return weak_from_this().lock();
}
