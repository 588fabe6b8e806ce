#include "RefServer/RefServer.h"

#include "RefServer/ConnectionDrop.h"
#include "RefServer/DemoData.h"
#include "RefServer/FormDecoding.h"
#include "RefServer/HeldRequestBytes.h"
#include "RefServer/JsonText.h"
#include "RefServer/Listener.h"
#include "RefServer/PictureStore.h"
#include "RefServer/RequestSignature.h"
#include "RefServer/ServerSettings.h"
#include "RefServer/WifiTimeServer.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/Value.h"

#include <httplib.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <csignal>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace refserver {
namespace {

// The demo program runs for days and anyone on the machine may flood it:
// keep only the newest requests, and of each body, field and file a prefix,
// so that the records stay within a fixed amount of memory (their bytes
// bounded by RefServerOptions::maxRecordedBytes).
constexpr size_t kMaxRecords = 10000;
constexpr size_t kMaxRecordedValue = 1024 * 1024;
// The statistics collector keeps the newest rows it accepted (their bytes
// bounded by RefServerOptions::maxGatheredBytes).
constexpr size_t kMaxGatheredRows = 10000;
// Url-encoded forms up to this size are read (club posts and statistics rows
// pass the HTTP layer's own 8 KB limit); larger ones are refused.
constexpr size_t kMaxFormBytes = 1024 * 1024;

// Each connection costs a descriptor, and many systems start a program with
// a soft limit of 1,024 under a hard one many times that.
void raiseDescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

enum class Role { Api, Stats, Partner, WifiTime, WifiPopup };

const char* nameOf(Role role)
{
    switch (role) {
    case Role::Api:
        return "api";
    case Role::Stats:
        return "stats";
    case Role::Partner:
        return "partner";
    case Role::WifiTime:
        return "wifi-time";
    case Role::WifiPopup:
        return "wifi-popup";
    }
    return "";
}

struct Answer {
    int status { 200 };
    std::string contentType { "text/plain; charset=utf-8" };
    std::string body;
    double delay { 0 };
    bool drop { false };
    // A scripted answer's body stays where the script keeps it: a sticky
    // answer of megabytes is sent again and again, and copied only into the reply.
    std::shared_ptr<const ScriptedAnswer> script;
    std::vector<std::pair<std::string, std::string>> headers;

    const std::string& text() const { return script ? script->body : body; }
};

Answer fromReply(const ActionReply& reply)
{
    return { reply.status, reply.contentType, reply.body };
}

Answer fromScript(std::shared_ptr<const ScriptedAnswer> script)
{
    return { script->status, script->contentType, {}, script->delay, script->drop, script };
}

Answer notFound()
{
    return { 404, "text/plain; charset=utf-8", "not found" };
}

Answer badRequest(std::string why)
{
    return { 400, "text/plain; charset=utf-8", std::move(why) };
}

Answer signRefused()
{
    nlohmann::json body = { { "error", -1 }, { "errormsg", "sign error" } };
    return { 403, "application/json", jsonText(body) };
}

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isUrlencoded(const httplib::Request& req)
{
    return startsWith(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
}

unsigned long long declaredBodyBytes(const httplib::Request& req)
{
    const auto declared = req.get_header_value("Content-Length");
    char* end = nullptr;
    const auto length = std::strtoull(declared.c_str(), &end, 10);
    return end != declared.c_str() && *end == '\0' ? std::max<unsigned long long>(length, req.body.size())
                                                    : req.body.size();
}

std::string prefixOf(const std::string& text)
{
    return text.substr(0, kMaxRecordedValue);
}

// What a record keeps: every value cut to its prefix (copied no further).
RecordedRequest trimmed(const RecordedRequest& full)
{
    RecordedRequest rec;
    rec.listener = full.listener;
    rec.method = full.method;
    rec.path = full.path;
    rec.query = full.query;
    rec.headers = full.headers;
    rec.status = full.status;
    rec.body = prefixOf(full.body);
    for (const auto& [name, value] : full.fields)
        rec.fields.emplace_back(name, prefixOf(value));
    for (const auto& file : full.files)
        rec.files.push_back({ file.name, file.fileName, file.contentType, prefixOf(file.bytes) });
    return rec;
}

size_t bytesOf(const RecordedRequest& rec)
{
    size_t total = rec.body.size();
    for (const auto* list : { &rec.fields, &rec.query, &rec.headers })
        for (const auto& [name, value] : *list)
            total += name.size() + value.size();
    for (const auto& file : rec.files)
        total += file.bytes.size() + file.name.size() + file.fileName.size();
    return total;
}

// What a handler reads of a request, with the bodies and files cut to what
// a record keeps: only the upload reads a file whole, from the request.
RecordedRequest recordOf(Role role, const httplib::Request& req)
{
    RecordedRequest rec;
    rec.listener = nameOf(role);
    rec.method = req.method;
    rec.path = startsWith(req.path, "/") ? req.path.substr(1) : req.path;
    rec.query = queryOfTarget(req.target);
    for (const auto& [name, value] : req.headers)
        rec.headers.emplace_back(name, value);
    if (req.is_multipart_form_data()) {
        for (const auto& [name, part] : req.files) {
            if (part.filename.empty() && part.content_type.empty())
                rec.fields.emplace_back(part.name, part.content);
            else
                rec.files.push_back({ part.name, part.filename, part.content_type, prefixOf(part.content) });
        }
        return rec;
    }
    rec.body = prefixOf(req.body);
    if (isUrlencoded(req) && req.body.size() <= kMaxFormBytes)
        rec.fields = decodeUrlencoded(req.body);
    return rec;
}

} // namespace

struct RefServer::Impl {
    explicit Impl(RefServerOptions o)
        : options(std::move(o))
    {
    }

