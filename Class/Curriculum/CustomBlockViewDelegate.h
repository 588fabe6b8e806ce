#pragma once
// A tap on a course block, with the row's cId.

#include <cstdint>

class CustomBlockViewDelegate {
public:
    enum class Callback { selectBlockAction };

    virtual ~CustomBlockViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void selectBlockAction(std::int64_t cId) = 0;
};
