/*
 * Creates the profile tables and their demo rows from one SQL script, and turns id-and-name
 * queries into JSON lists. ensureTables first sets up the accounts tables. Then, under a
 * process-wide mutex, it skips the script if the advice table already exists, or else splits the
 * script at each ";\n" and runs the pieces in order. idNameList calls ensureTables before every
 * query, so callers need no setup order of their own.
 */
#include "RefServer/Actions/ProfileData.h"

#include "RefServer/Actions/StudentData.h"

#include <mutex>

namespace refserver::profile {
namespace {

// Every CREATE uses IF NOT EXISTS and every INSERT uses OR IGNORE on fixed ids, so running the
// script twice adds no duplicate rows; the last statement has no terminating semicolon and is
// taken whole by the split loop.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS college (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS specialty (
    id INTEGER PRIMARY KEY,
    college_id INTEGER NOT NULL,
    name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS grade (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS student_grade (
    student_id INTEGER PRIMARY KEY,
    grade_id INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS push_message (
    id INTEGER PRIMARY KEY,
    msg_type INTEGER NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    icon_url TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS help_item (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS advice (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    school_id TEXT NOT NULL,
    student_id TEXT NOT NULL,
    content TEXT NOT NULL
);
INSERT OR IGNORE INTO college (id, school_id, name) VALUES
    (12, 1, '信息学院'), (13, 1, '经济管理学院'), (14, 1, '外国语学院'), (21, 2, 'School of Engineering');
INSERT OR IGNORE INTO specialty (id, college_id, name) VALUES
    (31, 12, '计算机科学与技术'), (32, 12, '软件工程'), (33, 12, '通信工程'),
    (41, 13, '会计学'), (42, 13, '市场营销'), (51, 14, '英语'), (61, 21, 'Civil Engineering');
INSERT OR IGNORE INTO grade (id, name) VALUES (0, '2012级'), (1, '2013级'), (2, '2014级'), (3, '2015级');
INSERT OR IGNORE INTO push_message (id, msg_type, title, content, icon_url, url) VALUES
    (1, 3, '迎新晚会', '本周五晚7点大礼堂迎新晚会，欢迎参加。', 'apps/demo/push1.png', 'apps/demo/banner1.html'),
    (2, 3, '图书馆通知', '考试周图书馆延长开放至23:00。', 'apps/demo/push2.png', 'apps/demo/notice2.html'),
    (3, 3, '社团招新', '百团大战本周六在体育馆举行。', 'apps/demo/push3.png', ''),
    (4, 2, '系统维护', '本周日凌晨系统维护。', '', '');
INSERT OR IGNORE INTO help_item (id, school_id, title, content) VALUES
    (1, 0, '如何完善个人信息？', '打开右侧菜单，点击“完善个人信息”，填写后提交即可。'),
    (2, 0, '如何更换头像？', '在右侧菜单点击头像，拍照或从相册中选取一张图片，上传后等待审核。'),
    (3, 0, '收不到验证码怎么办？', '请确认手机号正确，90秒后可重新获取验证码。'),
    (4, 1, '校园WiFi如何登录？', '首页点击“校园WiFi”，输入账号和密码后登录。')
)SQL";

// A function-local static, built on first call, so the lock exists before any request runs setup.
std::mutex& setupMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void ensureTables(DemoData& data)
{
    accounts::ensureTables(data);
    std::lock_guard lock(setupMutex());
    // The advice table marks a finished setup, and the lock makes two first requests run the
    // script only once: the second waits, then finds advice and returns.
    if (!data.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'advice'").empty())
        return;
    const std::string script = kSchema;
    size_t start = 0;
    while (start < script.size()) {
        const size_t end = script.find(";\n", start);
        const std::string statement = script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Skips pieces made only of spaces and newlines, which a trailing ";\n" would leave.
        if (statement.find_first_not_of(" \n") != std::string::npos)
            data.run(statement);
        if (end == std::string::npos)
            break;
        // Steps past the two characters of ";\n" so the next piece starts on the following line.
        start = end + 2;
    }
}

nlohmann::json idNameList(DemoData& data, const std::string& sql, const std::vector<store::Value>& values)
{
    ensureTables(data);
    auto list = nlohmann::json::array();
    for (const auto& row : data.query(sql, values))
        list.push_back({ { "id", store::textOf(row, "id") }, { "name", store::textOf(row, "name") } });
    return list;
}

} // namespace refserver::profile
