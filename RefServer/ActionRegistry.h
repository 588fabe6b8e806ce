#pragma once
// The API server's actions. Each action names its path, the fields it signs
// (in signing order) and its handler. Action files register themselves with a
// static ActionRegistration, so a new action is one new file in Actions/.

#include "RefServer/RecordedRequest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

class DemoData;

struct ActionReply {
    int status { 200 };
    std::string contentType { "application/json" };
    std::string body;

    static ActionReply json(const nlohmann::json& value);
    // The usual action result object: {"error": code} plus extra members.
    static ActionReply result(int error, nlohmann::json extra = nlohmann::json::object());
};

// What an action says of a field that is not UTF-8 text.
inline constexpr const char* kNotTextMessage = "含有无效字符";

struct ActionContext {
    const RecordedRequest& request;
    DemoData& data;
    std::string apiRoot; // "http://127.0.0.1:<port>/"
};

struct Action {
    std::string path; // "school/index.php/Mobile/Menu/getHomeInferiorPicture"
    std::vector<std::string> signedFields;
    std::function<ActionReply(const ActionContext&)> handler;
    bool checksSign { true }; // false for the few actions that send neither timestamp nor sign
    bool servesFolder { false }; // the path ends in "/" and the action answers every path below it
    // The action's own failure reply, given instead of running it to a request
    // whose form fields or query hold a text that is not UTF-8, so no such
    // text is ever stored (and no reply built from one).
    ActionReply notTextReply { ActionReply::result(1, { { "errormsg", kNotTextMessage } }) };
};

// "Menu/getHomeInferiorPicture" -> "school/index.php/Mobile/Menu/getHomeInferiorPicture"
std::string schoolActionPath(const std::string& controllerAndAction);
std::string appstoreActionPath(const std::string& controllerAndAction);
// The partner host's GET counters: ("index.php", "addshare") -> "partner:index.php?a=addshare".
std::string partnerActionPath(const std::string& path, const std::string& a);

class ActionRegistry {
public:
    static ActionRegistry& global();
    void add(Action action);
    std::optional<Action> find(const std::string& path) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Action> m_actions;
};

struct ActionRegistration {
    explicit ActionRegistration(Action action) { ActionRegistry::global().add(std::move(action)); }
};

} // namespace refserver
