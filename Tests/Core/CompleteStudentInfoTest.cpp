/*
 * Drives the student-profile form through the pop-up harness against the reference server. It
 * covers which fields open for editing and which lists they fetch, how picks are stored in
 * defaults, how the save request is built and signed, and how the form reacts to each answer. Each
 * test pushes a fresh form onto the harness's navigation controller and acts through taps and
 * responder changes. It then waits on recorded requests or visible alerts with until(). The form
 * reads its starting values from defaults, which signIn() seeds.
 */
#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Accounts/CompleteStudentInfoController.h"
#include "Class/Core/Accounts/SearchViewController.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "RefServer/Actions/StudentData.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using coretest::PopupHarness;
using foundation::Json;

class ProfileFormTest : public PopupHarness {
protected:
    // Pushes without animation, so the form is on top at once.
    std::shared_ptr<CompleteStudentInfoController> openForm()
    {
        auto form = std::make_shared<CompleteStudentInfoController>();
        navigation->pushViewController(form, false);
        return form;
    }

    // Begins editing a list field and waits for its list.
    void openList(CompleteStudentInfoController& form, KXTextField& field, const std::string& path)
    {
        // Counting first makes a second opening of the same list wait for its own request, not
        // pass on an earlier one. The picker must also have rows, so the answer has reached the
        // form.
        const size_t before = server().requestsTo(action(path)).size();
        ASSERT_TRUE(field.becomeFirstResponder());
        ASSERT_TRUE(until([&] { return server().requestsTo(action(path)).size() > before && form.numberOfRowsInComponent(*form.picker, 0) > 0; }));
    }

    // The confirm tap writes the chosen row into whichever field is editing.
    void pick(CompleteStudentInfoController& form, KXTextField& field, const std::string& path, int row)
    {
        openList(form, field, path);
        ASSERT_TRUE(pickRow(*form.picker, row));
        ASSERT_TRUE(tap("确定"));
    }

    // Returns the newest save request once its answer has shown an alert. EXPECT is used because
    // gtest's ASSERT cannot appear in a function that returns a value.
    refserver::RecordedRequest save()
    {
        const size_t before = server().requestsTo(action("Student/regStudent4")).size();
        EXPECT_TRUE(tap("提交"));
        EXPECT_TRUE(until([&] { return server().requestsTo(action("Student/regStudent4")).size() > before && ui::AlertView::visible(); }));
        return server().requestsTo(action("Student/regStudent4")).back();
    }

    // The student id is stored as text and the school id as a number, the two forms the form must
    // read.
    void signIn()
    {
        defaults().setObject("1024", "id");
        defaults().setObject(1, "school_id");
        defaults().setObject("维尔莫拉示范大学", "school_name");
    }
};

// Without a college, the specialty and classes fields refuse to edit and send nothing. The grade
// and name fields always edit, and the grade field fetches its list. With a college, the specialty
// field fetches its list, while classes edits with no request. The college field always fetches
// its own list.
TEST_F(ProfileFormTest, TheCollegeGuardsTheSpecialtyAndClassFieldsAndListFieldsAskForTheirLists)
{
    signIn();
    const struct {
        bool collegeSet;
        const char* field;
        bool edits;
        const char* request; // "" for none
    } cases[] = {
        { false, "specialty", false, "" },    { false, "classes", false, "" },
        { false, "nianji", true, "PersonalCenter/getGradePage" }, { false, "nameText", true, "" },
        { true, "specialty", true, "School/getSpecialtyList" }, { true, "classes", true, "" },
        { true, "nianji", true, "PersonalCenter/getGradePage" }, { true, "nameText", true, "" },
        { false, "college", true, "School/getCollegeList" },
    };
    for (const auto& c : cases) {
        auto form = openForm();
        form->college->setText(c.collegeSet ? "信息学院" : "");
        const std::map<std::string, KXTextField*> fields { { "specialty", form->specialty.get() },
                                                           { "classes", form->classes.get() },
                                                           { "nianji", form->nianji.get() },
                                                           { "nameText", form->nameText.get() },
                                                           { "college", form->college.get() } };
        // Clearing here lets the zero-count check below see only what this field set off.
        server().clearRequests();
        EXPECT_EQ(form->textFieldShouldBeginEditing(*fields.at(c.field)), c.edits) << c.field << c.collegeSet;
        if (*c.request) {
            ASSERT_TRUE(waitForRequest(action(c.request))) << c.field;
            // The form keeps the field that asked for the list, and a later confirm writes there.
            EXPECT_EQ(form->editText, fields.at(c.field));
        } else {
            testsupport::settle();
            EXPECT_EQ(server().requestCount(), 0u) << c.field << c.collegeSet;
        }
        // Pops so each case starts from a new form.
        navigation->popViewController(false);
    }
}