    RefServerOptions options;
    std::string error;
    HeldRequestBytes held { options.maxHeldRequestBytes }; // before the listeners, which use it
    ConnectionLimits limits { options.maxConnections, std::chrono::duration<double>(options.headWaitSeconds) };
    Listener api { held, limits };
    Listener stats { held, limits };
    Listener partner { held, limits };
    Listener wifiTime { held, limits };
    Listener wifiPopup { held, limits };
    DemoData data;
    PictureStore pictures;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped { false };
    unsigned long long nextSequence { 1 };
    std::deque<std::pair<unsigned long long, RecordedRequest>> records;
    size_t recordedBytes { 0 };
    std::map<std::string, std::deque<std::shared_ptr<const ScriptedAnswer>>> oneShots;
    std::map<std::string, std::shared_ptr<const ScriptedAnswer>> stickies;
    struct AnswerHold {
        std::string path;
        RequestMatch match;
        std::shared_ptr<const ScriptedAnswer> answer; // set: holds this answer, whichever request takes it
        bool released { false };
        size_t waiting { 0 };
    };
    std::map<unsigned, AnswerHold> holds; // never erased: a waiting answer keeps its entry
    unsigned nextHold { 1 };
    std::deque<std::pair<nlohmann::json, size_t>> gathered; // with the size of its text
    size_t gatheredBytes { 0 };

    void install(Listener& listener, Role role)
    {
        // No routes are registered: every request that got as far as routing
        // arrives here as a 404, so one place sees them all, and requests the
        // HTTP layer refused (malformed bodies, 400/413) are recorded too.
        // (Catch-all regex routes overflow the stack on long paths.)
        httplib::Server::HandlerWithResponse handler = [this, role](const httplib::Request& req,
                                                                    httplib::Response& res) {
            try {
                handle(role, req, res);
            } catch (...) {
                res.status = 500;
                res.set_content("internal error", "text/plain; charset=utf-8");
            }
            return httplib::Server::HandlerResponse::Handled;
        };
        listener.http().set_error_handler(std::move(handler));
    }

    unsigned long long record(const RecordedRequest& full)
    {
        auto rec = trimmed(full);
        const size_t bytes = bytesOf(rec);
        std::lock_guard lock(mutex);
        const auto sequence = nextSequence++;
        records.emplace_back(sequence, std::move(rec));
        recordedBytes += bytes;
        while (records.size() > 1 && (records.size() > kMaxRecords || recordedBytes > options.maxRecordedBytes)) {
            recordedBytes -= bytesOf(records.front().second);
            records.pop_front();
        }
        return sequence;
    }

