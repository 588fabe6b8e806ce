/*
 * Builds one reply from a JSON element and caches the measured height of its shown text.
 */
#include "Class/Club/Posts/ReplayClub.h"

#include "Platform/UI/Text/HtmlText.h"

std::shared_ptr<ReplayClub> ReplayClub::fromReplyElement(const foundation::Json& element)
{
    auto reply = std::make_shared<ReplayClub>();
    reply->create_time = foundation::textOf(element, "create_time");
    reply->record = foundation::textOf(element, "record");
    reply->ReplayId = foundation::int64Of(element, "post_bar_id");
    reply->message = foundation::textOf(element, "message");
    reply->student_name = foundation::textOf(element, "student_name");
    // Only a list under pic1 is walked, and items that are not strings are skipped, so a missing
    // or malformed field leaves picArr empty.
    const auto& pictures = foundation::member(element, "pic1");
    if (foundation::isList(pictures)) {
        for (const auto& picture : pictures) {
            if (picture.is_string())
                reply->picArr.push_back(picture.get<std::string>());
        }
    }
    reply->student_head = foundation::textOf(element, "student_head");
    // The HTML message is styled once here, and plainMessage later reads its text from this
    // result.
    reply->styledMessage = ui::htmlToAttributedString(reply->message, ui::Font::systemFont(kMessageFontSize));
    return reply;
}

double ReplayClub::messageHeight(const std::function<double(const std::string&)>& measure) const
{
    auto text = plainMessage();
    // Measures again only when nothing is cached or the plain text has changed. For example, the
    // first call runs measure, while a second call with the same text returns the cached height
    // without calling it.
    if (!m_measuredHeight || text != m_measuredText) {
        m_measuredHeight = measure(text);
        m_measuredText = std::move(text);
    }
    return *m_measuredHeight;
}
