// Opening the course editor: on an empty cell to add a course there, on a block to change its course.

#include "Class/Curriculum/CurriculumViewController.h"

#include "Class/Curriculum/SettingCurriculumController.h"

#include "Platform/UI/Controllers/NavigationController.h"

void CurriculumViewController::selectContentViewAction(ui::Button& cell)
{
    auto editor = std::make_shared<SettingCurriculumController>();
    editor->tag = cell.tag();
    editor->nowWeek = nowWeek;
    editor->theDelegate = this;
    editor->status = SettingCurriculumController::Add;
    openEditor(editor);
}

void CurriculumViewController::selectBlockAction(std::int64_t cId)
{
    auto editor = std::make_shared<SettingCurriculumController>();
    editor->nowWeek = nowWeek;
    editor->theDelegate = this;
    editor->status = SettingCurriculumController::Modify;
    editor->cId = cId;
    openEditor(editor);
}

void CurriculumViewController::openEditor(std::shared_ptr<ui::ViewController> editor)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(editor), true);
}
