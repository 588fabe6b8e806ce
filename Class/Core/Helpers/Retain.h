#pragma once
// A strong or weak reference to an object that a shared_ptr owns, from a plain
// reference to it. Screens and app objects derive from enable_shared_from_this
// through their base class; this is the one place that turns that base's
// shared_ptr back into one of the object's own type.

#include <memory>

template<class T>
std::shared_ptr<T> retain(T& object)
{
    // The aliasing constructor shares the owner's control block without a cast.
    return std::shared_ptr<T>(object.shared_from_this(), &object);
}

template<class T>
std::weak_ptr<T> weakly(T& object)
{
    if (auto owner = object.weak_from_this().lock())
        return std::shared_ptr<T>(std::move(owner), &object);
    return {};
}
