#pragma once
// The reply bar of the club page and the post detail: over the picture
// "header", the emoticon and photo-panel buttons, the reply field and "发送".
// It is hidden and has no frame until the keyboard places it.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Controllers/Toolbar.h"

#include <memory>

class ClubReplyBar : public ui::Toolbar {
public:
    ClubReplyBar();
    std::string className() const override { return "ClubReplyBar"; }

    static constexpr const char* kPlaceholder = "输入评论内容";
    static constexpr const char* kSendTitle = "发送";
    static constexpr double kHeight = 44;

    ui::ButtonPtr smileButton;
    ui::ButtonPtr moreButton;
    std::shared_ptr<ui::TextField> replyField;
    ui::ButtonPtr sendButton;
};
