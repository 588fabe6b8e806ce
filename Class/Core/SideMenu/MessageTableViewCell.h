#pragma once
// A row of the message list: icon, title and content, built by the layout
// "MessageTableViewCell" and reused under the empty identifier.

#include "Class/Core/SideMenu/MessageItem.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>

class MessageTableViewCell : public ui::TableViewCell {
public:
    MessageTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
    std::string className() const override { return "MessageTableViewCell"; }

    static std::shared_ptr<MessageTableViewCell> setMessageCellWithTableView(ui::TableView& tableView);
    // Title, content and the icon loaded from "icon_url".
    void fillWithMessage(const MessageItem& message);

    std::shared_ptr<ui::ImageView> titleImageV;
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> contentLabel;

    static constexpr const char* kReuseIdentifier = "";
    static constexpr const char* kLayoutName = "MessageTableViewCell";
    static constexpr double kHeight = 60;

private:
    static void registerLayout();
};
