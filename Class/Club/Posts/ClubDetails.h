#pragma once
// A club's page header as Organization/getOrganizationDetails gives it.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class ClubDetails {
public:
    // The picture address as the picture loader reads it: unset for a null
    // (nothing is loaded), "" for a missing value or one that is no text.
    std::optional<std::string> icon { std::string() };
    std::string name;
    std::string member;     // the member count, as text
    std::string invitation; // the post count, as text
    std::string descriptions;
    std::optional<std::string> url; // unset when the reply has no "url"
    int user_state { 0 };

    static std::shared_ptr<ClubDetails> fromReplyElement(const foundation::Json& element);
};
