#pragma once
// The reference peers of the app on loopback: the API server (actions,
// picture upload), the statistics collector ("/Gather"), the partner host and
// the WiFi-time query server (its query and its pop-up on two ports).
// Embeddable: each listener can take port 0, and stop() ends every thread.
// start() raises the process's soft descriptor limit to its hard one.
//
// Every request is recorded, and its answer's status once the answer is
// written (RecordedRequest::status). Tests can script the answer for a path; a
// known action's "sign" is checked first, and a wrong one is refused with
// HTTP 403 and {"error": -1, "errormsg": "sign error"}.

#include "RefServer/ActionRegistry.h"
#include "RefServer/RecordedRequest.h"
#include "RefServer/ScriptedAnswer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

class DemoData;
class PictureStore;

struct RefServerOptions {
    std::filesystem::path dataDir; // demo data file and uploads; empty: memory only
    int apiPort { 0 };
    int statsPort { 0 };
    int partnerPort { 0 };
    int wifiTimePort { 0 };  // the WiFi-time query (GET)
    int wifiPopupPort { 0 }; // the WiFi time pop-up (POST)
    // What it keeps of what clients send, in bytes: the recorded requests and
    // the gathered statistics rows, newest first. Tests of the bounds shrink
    // them, so that a flood past them stays small.
    size_t maxRecordedBytes { 32 * 1024 * 1024 };
    size_t maxGatheredBytes { 16 * 1024 * 1024 };
    // What the listeners hold of requests at once, over all connections (a
    // request is held from its first byte until it has been answered, and
    // at what serving it costs from its declared length or once it is
    // whole); a request past it is answered 503 and its connection closed.
    size_t maxHeldRequestBytes { 256 * 1024 * 1024 };
    // The connections each listener keeps. When it has that many, a
    // connection whose request head has not come within headWaitSeconds
    // gives way to a new one; until one has waited that long, new
    // connections wait to be accepted. Tests shrink both.
    size_t maxConnections { 4096 };
    double headWaitSeconds { 2 };
};

constexpr const char* kUploadPath = "school/upload.php";
constexpr const char* kUploadsFolder = "school/Uploads/";
constexpr const char* kGatherPath = "Gather";

class RefServer {
public:
    explicit RefServer(RefServerOptions options = {});
    ~RefServer();
    RefServer(const RefServer&) = delete;
    RefServer& operator=(const RefServer&) = delete;

    // false with error() set when a port cannot be bound or the data cannot be opened.
    bool start();
    void stop();
    const std::string& error() const;

    std::string apiBaseUrl() const;     // "http://127.0.0.1:<port>"
    std::string apiRoot() const;        // the same with the trailing "/"
    std::string statsUrl() const;       // "http://127.0.0.1:<port>/Gather"
    std::string partnerBaseUrl() const; // "http://127.0.0.1:<port>"
    int apiPort() const;
    int statsPort() const;
    int partnerPort() const;
    std::string wifiTimeBaseUrl() const;  // "http://127.0.0.1:<port>"
    std::string wifiPopupBaseUrl() const; // "http://127.0.0.1:<port>"

    // path as recorded: schoolActionPath("Menu/getHomeInferiorPicture"),
    // kUploadPath, kGatherPath, "index.php". One-shot answers queue up in
    // order and win over a sticky one.
    void script(const std::string& path, ScriptedAnswer answer);
    void clearScripts();

    // Holds back the answers to the requests to path that match, each until
    // releaseAnswers(hold) or stop(), so that a test orders replies by a
    // condition instead of by time (ScriptedAnswer::kMaxDelay at most, as a
    // scripted delay).
    // match runs under the server's lock: it only reads the request.
    using RequestMatch = std::function<bool(const RecordedRequest&)>;
    unsigned holdAnswers(const std::string& path, RequestMatch match);
    // Scripts answer for path as script() does, held until releaseAnswers()
    // of the hold returned, whichever request it goes to: a test that orders
    // replies by arrival cannot tell which request takes which answer.
    unsigned scriptHeld(const std::string& path, ScriptedAnswer answer);
    // How many answers of the hold wait now; without one, of every hold.
    size_t answersWaiting(unsigned hold) const;
    size_t answersWaiting() const;
    void releaseAnswers(unsigned hold);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    std::optional<RecordedRequest> lastRequestTo(const std::string& path) const;
    size_t requestCount() const;
    void clearRequests();
    // What the listeners hold of requests now, in bytes (see maxHeldRequestBytes).
    size_t heldRequestBytes() const;

    // The "params" objects the statistics collector accepted, in order.
    std::vector<nlohmann::json> gathered() const;

    DemoData& data();
    PictureStore& pictures();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace refserver
