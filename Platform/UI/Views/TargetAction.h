#pragma once
// Weak references to targets and delegates, and target-action pairs.
//
// A screen often names itself as a delegate or a target while it is still
// being built (in a view's constructor there is no shared_ptr to it yet). So
// a weak reference is a plain pointer plus a liveness token: the token of a
// `Lifetime` object dies with the object, and a shared_ptr's control block
// serves the same purpose. Calls through a reference whose object is gone
// are skipped.

#include <functional>
#include <memory>
#include <type_traits>

namespace ui {

// Gives an object a liveness token that expires when the object is destroyed,
// usable from the first line of its constructor.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> lifetimeToken() const { return m_token; }

private:
    std::shared_ptr<char> m_token { std::make_shared<char>(0) };
};

namespace detail {
template<class> inline constexpr bool alwaysFalse = false;

template<class T>
std::weak_ptr<void> lifetimeOf(T* object)
{
    if (!object)
        return {};
    if constexpr (requires { object->lifetimeToken(); })
        return object->lifetimeToken();
    else if constexpr (requires { object->weak_from_this(); })
        return object->weak_from_this();
    else
        static_assert(alwaysFalse<T>, "a raw target needs a Lifetime or enable_shared_from_this; pass a shared_ptr");
}
} // namespace detail

// A non-owning reference to an object of interface I.
template<class I>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template<class T>
        requires std::is_convertible_v<T*, I*>
    WeakRef(T* object) : m_object(object), m_life(detail::lifetimeOf(object)) {}
    template<class T>
        requires std::is_convertible_v<T*, I*>
    WeakRef(const std::shared_ptr<T>& object) : m_object(object.get()), m_life(object) {}
    template<class T>
        requires std::is_convertible_v<T*, I*>
    WeakRef(const std::weak_ptr<T>& object) : WeakRef(object.lock()) {}
    template<class T>
        requires(std::is_convertible_v<T*, I*> && !std::is_same_v<T, I>)
    WeakRef(const WeakRef<T>& other) : m_object(other.m_object), m_life(other.m_life) {}

    // The object, or nullptr when it is gone.
    I* get() const { return m_life.expired() ? nullptr : m_object; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Identity, also after the object is gone (for removal by target).
    const void* address() const { return m_object; }

private:
    template<class>
    friend class WeakRef;
    I* m_object { nullptr };
    std::weak_ptr<void> m_life;
};

// A weak target and a member function, called with the sender. The member may
// take no argument, a pointer or a reference to the sender's concrete type.
template<class Sender>
class TargetAction {
public:
    TargetAction() = default;

    template<class T, class Method>
    TargetAction(T* target, Method method) : m_target(target), m_life(detail::lifetimeOf(target))
    {
        m_call = bind(target, method);
    }
    template<class T, class Method>
    TargetAction(const std::shared_ptr<T>& target, Method method) : m_target(target.get()), m_life(target)
    {
        m_call = bind(target.get(), method);
    }

    bool isTargetAlive() const { return m_call && !m_life.expired(); }
    const void* target() const { return m_target; }

    // Calls the action unless the target is gone; answers whether it ran.
    bool invoke(Sender& sender) const
    {
        if (!isTargetAlive())
            return false;
        auto call = m_call; // the action may replace this object's owner
        call(sender);
        return true;
    }

private:
    template<class T, class Method>
    static std::function<void(Sender&)> bind(T* target, Method method)
    {
        if constexpr (std::is_invocable_v<Method, T*>) {
            return [target, method](Sender&) { (target->*method)(); };
        } else {
            return [target, method](Sender& sender) {
                using Arg = typename SecondArg<Method>::type;
                using Plain = std::remove_cvref_t<std::remove_pointer_t<Arg>>;
                auto* concrete = dynamic_cast<Plain*>(&sender);
                if (!concrete)
                    return;
                if constexpr (std::is_pointer_v<Arg>)
                    (target->*method)(concrete);
                else
                    (target->*method)(*concrete);
            };
        }
    }

    template<class M>
    struct SecondArg;
    template<class R, class C, class A>
    struct SecondArg<R (C::*)(A)> {
        using type = A;
    };

    const void* m_target { nullptr };
    std::weak_ptr<void> m_life;
    std::function<void(Sender&)> m_call;
};

} // namespace ui
