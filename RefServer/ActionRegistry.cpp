/*
 * Builds action replies and the full paths that actions register under, and keeps one process-wide
 * table of actions keyed by path. add and find share a mutex, so registrations made by
 * ActionRegistration statics and later lookups see the same map. find tries the exact path first,
 * then the longest folder action whose path is a prefix of it.
 */
#include "RefServer/ActionRegistry.h"

#include "RefServer/JsonText.h"

namespace refserver {

ActionReply ActionReply::json(const nlohmann::json& value)
{
    ActionReply r;
    r.body = jsonText(value);
    return r;
}

// Members of extra are merged after "error", so a member named "error" replaces the code; an extra
// that is not an object is ignored.
ActionReply ActionReply::result(int error, nlohmann::json extra)
{
    nlohmann::json object = nlohmann::json::object();
    object["error"] = error;
    if (extra.is_object())
        object.update(extra);
    return json(object);
}

std::string schoolActionPath(const std::string& controllerAndAction)
{
    return "school/index.php/Mobile/" + controllerAndAction;
}

std::string appstoreActionPath(const std::string& controllerAndAction)
{
    return "appstore/index.php/Mobile/" + controllerAndAction;
}

std::string partnerActionPath(const std::string& path, const std::string& a)
{
    return "partner:" + path + "?a=" + a;
}

ActionRegistry& ActionRegistry::global()
{
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::add(Action action)
{
    std::lock_guard lock(m_mutex);
    // The key is copied first because action is moved into the map on the same line.
    auto path = action.path;
    m_actions[std::move(path)] = std::move(action);
}

std::optional<Action> ActionRegistry::find(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_actions.find(path);
    if (it != m_actions.end())
        return it->second;
    // The longest folder that holds the path.
    const Action* folder = nullptr;
    // Only servesFolder actions match by prefix: "apps/demo/x.html" matches "apps/demo/", and of
    // two matching folders the longer key wins.
    for (const auto& [known, action] : m_actions)
        if (action.servesFolder && path.compare(0, known.size(), known) == 0
            && (!folder || known.size() > folder->path.size()))
            folder = &action;
    if (!folder)
        return std::nullopt;
    return *folder;
}

} // namespace refserver
