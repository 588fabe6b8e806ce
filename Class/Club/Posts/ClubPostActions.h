#pragma once
// The like and the reply of a club post, shared by the club page and the
// post detail: the two requests, the rule that only members send them, and
// the reply sender that knows whether a reply is on its way.

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/Retain.h"

#include <memory>
#include <optional>
#include <string>

class ClubPostActions {
public:
    static constexpr int kMemberState = 1;
    static constexpr const char* kJoinClubMessage = "请加入社团";
    static constexpr const char* kAlreadyLikedMessage = "您已经点过赞了";

    // The membership rule: true for a member; otherwise shows
    // "提示" / "请加入社团" / "确定" and the caller sends nothing.
    static bool mayAct(int membershipState);

    // Organization/getPraise: post_bar_id, and student_id when one is given.
    // The server signs no field of it, so the sign covers the timestamp alone.
    static ApiAction likeAction(long long postId, const std::optional<std::string>& studentId);
    // Organization/saveOrganizationReply from the profile's id and name.
    static ApiAction replyAction(long long postId, const std::string& message, const std::string& pic);

    // The like's new count: element 0's "praise" of a list; nullopt for an
    // object (liked before) or an empty list.
    static std::optional<int> likedCount(const ApiReply& reply);
};

// Sends replies one at a time: a reply tapped again while the first is on
// its way is not sent twice.
class ClubReplySender {
public:
    bool isSending() const { return m_sending; }

    // Sends the reply unless one is on its way (then returns false). The
    // completion runs on screen, which the request holds until then.
    template<class Screen, class Handler>
    bool send(long long postId, const std::string& message, const std::string& pic, Screen& screen,
              void (Handler::*didReply)(const ApiReply&))
    {
        if (m_sending)
            return false;
        m_sending = true;
        m_task = ApiRequest::post(ClubPostActions::replyAction(postId, message, pic),
                                  [this, self = retain(screen), didReply](const ApiReply& reply) {
                                      m_sending = false;
                                      m_task.reset();
                                      ((*self).*didReply)(reply);
                                  });
        return true;
    }

private:
    bool m_sending { false };
    std::shared_ptr<net::HttpTask> m_task;
};