    void setStatus(unsigned long long sequence, int status)
    {
        std::lock_guard lock(mutex);
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->first == sequence) {
                it->second.status = status;
                return;
            }
        }
    }

    std::shared_ptr<const ScriptedAnswer> takeScript(const std::string& path)
    {
        std::lock_guard lock(mutex);
        if (auto it = oneShots.find(path); it != oneShots.end() && !it->second.empty()) {
            auto answer = std::move(it->second.front());
            it->second.pop_front();
            return answer;
        }
        if (auto it = stickies.find(path); it != stickies.end())
            return it->second;
        return nullptr;
    }

    void handle(Role role, const httplib::Request& req, httplib::Response& res)
    {
        auto rec = recordOf(role, req);
        // The HTTP layer refuses url-encoded bodies past its own small limit
        // after reading them whole; forms up to kMaxFormBytes are read here.
        // A body past its larger limit is not read at all, so the size to go
        // by is the declared one, and it is refused before any sign is checked.
        const auto bodyBytes = declaredBodyBytes(req);
        if (res.status == 413 && isUrlencoded(req) && bodyBytes <= kMaxFormBytes)
            res.status = 404;
        else if (res.status == 404 && isUrlencoded(req) && bodyBytes > kMaxFormBytes)
            res.status = 413;
        if (res.status != 404) {
            // Refused before routing (malformed body, too large): keep the HTTP layer's answer.
            rec.status = res.status;
            record(rec);
            if (res.body.empty())
                res.set_content("bad request", "text/plain; charset=utf-8");
            return;
        }
        const auto sequence = record(rec);
        const auto answer = route(role, rec, req);
        waitWhileHeld(rec, answer.script);
        deliver(answer, req, res);
        // Recorded as the answer is written, which the HTTP layer does as
        // this returns: a held or delayed answer has no status before it
        // goes, and a dropped connection none at all.
        if (!answer.drop)
            setStatus(sequence, answer.status);
    }

    void waitWhileHeld(const RecordedRequest& rec, const std::shared_ptr<const ScriptedAnswer>& script)
    {
        std::unique_lock lock(mutex);
        for (auto& [id, hold] : holds) {
            if (hold.released)
                continue;
            if (hold.answer ? hold.answer != script : (hold.path != rec.path || !hold.match(rec)))
                continue;
            ++hold.waiting;
            stopping.wait_for(lock, std::chrono::duration<double>(ScriptedAnswer::kMaxDelay),
                              [this, &hold] { return stopped || hold.released; });
            --hold.waiting;
        }
    }

    Answer route(Role role, const RecordedRequest& rec, const httplib::Request& req)
    {
        std::optional<Action> action;
        if (role == Role::Api) {
            action = ActionRegistry::global().find(rec.path);
            if (action && action->checksSign
                && !hasValidSign(rec, action->signedFields, foundation::Settings::get("SIGNING_KEY")))
                return signRefused();
        }
        if (auto script = takeScript(rec.path))
            return fromScript(std::move(script));
        switch (role) {
        case Role::Api:
            if (action)
                return perform(*action, rec);
            if (rec.path == kUploadPath && rec.method == "POST")
                return upload(req);
            if (startsWith(rec.path, kUploadsFolder) && rec.method == "GET")
                return picture(rec.path.substr(std::string_view(kUploadsFolder).size()));
            return notFound();
        case Role::Stats:
            if (rec.path == kGatherPath && rec.method == "POST")
                return gather(rec);
            return notFound();
        case Role::Partner:
            if (auto counter = ActionRegistry::global().find(partnerActionPath(rec.path, rec.queryValue("a"))))
                return perform(*counter, rec);
            return notFound();
        case Role::WifiTime: {
            const auto answer = answerWifiTimeQuery(rec, data);
            return { answer.status, answer.contentType, answer.body };
        }
        case Role::WifiPopup: {
            const auto answer = answerWifiTimePopup(rec, data);
            return { answer.status, answer.contentType, answer.body };
        }
        }
        return notFound();
    }

    // Fields are checked here, once for every action: a text that is not
    // UTF-8 gets the action's failure reply and never reaches its handler.
    Answer perform(const Action& action, const RecordedRequest& rec)
    {
        if (!holdsOnlyText(rec))
            return fromReply(action.notTextReply);
        ActionContext context { rec, data, api.baseUrl() + "/" };
        return fromReply(action.handler(context));
    }

    // The picture is read from the request: the record keeps a prefix of it.
    Answer upload(const httplib::Request& req)
    {
        // The first file part, as the record lists the parts.
        const auto file = std::find_if(req.files.begin(), req.files.end(), [](const auto& entry) {
            return !entry.second.filename.empty() || !entry.second.content_type.empty();
        });
        // What is no picture (nothing, a page, a script) is refused like no file.
        if (file == req.files.end())
            return badRequest("no file");
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        const auto name = pictures.store(file->second.content, now);
        if (!name)
            return badRequest("no file");
        // The reply is the stored picture's full address: callers keep it
        // whole or cut it after the API root.
        return { 200, "text/plain; charset=utf-8", api.baseUrl() + "/" + kUploadsFolder + *name };
    }

    Answer picture(const std::string& name)
    {
        const auto stored = pictures.find(name);
        if (!stored)
            return notFound();
        Answer answer { 200, stored->contentType, stored->bytes };
        // The type is the one its bytes show; no reader may guess another.
        answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
        return answer;
    }

    Answer gather(const RecordedRequest& rec)
    {
        if (rec.field("params").size() > kMaxFormBytes)
            return { 413, "text/plain; charset=utf-8", "params too large" };
        auto params = foundation::parseJson(rec.field("params"));
        if (!foundation::isObject(params))
            return badRequest("params is no JSON object");
        const auto table = foundation::textOf(params, "table");
        const auto text = jsonText(params);
        data.run("INSERT INTO gathered (table_name, params) VALUES (?, ?)", { table, text });
        data.run("DELETE FROM gathered WHERE id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER newest AS n, "
                 "SUM(LENGTH(params)) OVER newest AS total FROM gathered WINDOW newest AS (ORDER BY id DESC)) "
                 "WHERE n > ? OR total > ?)",
                 { static_cast<int64_t>(kMaxGatheredRows), static_cast<int64_t>(options.maxGatheredBytes) });
        {
            std::lock_guard lock(mutex);
            gathered.emplace_back(std::move(params), text.size());
            gatheredBytes += text.size();
            while (gathered.size() > 1 && (gathered.size() > kMaxGatheredRows || gatheredBytes > options.maxGatheredBytes)) {
                gatheredBytes -= gathered.front().second;
                gathered.pop_front();
            }
        }
        return { 200, "text/plain; charset=utf-8", "ok" };
    }

    void deliver(const Answer& answer, const httplib::Request& req, httplib::Response& res)
    {
        if (answer.delay > 0) {
            std::unique_lock lock(mutex);
            stopping.wait_for(lock, std::chrono::duration<double>(std::min(answer.delay, ScriptedAnswer::kMaxDelay)),
                              [this] { return stopped; });
        }
        if (answer.drop) {
            if (!dropConnection(req.local_port, req.remote_port)) {
                // Not found (should not happen): end the answer after its headers instead.
                res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink&) { return false; });
            }
            res.status = 500;
            return;
        }
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            res.set_header(name, value);
        res.set_content(answer.text(), answer.contentType);
    }
};