// The college list is asked for with the stored school id, and status 200 shows the server
// accepted the sign. Row 1 names 经济管理学院, whose id 13 then goes with the specialty request.
TEST_F(ProfileFormTest, ListRequestsSignWhatTheySend)
{
    defaults().setObject("1", "school_id");
    auto form = openForm();
    openList(*form, *form->college, "School/getCollegeList");
    EXPECT_EQ(server().lastRequestTo(action("School/getCollegeList"))->field("school_id"), "1");
    EXPECT_EQ(server().lastRequestTo(action("School/getCollegeList"))->status, 200) << "the sign was accepted";
    ASSERT_TRUE(pickRow(*form->picker, 1));
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(form->college->text(), "经济管理学院");
    openList(*form, *form->specialty, "School/getSpecialtyList");
    const auto specialties = server().lastRequestTo(action("School/getSpecialtyList"));
    EXPECT_EQ(specialties->field("college_id"), "13");
    EXPECT_EQ(specialties->status, 200);
}

TEST_F(ProfileFormTest, DoneActsOnTheFieldThatIsEditing)
{
    signIn();
    defaults().setObject("1996-05-04T00:00", "birthDate");
    auto form = openForm();
    // The stored value 1996-05-04T00:00 is cut to its first ten characters.
    EXPECT_EQ(form->birthDate->text(), "1996-05-04") << "the first ten characters";

    // A college pick leaves the date alone.
    pick(*form, *form->college, "School/getCollegeList", 0);
    EXPECT_EQ(form->college->text(), "信息学院");
    EXPECT_EQ(form->collegeId(), 12);
    EXPECT_EQ(defaults().stringForKey("college_id"), "12");
    EXPECT_EQ(defaults().stringForKey("college_name"), "信息学院");
    EXPECT_EQ(form->birthDate->text(), "1996-05-04");

    // A date while the picker still names the college: the college stays.
    ASSERT_TRUE(form->birthDate->becomeFirstResponder());
    // The date is set on the picker itself: turning three wheels months away takes dozens of taps.
    form->datePicker->setDate(coretest::kNow);
    ASSERT_TRUE(tap("确定"));
    // The picker's date is written as year-month-day, both in the field and in defaults.
    EXPECT_EQ(form->birthDate->text(), "2015-07-07");
    EXPECT_EQ(defaults().stringForKey("birthDate"), "2015-07-07");
    EXPECT_EQ(form->college->text(), "信息学院");

    // An empty list takes nothing.
    server().script(action("PersonalCenter/getGradePage"), refserver::ScriptedAnswer::json(Json::array()));
    ASSERT_TRUE(form->nianji->becomeFirstResponder());
    ASSERT_TRUE(waitForRequest(action("PersonalCenter/getGradePage")));
    // Settling lets the empty answer reach the picker before the confirm tap.
    testsupport::settle();
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(form->nianji->text(), "");
    EXPECT_EQ(form->gradeId(), 0);
}

