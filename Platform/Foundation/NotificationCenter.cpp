/*
 * Observers live as entries in a registry that the center holds by shared pointer, while each
 * token holds weak pointers to both, so a token can outlive its center and a center its tokens.
 * Removing an observation marks its entry inactive and erases it, and entries whose owner expired
 * are dropped by prune on the next add or post. A post copies the matching entries under the mutex
 * and calls them outside it, so callbacks may add, remove or post without deadlock.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace foundation {

struct ObserverToken::Entry {
    std::string name;
    const void* object { nullptr };
    bool hasOwner { false };
    std::weak_ptr<void> owner;
    NotificationCallback callback;
    // Atomic because remove() may clear it on one thread while a post on another reads it outside
    // the mutex.
    std::atomic<bool> active { true };

    // hasOwner keeps entries made without an owner, whose default weak pointer reads as expired,
    // from counting as gone.
    bool ownerGone() const { return hasOwner && owner.expired(); }
};

struct ObserverToken::Registry {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;

    // Caller holds the mutex.
    void prune()
    {
        std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->active || e->ownerGone(); });
    }

    void remove(const std::shared_ptr<Entry>& entry)
    {
        std::lock_guard lock(mutex);
        std::erase(entries, entry);
    }
};

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_entry(std::move(other.m_entry))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // Ends this token's own observation before taking over the other's, so the old one does
        // not keep running with no token left to end it.
        remove();
        m_registry = std::move(other.m_registry);
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

void ObserverToken::remove()
{
    // The entry is flagged inactive before it is erased, so a post that already copied it into its
    // snapshot skips it.
    if (auto entry = m_entry.lock()) {
        entry->active = false;
        if (auto registry = m_registry.lock())
            registry->remove(entry);
    }
    m_entry.reset();
    m_registry.reset();
}

bool ObserverToken::isActive() const
{
    auto entry = m_entry.lock();
    return entry && entry->active && !entry->ownerGone();
}

NotificationCenter::NotificationCenter()
    : m_registry(std::make_shared<ObserverToken::Registry>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(std::string name, const void* object, NotificationCallback callback)
{
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = std::move(name);
    entry->object = object;
    entry->callback = std::move(callback);
    return add(std::move(entry));
}

ObserverToken NotificationCenter::addObserver(std::weak_ptr<void> owner, std::string name, const void* object,
                                              NotificationCallback callback)
{
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = std::move(name);
    entry->object = object;
    entry->hasOwner = true;
    entry->owner = std::move(owner);
    entry->callback = std::move(callback);
    return add(std::move(entry));
}

ObserverToken NotificationCenter::add(std::shared_ptr<ObserverToken::Entry> entry)
{
    std::lock_guard lock(m_registry->mutex);
    m_registry->prune();
    m_registry->entries.push_back(entry);
    return ObserverToken(m_registry, entry);
}

void NotificationCenter::postNotification(const Notification& notification)
{
    std::vector<std::shared_ptr<ObserverToken::Entry>> snapshot;
    {
        std::lock_guard lock(m_registry->mutex);
        m_registry->prune();
        for (const auto& entry : m_registry->entries) {
            // An empty name or null object on the entry matches anything; for example, an entry
            // for "x" with a null object receives every "x" post from any sender.
            if (!entry->name.empty() && entry->name != notification.name)
                continue;
            if (entry->object && entry->object != notification.object)
                continue;
            snapshot.push_back(entry);
        }
    }
    for (const auto& entry : snapshot) {
        if (!entry->active)
            continue;
        // Holds the owner for the call so it cannot be destroyed while its callback runs; an owner
        // already gone skips the entry.
        std::shared_ptr<void> keepOwner;
        if (entry->hasOwner) {
            keepOwner = entry->owner.lock();
            if (!keepOwner)
                continue;
        }
        if (entry->callback)
            entry->callback(notification);
    }
}

void NotificationCenter::postNotification(std::string name, const void* object, Json userInfo)
{
    postNotification(Notification { std::move(name), object, std::move(userInfo) });
}

size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(m_registry->mutex);
    return std::count_if(m_registry->entries.begin(), m_registry->entries.end(),
                         [](const auto& e) { return e->active && !e->ownerGone(); });
}

} // namespace foundation