RefServer::RefServer(RefServerOptions options)
    : m(std::make_unique<Impl>(std::move(options)))
{
    registerServerSettings();
}

RefServer::~RefServer()
{
    stop();
}

bool RefServer::start()
{
    // A dropped connection makes the HTTP layer write to a closed socket.
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();
    {
        std::lock_guard lock(m->mutex);
        m->stopped = false;
    }
    if (!m->data.open(m->options.dataDir)) {
        m->error = "demo data: " + m->data.error();
        return false;
    }
    m->pictures.setDirectory(m->options.dataDir.empty() ? std::filesystem::path() : m->options.dataDir / "uploads");
    m->install(m->api, Role::Api);
    m->install(m->stats, Role::Stats);
    m->install(m->partner, Role::Partner);
    m->install(m->wifiTime, Role::WifiTime);
    m->install(m->wifiPopup, Role::WifiPopup);
    const struct {
        Listener& listener;
        int port;
        const char* name;
    } listeners[] = {
        { m->api, m->options.apiPort, "API server" },
        { m->stats, m->options.statsPort, "statistics collector" },
        { m->partner, m->options.partnerPort, "partner host" },
        { m->wifiTime, m->options.wifiTimePort, "WiFi-time query" },
        { m->wifiPopup, m->options.wifiPopupPort, "WiFi time pop-up" },
    };
    for (const auto& l : listeners) {
        if (!l.listener.start(l.port)) {
            m->error = std::string("cannot listen for the ") + l.name + " on 127.0.0.1:" + std::to_string(l.port);
            stop();
            return false;
        }
    }
    return true;
}

void RefServer::stop()
{
    {
        std::lock_guard lock(m->mutex);
        m->stopped = true;
    }
    m->stopping.notify_all();
    m->api.stop();
    m->stats.stop();
    m->partner.stop();
    m->wifiTime.stop();
    m->wifiPopup.stop();
}

