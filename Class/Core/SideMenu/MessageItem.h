#pragma once
// One message of the message list, as the "list" of PersonalCenter/getMsgPage
// gives it.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class MessageItem {
public:
    std::string title;
    std::string content;
    // The picture address as the picture loader reads it: unset for a null
    // (nothing is loaded), "" for a missing value or one that is no text.
    std::optional<std::string> icon_url { std::string() };
    std::string url; // "" when the message names no page of its own

    static std::shared_ptr<MessageItem> fromReplyElement(const foundation::Json& element);
};

using MessageItemPtr = std::shared_ptr<MessageItem>;