// Each case gives the college and school list entries the same id form. A number or a text is
// stored as given and read as 12. A null or missing id is stored as empty text, read as 0 and sent
// as "0".
TEST_F(ProfileFormTest, IdsAreStoredAsTheListsGiveThem)
{
    const struct {
        const char* what;
        std::optional<Json> id; // unset: the entry has no "id"
        Json stored;
        int number;
        const char* sent;
    } cases[] = {
        { "a number", Json(12), Json(12), 12, "12" },
        { "a text", Json("12"), Json("12"), 12, "12" },
        { "null", Json(nullptr), Json(""), 0, "0" },
        { "missing", std::nullopt, Json(""), 0, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        Json college = { { "name", "信息学院" } };
        Json school = { { "name", "示范测试学院" } };
        if (c.id) {
            college["id"] = *c.id;
            school["id"] = *c.id;
        }
        server().script(action("School/getCollegeList"), refserver::ScriptedAnswer::json(Json::array({ college })));
        server().script(action("School/getHotSchools"), refserver::ScriptedAnswer::json(Json::array({ school })));
        auto form = openForm();
        pick(*form, *form->college, "School/getCollegeList", 0);
        EXPECT_EQ(form->college->text(), "信息学院");
        EXPECT_EQ(defaults().objectForKey("college_id"), c.stored);
        EXPECT_EQ(form->collegeId(), c.number);
        EXPECT_EQ(save().field("college_id"), c.sent);
        ui::AlertView::removeAll();

        // The choose button pushes a search controller among the navigation's children, and the
        // loop keeps the last match.
        ASSERT_TRUE(tapView(*form->chooseSchoolView->chooseBtn()));
        std::shared_ptr<SearchViewController> search;
        for (const auto& child : navigation->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<SearchViewController>(child))
                search = found;
        ASSERT_TRUE(search);
        // Waits for the single scripted school and for the progress HUD to go, so the row can be
        // tapped.
        ASSERT_TRUE(until([&] { return search->schoolArray.size() == 1 && !ui::ProgressHUD::HUDForView(*search->view()); }));
        ASSERT_TRUE(tap("示范测试学院"));
        EXPECT_EQ(form->chooseSchoolView->chooseLabel()->text(), "示范测试学院");
        EXPECT_EQ(defaults().objectForKey("school_id"), c.stored);
        // schoolId is the text 12 whether the id came as a number or a text, and empty when there
        // was none.
        EXPECT_EQ(form->schoolId, c.number ? "12" : "");
        // Pops back to the root so the next case opens a fresh form.
        navigation->popToRootViewController(false);
    }
}

TEST_F(ProfileFormTest, TheSchoolSearchFitsItsCancelButtonInTheFormsShorterPopup)
{
    signIn();
    auto form = openForm();
    ASSERT_TRUE(tapView(*form->chooseSchoolView->chooseBtn()));
    auto search = childOfNavigation<SearchViewController>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(until([&] { return !search->schoolArray.empty() && !ui::ProgressHUD::HUDForView(*search->view()); }));
    // The button's frame ends at 330 + 40 = 370, inside the 380-high view.
    EXPECT_EQ(search->view()->bounds(), (ui::Rect { 0, 0, 260, 380 }));
    EXPECT_EQ(search->cancelButton()->frame(), (ui::Rect { 10, 330, 240, 40 }));
    // A finger on the button's lowest row closes the pop-up: nothing of the button lies outside it.
    const double lowestRow = search->cancelButton()->bounds().size.height - 0.5;
    ASSERT_TRUE(tapView(*search->cancelButton(), { 120, lowestRow }));
    EXPECT_TRUE(search->isClosed());
    EXPECT_FALSE(childOfNavigation<SearchViewController>());
    // Closing without a choice keeps the school name the defaults gave.
    EXPECT_EQ(form->chooseSchoolView->chooseLabel()->text(), "维尔莫拉示范大学");
}

// With no grade picked, the form sends 1, which is id 0 plus one. Row 3 gives id 3 and sends 4. A
// reopened form reads the stored grade name and again sends 4.
TEST_F(ProfileFormTest, TheGradeIsSentAsItsIdPlusOneAlsoAfterReopening)
{
    signIn();
    auto untouched = openForm();
    EXPECT_EQ(save().field("grade_id"), "1") << "no grade chosen";
    ui::AlertView::removeAll();

    auto form = openForm();
    pick(*form, *form->nianji, "PersonalCenter/getGradePage", 3);
    EXPECT_EQ(form->gradeId(), 3);
    EXPECT_EQ(defaults().stringForKey("grade"), "2015级");
    EXPECT_EQ(save().field("grade_id"), "4");
    ui::AlertView::removeAll();
    navigation->popToRootViewController(false);

    auto reopened = openForm();
    EXPECT_EQ(reopened->nianji->text(), "2015级");
    EXPECT_EQ(save().field("grade_id"), "4");
}

TEST_F(ProfileFormTest, ASchoolChoiceEmptiesCollegeAndSpecialtyAndIsStoredAtOnce)
{
    signIn();
    defaults().setObject("经济管理学院", "college_name");
    defaults().setObject("13", "college_id");
    defaults().setObject("41", "specialty_id");
    auto form = openForm();
    EXPECT_EQ(form->collegeId(), 13);
    // The selected-school notice carries an id and a name. The form clears college and specialty
    // and stores the school id at once. The save then sends 0 for college and specialty, although
    // defaults held 13 and 41 before.
    foundation::NotificationCenter::defaultCenter().postNotification(kSelectedSchoolNotice, nullptr,
                                                                     Json { { "id", "2" }, { "name", "Velmora Demo University" } });
    EXPECT_EQ(form->college->text(), "");
    EXPECT_EQ(form->specialty->text(), "");
    EXPECT_EQ(form->college->placeholder(), "学院");
    EXPECT_EQ(form->schoolId, "2");
    EXPECT_EQ(defaults().stringForKey("school_id"), "2");
    EXPECT_EQ(form->chooseSchoolView->chooseLabel()->text(), "Velmora Demo University");
    const auto sent = save();
    EXPECT_EQ(sent.field("college_id"), "0");
    EXPECT_EQ(sent.field("specialty_id"), "0");
    EXPECT_EQ(sent.field("school_id"), "2");
}

// The fields go out in one order, while the sign covers another: student id, sex, name, college,
// school, specialty and grade, with the timestamp. The picks give college 12 from row 0, specialty
// 32 from row 1, and grade 3 from row 2, which is its id plus one.
TEST_F(ProfileFormTest, TheSaveSendsItsFieldsInOrderAndSignsThemInAnother)
{
    signIn();
    defaults().setObject("1", "sex");
    auto form = openForm();
    form->nameText->setText("王五");
    form->birthDate->setText("1997-01-02");
    form->email->setText("w5@example.edu");
    form->classes->setText("软件2班");
    pick(*form, *form->college, "School/getCollegeList", 0);
    pick(*form, *form->specialty, "School/getSpecialtyList", 1);
    pick(*form, *form->nianji, "PersonalCenter/getGradePage", 2);
    const auto sent = save();
    EXPECT_EQ(sent.status, 200) << "the server checked the sign over its own order";
    std::vector<std::string> names;
    for (const auto& [name, value] : sent.fields)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string> { "student_id", "sex", "name", "birthday", "email", "college_id",
                                                  "specialty_id", "school_id", "grade_id", "clazz_name1", "timestamp", "sign" }));
    const refserver::Fields expected { { "student_id", "1024" }, { "sex", "1" }, { "name", "王五" },
                                       { "birthday", "1997-01-02" }, { "email", "w5@example.edu" },
                                       { "college_id", "12" }, { "specialty_id", "32" }, { "school_id", "1" },
                                       { "grade_id", "3" }, { "clazz_name1", "软件2班" } };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(sent.field(name), value) << name;
    EXPECT_EQ(sent.field("sign"), ApiRequest::sign({ "1024", "1", "王五", "12", "1", "32", "3" }, sent.field("timestamp")));
}

