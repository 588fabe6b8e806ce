#pragma once
// The record a join or a quit of a club answers with: the membership state
// after it (ClubPostActions::kMemberState for a member, 0 after a quit).

#include "Platform/Foundation/Value.h"

class ClubMembershipReply {
public:
    int state { 0 };

    static ClubMembershipReply fromReplyElement(const foundation::Json& element)
    {
        return { foundation::intOf(element, "state") };
    }
};
