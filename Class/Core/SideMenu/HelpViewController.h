/*
 * Declares the help screen, which is also the delegate of its own collapsible list. _datas holds
 * the questions in list order and is the only source for the section count, titles and contents.
 * The list is held weakly through m_list; the view tree built in loadView owns it.
 * getHelpProblemsList uses progressHUD, which screenDidLoad creates before calling it.
 */
#pragma once
// Questions and answers from the server in a collapsible list. Nothing in
// the app opens this page; the driver's "open HelpViewController" does.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Core/SideMenu/HelpProblem.h"

#include "Platform/UI/Lists/CollapsibleSectionList.h"
#include "Platform/UI/Controls/ProgressHUD.h"

#include <memory>
#include <vector>

struct ApiReply;

class HelpViewController : public SuperViewController, public ui::CollapsibleSectionListDelegate {
public:
    HelpViewController();
    SCREEN_CLASS(HelpViewController)

    std::vector<HelpProblemPtr> _datas;
    std::shared_ptr<ui::CollapsibleSectionList> sectionList() const { return m_list.lock(); }
    ui::ProgressHUDPtr progressHUD;

    void getHelpProblemsList();

    int numberOfSections(ui::CollapsibleSectionList& list) override;
    std::string titleForSection(ui::CollapsibleSectionList& list, int section) override;
    ui::ViewPtr contentViewForSection(ui::CollapsibleSectionList& list, int section) override;
    ui::Color titleBarColor(ui::CollapsibleSectionList& list) override;
    ui::Color titleTextColor(ui::CollapsibleSectionList& list) override;

    void loadView() override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    void helpDidReply(const ApiReply& reply);
    std::weak_ptr<ui::CollapsibleSectionList> m_list;
};