// With nothing in defaults, the student id and sex go as empty text, while the school id, read as
// a number, goes as 0.
TEST_F(ProfileFormTest, MissingProfileValuesGoAsEmptyTextAndTheSchoolAsZero)
{
    auto form = openForm();
    const auto sent = save();
    EXPECT_EQ(sent.field("student_id"), "");
    EXPECT_EQ(sent.field("sex"), "");
    EXPECT_EQ(sent.field("school_id"), "0");
}

// Only a JSON object whose error is 0 counts as saved. It shows the success alert, posts
// kMyNotificationCenter once, stores the specialty name, and closes the form when its alert is
// dismissed. An error of 1 or a JSON list shows the failure alert, and an empty answer shows the
// server-timeout alert.
TEST_F(ProfileFormTest, OnlyAnObjectWithErrorZeroSaves)
{
    const struct {
        const char* name;
        refserver::ScriptedAnswer answer;
        const char* alert;
        bool saved;
    } cases[] = {
        { "saved", refserver::ScriptedAnswer::json({ { "error", 0 } }), "完善个人信息|完善个人信息成功|确定", true },
        { "refused", refserver::ScriptedAnswer::json({ { "error", 1 } }), "提示|完善个人信息失败|确定", false },
        { "a list", refserver::ScriptedAnswer::json(Json::array({ 1 })), "提示|完善个人信息失败|确定", false },
        { "empty", refserver::ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert, false },
    };
    for (const auto& c : cases) {
        signIn();
        // Removing the name first makes a stored value prove that this save wrote it.
        defaults().removeObjectForKey("specialty_name");
        auto form = openForm();
        form->specialty->setText("会计学");
        std::vector<std::string> posts;
        auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
            kMyNotificationCenter, nullptr, [&](const foundation::Notification&) {
                posts.push_back(visibleAlert());
            });
        server().script(action("Student/regStudent4"), c.answer);
        save();
        EXPECT_EQ(visibleAlert(), c.alert) << c.name;
        EXPECT_EQ(posts.size(), c.saved ? 1u : 0u) << c.name;
        EXPECT_EQ(defaults().stringForKey("specialty_name"), c.saved ? "会计学" : "") << c.name;
        ui::AlertView::visible()->clickButtonAtIndex(0);
        // Advancing by the transition time lets a close finish before the top controller is
        // checked.
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_EQ(navigation->topViewController() == form, !c.saved) << c.name << ": the success alert closes the form";
        navigation->popToRootViewController(false);
        ui::AlertView::removeAll();
    }
}

