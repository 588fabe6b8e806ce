#pragma once
// One reply to a club post, as Organization/getOrganizationReply lists it.
// Its message is HTML written by another student: it shows as styled text
// from the safe subset, converted once when the reply is read.

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Text/AttributedString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ReplayClub {
public:
    static constexpr double kMessageFontSize = 15;

    std::string create_time;
    std::string record;
    long long ReplayId { 0 }; // the post's id
    std::string message;      // HTML
    std::string student_id;   // nothing fills it
    std::string student_name;
    std::vector<std::string> picArr;
    std::string student_head;

    // The message as shown, and its text without markup.
    ui::AttributedString styledMessage;
    std::string plainMessage() const { return styledMessage.string(); }

    // The height of the shown text by the list's measure, kept with the text it
    // was measured for, so that reloading a long list measures each reply once.
    double messageHeight(const std::function<double(const std::string&)>& measure) const;

    static std::shared_ptr<ReplayClub> fromReplyElement(const foundation::Json& element);

private:
    mutable std::string m_measuredText;
    mutable std::optional<double> m_measuredHeight;
};

using ReplayClubPtr = std::shared_ptr<ReplayClub>;
