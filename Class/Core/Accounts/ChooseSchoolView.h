#pragma once
// The school field of the registration pop-up and the profile form: a button
// with the edit-field background and a label with the chosen school's name
// (written by the owner). A tap asks the delegate to open the school search.

#include "Class/Core/Accounts/ChooseSchoolViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class ChooseSchoolView : public ui::View {
public:
    explicit ChooseSchoolView(const ui::Rect& frame = {});
    std::string className() const override { return "ChooseSchoolView"; }

    ui::WeakRef<ChooseSchoolViewDelegate> delegate;

    std::shared_ptr<ui::Button> chooseBtn() const { return m_chooseBtn; }
    std::shared_ptr<ui::Label> chooseLabel() const { return m_chooseLabel; }

    // The button's action.
    void chooseSchool();

private:
    std::shared_ptr<ui::Button> m_chooseBtn;
    std::shared_ptr<ui::Label> m_chooseLabel;
};