// The held answer keeps the first save waiting at the server. Settling beside it shows no alert
// yet, and after release exactly one save request was recorded.
TEST_F(ProfileFormTest, ASecondTapWhileSavingSendsNothing)
{
    signIn();
    auto form = openForm();
    const auto saved = server().scriptHeld(action("Student/regStudent4"), refserver::ScriptedAnswer::json({ { "error", 0 } }));
    ASSERT_TRUE(tap("提交"));
    ASSERT_TRUE(tap("提交"));
    // Both taps came while the first save waited at the server.
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_EQ(visibleAlert(), "");
    server().releaseAnswers(saved);
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(server().requestsTo(action("Student/regStudent4")).size(), 1u);
}

// An empty specialty list shows an alert with only a confirm button, and dismissing it pops the
// form back to the root. In the second part, a delayed empty answer arrives after the form was
// popped and another controller pushed; no alert appears and nothing is popped.
TEST_F(ProfileFormTest, AnEmptySpecialtyListClosesTheFormButNotAfterItLeft)
{
    signIn();
    auto form = openForm();
    form->college->setText("信息学院");
    server().script(action("School/getSpecialtyList"), refserver::ScriptedAnswer::json(Json::array()));
    ASSERT_TRUE(form->specialty->becomeFirstResponder());
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(visibleAlert(), "||确定");
    ui::AlertView::visible()->clickButtonAtIndex(0);
        advance(ui::ViewController::kTransitionDuration);
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->topViewController(), root);

    std::weak_ptr<CompleteStudentInfoController> weak;
    {
        auto late = openForm();
        weak = late;
        late->college->setText("信息学院");
        // The delay makes the pop come before the answer.
        server().script(action("School/getSpecialtyList"), refserver::ScriptedAnswer::json(Json::array()).after(0.3));
        late->textFieldShouldBeginEditing(*late->specialty);
        navigation->popViewController(false);
    }
    auto other = std::make_shared<ui::ViewController>();
    navigation->pushViewController(other, false);
    // A request with a non-zero status has had its answer sent.
    ASSERT_TRUE(until([this] { return !server().requestsTo(action("School/getSpecialtyList")).empty()
                                      && server().requestsTo(action("School/getSpecialtyList")).back().status != 0; }));
    testsupport::settle();
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_EQ(navigation->topViewController(), other) << "a reply after the form left closes nothing";
}

// The change-phone notice writes the name, the sex, the college name and id, and the specialty and
// grade ids from the form, yet leaves the shown e-mail unwritten. Tapping button2 sets sex 1.
// Defaults are reset after the edits, so each write the notice makes can be seen.
TEST_F(ProfileFormTest, ChangePhoneWritesThePickerFieldsTheNameAndTheSexOnly)
{
    signIn();
    defaults().setObject("x@example.edu", "email");
    auto form = openForm();
    form->nameText->setText("赵六");
    form->email->setText("changed@example.edu");
    ASSERT_TRUE(tapView(*form->button2));
    pick(*form, *form->college, "School/getCollegeList", 2);
    defaults().setObject("x@example.edu", "email");
    defaults().removeObjectForKey("name");
    foundation::NotificationCenter::defaultCenter().postNotification(kChangePhone);
    EXPECT_EQ(defaults().stringForKey("name"), "赵六");
    EXPECT_EQ(defaults().stringForKey("sex"), "1");
    EXPECT_EQ(defaults().stringForKey("college_name"), "外国语学院");
    EXPECT_EQ(defaults().stringForKey("college_id"), "14");
    EXPECT_EQ(defaults().stringForKey("specialty_id"), "0");
    EXPECT_EQ(defaults().stringForKey("grade_id"), "0");
    EXPECT_EQ(defaults().stringForKey("email"), "x@example.edu") << "the e-mail is not written";
}

// A stored sex of "1" selects button2 with the selected radio image. Ending the name edit writes
// the name while the stored sex stays.
TEST_F(ProfileFormTest, AStoredSexOfOneSelectsFemaleAndEditingTheNameKeepsIt)
{
    defaults().setObject("1", "sex");
    auto form = openForm();
    EXPECT_EQ(form->sex1, 1);
    EXPECT_EQ(form->button2->imageForState(ui::ControlState::Normal)->name(), "RadioButton-Selected");
    ASSERT_TRUE(form->nameText->becomeFirstResponder());
    form->nameText->setText("钱七");
    form->nameText->resignFirstResponder();
    EXPECT_EQ(defaults().stringForKey("sex"), "1");
    EXPECT_EQ(defaults().stringForKey("name"), "钱七");
}

} // namespace
