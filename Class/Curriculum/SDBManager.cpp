#include "Class/Curriculum/SDBManager.h"

#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"

#include <filesystem>
#include <utility>
#include <sys/stat.h>

namespace {

std::shared_ptr<SDBManager>& sharedManager()
{
    static std::shared_ptr<SDBManager> manager;
    return manager;
}

} // namespace

std::shared_ptr<SDBManager> SDBManager::defaultDBManager()
{
    auto& manager = sharedManager();
    if (!manager) {
        manager = std::make_shared<SDBManager>();
        if (manager->initializeDBWithName(kFileName) == -1)
            foundation::log("数据库初始化失败");
        else
            foundation::log("数据库初始化成功");
        // Its file was moved aside: this use goes without, the next gets a new
        // file. A file that did not open (busy past the busy timeout, a full
        // disk) stays where it is: the next use opens it again.
        if (manager->m_movedAside || !manager->m_dataBase)
            return std::exchange(manager, nullptr);
    }
    return manager;
}

SDBManager::~SDBManager()
{
    m_dataBase.reset();
}

int SDBManager::initializeDBWithName(const std::optional<std::string>& fileName)
{
    if (!fileName)
        return -1;
    m_name = foundation::Paths::documentsDir().string() + "/" + *fileName;
    std::error_code error;
    const bool existed = std::filesystem::exists(m_name, error);
    connect();
    return existed ? 1 : 0;
}

void SDBManager::connect()
{
    if (m_dataBase)
        return;
    auto opened = store::Database::open(m_name);
    if (!opened) {
        foundation::log("不能打开数据库");
        if (opened.fault != store::FileFault::None)
            moveAside();
        return;
    }
    // The timetable is the student's own: private to the user, as every file the app writes.
    ::chmod(m_name.c_str(), 0600);
    m_dataBase = std::move(opened.db);
    m_file = store::fileIdentity(m_name);
}

bool SDBManager::moveAside()
{
    if (!store::moveAside(m_name, statisticsFileStamp()))
        return false;
    foundation::log(std::string(kFileName) + " unusable; moved aside");
    m_movedAside = true;
    return true;
}

void SDBManager::connectionFailed(const store::Database& connection, store::FileFault fault)
{
    auto manager = sharedManager();
    if (fault == store::FileFault::None || !manager || manager->m_dataBase.get() != &connection)
        return;
    // A file that took the old one's place is another file.
    if (!manager->m_file || store::fileIdentity(manager->m_name) != manager->m_file || !manager->moveAside())
        return;
    manager->close();
}

void SDBManager::close()
{
    m_dataBase.reset();
    auto& manager = sharedManager();
    if (manager.get() == this)
        manager.reset();
}
