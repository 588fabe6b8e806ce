#pragma once
// A field of a reply that is stored or sent back as it came: a text stays a
// text and a number a number, so the preferences file and the next request
// hold what the server gave. Models read it in fromReplyElement; a missing
// key and a null are told apart (a missing profile field removes its key).

#include "Platform/Foundation/Value.h"

#include <string>
#include <string_view>

class ReplyValue {
public:
    ReplyValue() = default;

    // The member under key; missing when the element is no object or lacks the key.
    static ReplyValue member(const foundation::Json& element, std::string_view key);

    bool isMissing() const { return m_missing; }
    // As it came: null for a null and for a missing key.
    const foundation::Json& received() const { return m_value; }
    // As the preferences keep it: a null (or nothing) as "", a whole number
    // past a signed 64-bit integer as its decimal text, -0 as 0, anything else as it came.
    foundation::Json stored() const;
    // The value read the forgiving way (Value.h): a number as decimal text, null as "".
    std::string text() const { return foundation::textOf(m_value); }
    int number() const { return foundation::intOf(m_value); }

private:
    foundation::Json m_value;
    bool m_missing { true };
};
