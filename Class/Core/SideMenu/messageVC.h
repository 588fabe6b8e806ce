#pragma once
// The message list of the side menu: the messages of the last push's type,
// under two tabs that ask for the same page. A row opens its page.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Core/SideMenu/MessageItem.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class messageVC : public SuperViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SCREEN_CLASS(messageVC)

    std::vector<MessageItemPtr> listArr;
    std::shared_ptr<ui::Button> button1;
    std::shared_ptr<ui::Button> button2;
    std::shared_ptr<ui::TableView> messageTab;

    void personMessage();
    void allmessage();
    void getMessage();
    // The "msg_id" the page is asked for: the last payload's "msgType", or "3".
    static std::string messageType();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    void selectTab(bool personal);
    void messagesDidReply(const ApiReply& reply);
};
