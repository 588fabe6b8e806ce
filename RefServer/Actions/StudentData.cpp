/*
 * Keeps the accounts tables of the demo data and answers the accounts actions from them. sentCode,
 * sendCode, studentIdForMobile, studentRecord and schoolList each call ensureTables first. Under
 * one process-wide lock, ensureTables either re-adds only the later students, when the tables
 * already exist, or runs the schema script one statement at a time and then adds them. sendCode
 * writes codes to sms_code and sentCode reads them back. studentIdForMobile turns a mobile into a
 * student id. studentRecord joins a student with its school into the JSON record the app reads,
 * and schoolList lists schools under a caller's WHERE clause.
 */
#include "RefServer/Actions/StudentData.h"

#include "Platform/Foundation/Settings.h"

#include <iostream>
#include <mutex>
#include <random>

namespace refserver::accounts {
namespace {

// ensureTables splits this script at each ';' that is followed by a newline, so every statement
// must end that way and no value may hold that pair. The piece after the last one is blank and is
// skipped. partner_share is the last table created, and its presence marks the script as already
// run.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS student (
    id INTEGER PRIMARY KEY,
    mobile TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    sex INTEGER NOT NULL DEFAULT 0,
    school_id INTEGER NOT NULL,
    place INTEGER NOT NULL DEFAULT 0,
    birthday TEXT, clazz_id TEXT, clazz_name1 TEXT, college_id TEXT, college_name TEXT,
    create_time TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    lat TEXT, lng TEXT, net_enrolling TEXT, num TEXT, room TEXT, email TEXT,
    specialty_id TEXT, specialty_name TEXT, city_id TEXT, head TEXT, fav TEXT, other TEXT
);
CREATE TABLE IF NOT EXISTS sms_code (
    mobile TEXT PRIMARY KEY,
    code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS school_hot (
    school_id INTEGER PRIMARY KEY,
    rank INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS partner_share (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    mobile TEXT NOT NULL,
    studentid TEXT NOT NULL
);
INSERT OR IGNORE INTO school (id, name) VALUES
    (101, '浙江示范工业大学'),
    (102, '江南示范师范学院'),
    (103, '北方示范交通大学'),
    (104, 'R&D 示范学院');
INSERT OR IGNORE INTO school_hot (school_id, rank) VALUES (1, 1), (101, 2), (102, 3), (2, 4);
INSERT OR IGNORE INTO student (id, mobile, name, sex, school_id, place, birthday, clazz_id, clazz_name1,
    college_id, college_name, create_time, lat, lng, net_enrolling, num, room, email, specialty_id,
    specialty_name, city_id, head, fav, other) VALUES
    (1024, '13800138000', '李明', 0, 1, 87, '1996-05-04', '301', '计算机1班', '12', '信息学院',
     '2015-07-01 09:00:00', '30.27', '120.15', '2014', '20140301', '东12-305', 'liming@example.edu',
     '31', '计算机科学与技术', '229', NULL, '篮球', NULL);
)SQL";

// Students added after the first data files were made: older files get them too.
constexpr const char* kLaterStudents = R"SQL(
INSERT OR IGNORE INTO student (id, mobile, name, sex, school_id, place, birthday, clazz_id, clazz_name1,
    college_id, college_name, create_time, lat, lng, net_enrolling, num, room, email, specialty_id,
    specialty_name, city_id, head, fav, other) VALUES
    (1025, '18900189000', '周凯', 0, 1, 42, '1996-09-12', '302', '通信1班', '12', '信息学院',
     '2015-07-02 10:00:00', '30.27', '120.15', '2014', '20140302', '东12-306', 'zhoukai@example.edu',
     '32', '通信工程', '229', NULL, '足球', NULL)
)SQL";

// One lock shared by every DemoData, held by ensureTables from its table check to its last insert,
// so two threads can't both find the tables missing and run the script together.
std::mutex& setupMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The engine is seeded once and shared, so the lock guards it against concurrent calls. Each of
// the six characters is a separate draw of a digit from 0 to 9, so leading zeros stay, as in
// "045210".
std::string randomCode()
{
    static std::mutex mutex;
    static std::mt19937 engine { std::random_device {}() };
    std::lock_guard lock(mutex);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += static_cast<char>('0' + digit(engine));
    return code;
}

// "138****8000": enough for a console reader to tell numbers apart.
std::string masked(const std::string& mobile)
{
    // Fewer than seven characters can't give three leading and four trailing digits without
    // overlap, so the whole number is hidden. A seven-digit "1234567" gives "123****4567".
    if (mobile.size() < 7)
        return "***";
    return mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
}

// A column the row lacks and a NULL column both give JSON null, so the record always has the key.
nlohmann::json valueOf(const store::Row& row, const std::string& column)
{
    const auto it = row.find(column);
    if (it == row.end() || !it->second)
        return nullptr;
    return *it->second;
}

} // namespace

