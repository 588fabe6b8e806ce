#pragma once
// Named notifications, delivered synchronously on the posting thread (the
// main thread in app code). An observation is held by an ObserverToken: it
// ends when the token goes away, or when its owner (if it has one) is gone.
//
// A post delivers to the observers registered when it starts: an observer
// added during the delivery is not called for it, and one removed during the
// delivery is not called if its turn has not come yet.

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

struct Notification {
    std::string name;
    // Identity of the sender, compared by address only; may be null.
    const void* object { nullptr };
    Json userInfo;
};

using NotificationCallback = std::function<void(const Notification&)>;

class NotificationCenter;

class ObserverToken {
public:
    ObserverToken() = default;
    ~ObserverToken() { remove(); }
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    // Ends the observation now.
    void remove();
    bool isActive() const;

private:
    friend class NotificationCenter;
    struct Entry;
    struct Registry;
    ObserverToken(std::weak_ptr<Registry> registry, std::weak_ptr<Entry> entry)
        : m_registry(std::move(registry)), m_entry(std::move(entry)) {}

    std::weak_ptr<Registry> m_registry;
    std::weak_ptr<Entry> m_entry;
};

class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // An empty name observes every name; a null object observes every sender.
    [[nodiscard]] ObserverToken addObserver(std::string name, const void* object, NotificationCallback callback);
    // The observation also ends when owner expires; while the callback runs,
    // the owner is kept alive.
    [[nodiscard]] ObserverToken addObserver(std::weak_ptr<void> owner, std::string name, const void* object,
                                            NotificationCallback callback);

    void postNotification(const Notification& notification);
    void postNotification(std::string name, const void* object = nullptr, Json userInfo = {});

    // Live observations, for tests and diagnostics.
    size_t observerCount() const;

private:
    ObserverToken add(std::shared_ptr<ObserverToken::Entry> entry);

    std::shared_ptr<ObserverToken::Registry> m_registry;
};

} // namespace foundation
