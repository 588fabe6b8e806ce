/*
 * The club search screen: a white bar with a search field and a search button that trades places
 * with a cancel button, a heading over a patterned rule, a hidden results table and a hidden panel
 * with the no-clubs text. setButtonFrame adds the keyword pad built with the stored random source
 * and nameArr; before it runs, setPadHidden does nothing. Starting a search or tapping the field
 * shows the table and hides the pad; cancelling, or returning with an empty field, does the
 * reverse. Picking a keyword fills the field but starts no search.
 */
#include "Class/Club/ClubSearchViewController.h"

#include "Class/Core/ColorHelper.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

// The random source is kept for the keyword pad, which setButtonFrame creates.
ClubSearchViewController::ClubSearchViewController(KeyWordRandom random)
    : m_random(std::move(random))
{
}

void ClubSearchViewController::screenDidLoad()
{
    view()->backgroundColor = ui::Color::white();
    // The views sit below the bar, as on every screen the home screen opens.
    if (auto navigation = navigationController())
        navigation->navigationBar().translucent = false;
    buildNavigationBar();
    searchname();
    setBaseView();
}

void ClubSearchViewController::buildNavigationBar()
{
    auto backButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton->setFrame({ 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"));
    backButton->addTarget(this, &ClubSearchViewController::back, ui::ControlEvents::TouchUpInside);

    auto titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    titleLabel->text = kTitle;
    titleLabel->textColor = ui::Color::white();
    titleLabel->font = ui::Font::systemFont(18);
    titleLabel->textAlignment = ui::TextAlignment::Left;
    // The back button and the title label share the bar's left side, in this order.
    navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(titleLabel) });
}

void ClubSearchViewController::setBaseView()
{
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();

    auto searchBar = ui::make<ui::View>(ui::Rect { 0, 0, width, 50 });
    searchBar->backgroundColor = ui::Color::white();
    view()->addSubview(searchBar);

    // button and button1 share one frame at x 260; searchClub and cancelSearch each show one and
    // hide the other, so they read as a single button that toggles.
    button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({ 260, 10, 40, 40 });
    button->backgroundColor = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
    button->setImage(media::Image::named("ic_menu_search"));
    button->setTitleColor(ui::Color::black());
    button->addTarget(this, &ClubSearchViewController::searchClub, ui::ControlEvents::TouchUpInside);
    searchBar->addSubview(button);

    button1 = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button1->setFrame({ 260, 10, 40, 40 });
    button1->hidden = true;
    button1->setTitle(kCancelTitle);
    button1->setTitleColor(ui::Color::lightGray());
    button1->addTarget(this, &ClubSearchViewController::cancelSearch, ui::ControlEvents::TouchUpInside);
    searchBar->addSubview(button1);

    // On a 320-point view the field ends at x 250, ten points short of the button.
    searchText = ui::make<ui::TextField>(ui::Rect { 10, 10, width - 80, 40 });
    searchText->placeholder = kPlaceholder;
    searchText->borderStyle = ui::TextBorderStyle::RoundedRect;
    searchText->backgroundColor = ui::Color::clear();
    searchText->delegate = this;
    searchBar->addSubview(searchText);

    auto heading = ui::make<ui::Label>(ui::Rect { 10, 67, 100, 30 });
    heading->text = kHeading;
    heading->textColor = ui::Color::black();
    heading->font = ui::Font::systemFont(15);
    heading->textAlignment = ui::TextAlignment::Left;
    view()->addSubview(heading);

    auto rule = ui::make<ui::ImageView>(ui::Rect { 0, 97, width, 10 });
    rule->image = media::Image::named("clubSearch");
    view()->addSubview(rule);

    // The table starts at y 50, right under the search bar, so when shown it covers the heading,
    // the rule and the pad.
    clubTableView = ui::make<ui::TableView>(ui::Rect { 0, 50, width, height - 50 });
    clubTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
    clubTableView->hidden = true;
    clubTableView->setDataSource(this);
    clubTableView->setDelegate(this);
    view()->addSubview(clubTableView);

    // The panel starts at y 120, below the rule, and holds only the no-clubs text.
    nameView = ui::make<ui::View>(ui::Rect { 0, 120, width, height - 120 });
    nameView->backgroundColor = ui::Color::white();
    nameView->hidden = true;
    auto noClubs = ui::make<ui::Label>(ui::Rect { 50, 50, 220, 30 });
    noClubs->text = kNoClubs;
    noClubs->textColor = ui::Color::lightGray();
    noClubs->font = ui::Font::systemFont(13);
    noClubs->backgroundColor = ui::Color::clear();
    nameView->addSubview(noClubs);
    view()->addSubview(nameView);
}

void ClubSearchViewController::setButtonFrame()
{
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    // The pad begins at y 107, just under the 10-point rule at y 97, and ends 6 points above the
    // view's bottom.
    popKeyWordsView = ui::make<ZWYPopKeyWordsView>(ui::Rect { 0, 107, width, height - 113 }, m_random);
    popKeyWordsView->backgroundPattern = media::Image::named("clubSearchBac");
    popKeyWordsView->keyWordArray = nameArr;
    popKeyWordsView->delegate = this;
    view()->addSubview(popKeyWordsView);
    // Called only once the keywords and the delegate are set.
    popKeyWordsView->changeSearchKeyWord();
}

void ClubSearchViewController::setPadHidden(bool hidden)
{
    // Null until setButtonFrame has run, and then nothing is hidden or shown.
    if (popKeyWordsView)
        popKeyWordsView->hidden = hidden;
}

void ClubSearchViewController::searchClub()
{
    button->hidden = true;
    button1->hidden = false;
    setPadHidden(true);
    clubTableView->hidden = false;
    // The keyboard is dismissed before search runs.
    searchText->resignFirstResponder();
    search();
}

void ClubSearchViewController::cancelSearch()
{
    button1->hidden = true;
    button->hidden = false;
    clubTableView->hidden = true;
    setPadHidden(false);
}

void ClubSearchViewController::searchHotTaglibWithKeyWord(const std::string& keyWord)
{
    // The table and pad stay as they are; the search waits for the search button.
    searchText->setText(keyWord);
}

bool ClubSearchViewController::textFieldShouldBeginEditing(ui::TextField&)
{
    clubTableView->hidden = false;
    setPadHidden(true);
    // Returning true lets editing begin, with the table already shown as soon as the field is
    // tapped.
    return true;
}

bool ClubSearchViewController::textFieldShouldReturn(ui::TextField& textField)
{
    textField.resignFirstResponder();
    // With text in the field the table stays shown after return.
    if (textField.text().empty()) {
        clubTableView->hidden = true;
        setPadHidden(false);
    }
    return true;
}

void ClubSearchViewController::myLabel(TouchAbleLabel&, int) {}

void ClubSearchViewController::flipsideViewControllerDidFinish(FlipsideViewController&) {}

void ClubSearchViewController::back()
{
    // Without a navigation controller, back does nothing.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