const std::string& RefServer::error() const { return m->error; }
std::string RefServer::apiBaseUrl() const { return m->api.baseUrl(); }
std::string RefServer::apiRoot() const { return m->api.baseUrl() + "/"; }
std::string RefServer::statsUrl() const { return m->stats.baseUrl() + "/" + kGatherPath; }
std::string RefServer::partnerBaseUrl() const { return m->partner.baseUrl(); }
int RefServer::apiPort() const { return m->api.port(); }
int RefServer::statsPort() const { return m->stats.port(); }
int RefServer::partnerPort() const { return m->partner.port(); }
std::string RefServer::wifiTimeBaseUrl() const { return m->wifiTime.baseUrl(); }
std::string RefServer::wifiPopupBaseUrl() const { return m->wifiPopup.baseUrl(); }

void RefServer::script(const std::string& path, ScriptedAnswer answer)
{
    const auto key = startsWith(path, "/") ? path.substr(1) : path;
    std::lock_guard lock(m->mutex);
    auto kept = std::make_shared<const ScriptedAnswer>(std::move(answer));
    if (kept->sticky)
        m->stickies[key] = std::move(kept);
    else
        m->oneShots[key].push_back(std::move(kept));
}

unsigned RefServer::scriptHeld(const std::string& path, ScriptedAnswer answer)
{
    const auto key = startsWith(path, "/") ? path.substr(1) : path;
    auto kept = std::make_shared<const ScriptedAnswer>(std::move(answer));
    std::lock_guard lock(m->mutex);
    const auto id = m->nextHold++;
    m->holds[id] = { key, {}, kept };
    if (kept->sticky)
        m->stickies[key] = std::move(kept);
    else
        m->oneShots[key].push_back(std::move(kept));
    return id;
}

void RefServer::clearScripts()
{
    std::lock_guard lock(m->mutex);
    m->oneShots.clear();
    m->stickies.clear();
}

unsigned RefServer::holdAnswers(const std::string& path, RequestMatch match)
{
    const auto key = startsWith(path, "/") ? path.substr(1) : path;
    std::lock_guard lock(m->mutex);
    const auto id = m->nextHold++;
    m->holds[id] = { key, std::move(match) };
    return id;
}

size_t RefServer::answersWaiting(unsigned hold) const
{
    std::lock_guard lock(m->mutex);
    const auto found = m->holds.find(hold);
    return found == m->holds.end() ? 0 : found->second.waiting;
}

size_t RefServer::answersWaiting() const
{
    std::lock_guard lock(m->mutex);
    size_t waiting = 0;
    for (const auto& [id, hold] : m->holds)
        waiting += hold.waiting;
    return waiting;
}

void RefServer::releaseAnswers(unsigned hold)
{
    {
        std::lock_guard lock(m->mutex);
        if (auto found = m->holds.find(hold); found != m->holds.end())
            found->second.released = true;
    }
    m->stopping.notify_all();
}

std::vector<RecordedRequest> RefServer::requests() const
{
    std::lock_guard lock(m->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& [sequence, rec] : m->records)
        out.push_back(rec);
    return out;
}

std::vector<RecordedRequest> RefServer::requestsTo(const std::string& path) const
{
    const auto key = startsWith(path, "/") ? path.substr(1) : path;
    std::lock_guard lock(m->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& [sequence, rec] : m->records) {
        if (rec.path == key)
            out.push_back(rec);
    }
    return out;
}

std::optional<RecordedRequest> RefServer::lastRequestTo(const std::string& path) const
{
    auto all = requestsTo(path);
    if (all.empty())
        return std::nullopt;
    return all.back();
}

size_t RefServer::requestCount() const
{
    std::lock_guard lock(m->mutex);
    return m->records.size();
}

void RefServer::clearRequests()
{
    std::lock_guard lock(m->mutex);
    m->records.clear();
    m->recordedBytes = 0;
}

std::vector<nlohmann::json> RefServer::gathered() const
{
    std::lock_guard lock(m->mutex);
    std::vector<nlohmann::json> out;
    for (const auto& [params, size] : m->gathered)
        out.push_back(params);
    return out;
}

size_t RefServer::heldRequestBytes() const
{
    return m->held.held();
}

DemoData& RefServer::data() { return m->data; }
PictureStore& RefServer::pictures() { return m->pictures; }

} // namespace refserver
