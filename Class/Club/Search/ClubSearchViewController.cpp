/*
 * Builds the club search screen and switches it between two states that share the space below the
 * search bar: the hot-name pad with the search button, and the result list with the cancel button.
 * Loading makes the bar opaque, sets the title, asks for the hot names and builds the views, but
 * the pad itself is built only when the hot names arrive. Focus on the field or the search button
 * shows the list. Cancel, or return on an empty field, brings the pad back.
 */
#include "Class/Club/Search/ClubSearchViewController.h"

#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

// The random source is kept for the pad, which is built later.
ClubSearchViewController::ClubSearchViewController(KeyWordRandom random)
    : m_random(std::move(random))
{
}

void ClubSearchViewController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());
    // The views sit below the bar, as on every screen the home screen opens.
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    buildNavigationBar();
    // The reply to this request uses nameView and clubTableView, which setBaseView builds on the
    // next line.
    searchname();
    setBaseView();
}

void ClubSearchViewController::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void ClubSearchViewController::setBaseView()
{
    const double width = view()->bounds().width();
    // The height the view takes below the opaque navigation bar: while it
    // loads the view still has the screen's height, and a result list of that
    // height ran 64 points past the bottom edge, where its last rows could
    // never be scrolled into sight.
    const double height = ClubKeyboardLayout::contentHeight();

    auto searchBar = ui::make<ui::View>(ui::Rect { 0, 0, width, 50 });
    searchBar->setBackgroundColor(ui::Color::white());
    view()->addSubview(searchBar);

    button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({ 260, 10, 40, 40 });
    button->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    button->setImage(media::Image::named("ic_menu_search"));
    button->setTitleColor(ui::Color::black());
    button->addTarget(this, &ClubSearchViewController::searchClub, ui::ControlEvents::TouchUpInside);
    searchBar->addSubview(button);

    // The cancel button has the same frame as the search button, and searchClub and cancelSearch
    // show only one of the two at a time.
    button1 = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button1->setFrame({ 260, 10, 40, 40 });
    button1->setHidden(true);
    button1->setTitle(kCancelTitle);
    button1->setTitleColor(ui::Color::lightGray());
    button1->addTarget(this, &ClubSearchViewController::cancelSearch, ui::ControlEvents::TouchUpInside);
    searchBar->addSubview(button1);

    searchText = ui::make<ui::TextField>(ui::Rect { 10, 10, width - 80, 40 });
    searchText->setPlaceholder(kPlaceholder);
    searchText->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    searchText->setBackgroundColor(ui::Color::clear());
    searchText->setDelegate(this);
    searchBar->addSubview(searchText);

    auto heading = ui::make<ui::Label>(ui::Rect { 10, 67, 100, 30 });
    heading->setText(kHeading);
    heading->setTextColor(ui::Color::black());
    heading->setFont(ui::Font::systemFont(15));
    heading->setTextAlignment(ui::TextAlignment::Left);
    view()->addSubview(heading);

    auto rule = ui::make<ui::ImageView>(ui::Rect { 0, 97, width, 10 });
    rule->setImage(media::Image::named("clubSearch"));
    view()->addSubview(rule);

    // The list starts at 50, just under the search bar, so while shown it covers the heading and
    // the rule.
    clubTableView = ui::make<ui::TableView>(ui::Rect { 0, 50, width, height - 50 });
    clubTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    clubTableView->setHidden(true);
    clubTableView->setDataSource(this);
    clubTableView->setDelegate(this);
    view()->addSubview(clubTableView);

    // The "no clubs" view starts at 120, below the heading (67 to 97) and the rule (97 to 107).
    nameView = ui::make<ui::View>(ui::Rect { 0, 120, width, height - 120 });
    nameView->setBackgroundColor(ui::Color::white());
    nameView->setHidden(true);
    auto noClubs = ui::make<ui::Label>(ui::Rect { 50, 50, 220, 30 });
    noClubs->setText(kNoClubs);
    noClubs->setTextColor(ui::Color::lightGray());
    noClubs->setFont(ui::Font::systemFont(13));
    noClubs->setBackgroundColor(ui::Color::clear());
    nameView->addSubview(noClubs);
    view()->addSubview(nameView);
}

void ClubSearchViewController::setButtonFrame()
{
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    // The pad starts at 107, under the rule, and takes the view's height at the time the hot names
    // arrive, less 113.
    popKeyWordsView = ui::make<ZWYPopKeyWordsView>(ui::Rect { 0, 107, width, height - 113 }, m_random);
    popKeyWordsView->setBackgroundPattern(media::Image::named("clubSearchBac"));
    popKeyWordsView->keyWordArray = nameArr;
    popKeyWordsView->delegate = this;
    view()->addSubview(popKeyWordsView);
    // This is called only after keyWordArray and the delegate are set and the pad is on the view.
    popKeyWordsView->changeSearchKeyWord();
}

void ClubSearchViewController::setPadHidden(bool hidden)
{
    // Before the hot names arrive there is no pad, so showing or hiding it does nothing.
    if (popKeyWordsView)
        popKeyWordsView->setHidden(hidden);
}

void ClubSearchViewController::searchClub()
{
    button->setHidden(true);
    button1->setHidden(false);
    setPadHidden(true);
    clubTableView->setHidden(false);
    // The field gives up the keyboard before the request is sent.
    searchText->resignFirstResponder();
    search();
}

void ClubSearchViewController::cancelSearch()
{
    button1->setHidden(true);
    button->setHidden(false);
    clubTableView->setHidden(true);
    setPadHidden(false);
}

void ClubSearchViewController::searchHotTaglibWithKeyWord(const std::string& keyWord)
{
    // A bubble only fills the field, and no search runs until the search button is tapped.
    searchText->setText(keyWord);
}

bool ClubSearchViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    // Starting to type shows the list, empty or holding the last results, and hides the pad. The
    // two buttons stay as they were.
    clubTableView->setHidden(false);
    setPadHidden(true);
    return true;
}

bool ClubSearchViewController::textFieldShouldReturn(ui::TextField& textField)
{
    textField.resignFirstResponder();
    // Return on an empty field brings the pad back. With text, the list stays and no search is
    // sent.
    if (textField.text().empty()) {
        clubTableView->setHidden(true);
        setPadHidden(false);
    }
    return true;
}

void ClubSearchViewController::myLabel(TouchAbleLabel&, int) {}

void ClubSearchViewController::flipsideViewControllerDidFinish(FlipsideViewController&) {}