void ensureTables(DemoData& data)
{
    std::lock_guard lock(setupMutex());
    // If partner_share exists, the schema ran before, so only the later students are added. Their
    // INSERT OR IGNORE leaves the rows unchanged when this repeats on every call.
    const auto found = data.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'partner_share'");
    if (!found.empty()) {
        data.run(kLaterStudents);
        return;
    }
    // Each statement on its own: the store runs one statement per call.
    std::string script = kSchema;
    size_t start = 0;
    while (start < script.size()) {
        // Cuts from start up to the next ";\n", or to the end, then steps past those two
        // characters. For example, "A;\nB;\n" yields "A", "B" and an empty tail.
        const size_t end = script.find(";\n", start);
        const std::string statement = script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Skips pieces made only of spaces and newlines, such as the blank tail.
        if (statement.find_first_not_of(" \n") != std::string::npos)
            data.run(statement);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    // A freshly created schema gets the later students here as well.
    data.run(kLaterStudents);
}

std::optional<std::string> sentCode(DemoData& data, const std::string& mobile)
{
    ensureTables(data);
    // sms_code has one row per mobile, so this is the code last stored for it; no row means no
    // code was sent.
    const auto rows = data.query("SELECT code FROM sms_code WHERE mobile = ?", { mobile });
    if (rows.empty())
        return std::nullopt;
    return store::textOf(rows.front(), "code");
}

std::string sendCode(DemoData& data, const std::string& mobile)
{
    ensureTables(data);
    // A non-empty setting makes every code the same; only an empty one falls back to random
    // digits.
    std::string code = foundation::Settings::get(kDemoCodeSetting);
    if (code.empty())
        code = randomCode();
    // INSERT OR REPLACE keeps one code per mobile, so a new send voids the old code. Going through
    // record makes the row count against the client-row limits, so an old code can be dropped once
    // newer rows push it out.
    data.record("sms_code", "INSERT OR REPLACE INTO sms_code (mobile, code) VALUES (?, ?)",
             { mobile, code });
    // The demo's stand-in for the text message: the server's own console.
    std::cout << "velmora-refserver: SMS code " << code << " sent to " << masked(mobile) << std::endl;
    return code;
}

std::optional<std::string> studentIdForMobile(DemoData& data, const std::string& mobile)
{
    ensureTables(data);
    // mobile is UNIQUE in student, so at most one row comes back; the id is returned as text.
    const auto rows = data.query("SELECT id FROM student WHERE mobile = ?", { mobile });
    if (rows.empty())
        return std::nullopt;
    return store::textOf(rows.front(), "id");
}

std::optional<nlohmann::json> studentRecord(DemoData& data, const std::string& studentId, const std::string& apiRoot)
{
    ensureTables(data);
    // An inner join: a student whose school_id matches no school row is reported as missing, the
    // same as an unknown id.
    const auto rows = data.query(
        "SELECT student.*, school.name AS school_name, school.descp_url AS school_descp, school.bus_url AS school_bus "
        "FROM student JOIN school ON school.id = student.school_id WHERE student.id = ?",
        { studentId });
    if (rows.empty())
        return std::nullopt;
    const auto& row = rows.front();
    // An empty path stays an empty string rather than becoming apiRoot alone; "bus.html" becomes
    // apiRoot followed by "bus.html".
    auto address = [&](const char* column) -> nlohmann::json {
        const auto path = store::textOf(row, column);
        return path.empty() ? nlohmann::json("") : nlohmann::json(apiRoot + path);
    };
    nlohmann::json record = nlohmann::json::object();
    // These 25 columns plus the two addresses below make the 27 fields; NULL or absent columns
    // become null.
    for (const char* column : { "birthday", "clazz_id", "clazz_name1", "college_id", "college_name", "create_time",
                                "id", "lat", "mobile", "lng", "name", "net_enrolling", "num", "room", "place", "email",
                                "school_id", "school_name", "sex", "specialty_id", "specialty_name", "city_id", "head",
                                "fav", "other" })
        record[column] = valueOf(row, column);
    record["bus_url"] = address("school_bus");
    record["descp_url"] = address("school_descp");
    return record;
}

nlohmann::json schoolList(DemoData& data, const std::string& whereSql, const std::vector<store::Value>& values)
{
    ensureTables(data);
    auto list = nlohmann::json::array();
    // whereSql is pasted after the FROM clause as given, and values fill its placeholders; ids
    // come back as text.
    for (const auto& row : data.query("SELECT school.id AS id, school.name AS name FROM school " + whereSql, values))
        list.push_back({ { "id", store::textOf(row, "id") }, { "name", store::textOf(row, "name") } });
    return list;
}

} // namespace refserver::accounts
