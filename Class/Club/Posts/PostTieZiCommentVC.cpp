/*
 * Builds the new-post composer: title and content text views sized from ClubKeyboardLayout's
 * content height, a send button in the navigation bar wired to releaseClub, and a composer toolbar
 * whose two buttons open the emoticon panel and the photo panel. A keyboard-show notification
 * resizes the content field by the height change that m_keyboard reports and moves the toolbar
 * onto the keyboard. The hide notification changes nothing. Starting to edit either field hides
 * the panels, and a right swipe on the toolbar ends editing and hides both the panels and the
 * toolbar.
 */
#include "Class/Club/Posts/PostTieZiCommentVC.h"

#include "Class/Club/ReplyPanels/ClubComposerToolbar.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

constexpr double kToolbarHeight = 44;
constexpr double kEmoticonPanelHeight = 216;

} // namespace

// The emoticon panel is placed 280 points up from the bottom and is kEmoticonPanelHeight tall;
// every other panel option keeps its default.
PostTieZiCommentVC::PostTieZiCommentVC()
    : m_pictures(*this)
    , m_panels(*this, &PostTieZiCommentVC::choicePic, { .emoticonTopFromBottom = 280, .emoticonHeight = kEmoticonPanelHeight })
{
}

void PostTieZiCommentVC::viewDidLoad()
{
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    view()->setBackgroundColor(ui::Color::white());
    buildNavigationBar();
    buildFields();
    buildToolbar();

    m_keyboardObservers = ClubKeyboardLayout::observe(*this, &PostTieZiCommentVC::keyboardWillShown,
                                                      &PostTieZiCommentVC::keyboardWillHide);
}

void PostTieZiCommentVC::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, titleName, &ScreenBack::back);

    // The send button is kept in a member so tests can reach it; a tap goes to releaseClub.
    m_sendButton = navbar::barButton("fabu_h");
    m_sendButton->addTarget(this, &PostTieZiCommentVC::releaseClub, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(m_sendButton));
}

void PostTieZiCommentVC::buildFields()
{
    const double w = view()->bounds().width();
    const double h = ClubKeyboardLayout::contentHeight();
    m_titleField = ui::make<ui::TextView>(ui::Rect { 0, 0, w, 40 });
    m_titleField->setPlaceholder(kTitlePlaceholder);
    m_titleField->setFont(ui::Font::systemFont(15));
    // Both fields report to this controller, which lets textViewDidBeginEditing hide any open
    // panel.
    m_titleField->setDelegate(this);
    view()->addSubview(m_titleField);

    // The content starts one point below the 40-point title. For example, with a content height of
    // 603 it is 562 points tall.
    m_contentField = ui::make<ui::TextView>(ui::Rect { 0, 41, w, h - 41 });
    m_contentField->setPlaceholder(kContentPlaceholder);
    m_contentField->setFont(ui::Font::systemFont(14));
    m_contentField->setDelegate(this);
    view()->addSubview(m_contentField);
}

void PostTieZiCommentVC::buildToolbar()
{
    const double w = view()->bounds().width();
    const double h = ClubKeyboardLayout::contentHeight();
    // The toolbar sits 46 points above the content bottom and is 44 tall. For example, with h 603
    // it spans y 557 to 601.
    auto toolbar = ClubComposerToolbar::build({ 0, h - 46, w, kToolbarHeight }, *this, &PostTieZiCommentVC::smileButtonOperation,
                                              &PostTieZiCommentVC::smileButtonOperation1);
    m_toolbar = toolbar.bar;
    m_smileButton = toolbar.smileButton;
    m_moreButton = toolbar.moreButton;

    // A right swipe on the toolbar calls goBackToView.
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(this, &PostTieZiCommentVC::goBackToView);
    swipe->setDirection(ui::SwipeDirectionRight);
    m_toolbar->addGestureRecognizer(swipe);
    view()->addSubview(m_toolbar);
}

void PostTieZiCommentVC::endEditing()
{
    m_titleField->resignFirstResponder();
    m_contentField->resignFirstResponder();
}

void PostTieZiCommentVC::smileButtonOperation()
{
    endEditing();
    m_panels.showEmoticons(*view());
    m_toolbar->setHidden(false);
    // Places the bar above the emoticon panel. For example, with a content height of 603 its top
    // is at y 343.
    m_toolbar->setFrame({ 0, ClubKeyboardLayout::contentHeight() - 260, view()->bounds().width(), kToolbarHeight });
}

void PostTieZiCommentVC::smileButtonOperation1()
{
    endEditing();
    m_panels.showPhotos(*view());
    m_toolbar->setHidden(false);
    // Places the bar above the photo panel, 30 points lower than for emoticons. For example, its
    // top is at y 373 when the content height is 603.
    m_toolbar->setFrame({ 0, ClubKeyboardLayout::contentHeight() - 230, view()->bounds().width(), kToolbarHeight });
}

void PostTieZiCommentVC::choicePic()
{
    m_pictures.choicePic();
}

void PostTieZiCommentVC::goBackToView()
{
    // The toolbar stays hidden: nothing on this screen shows it again.
    endEditing();
    m_panels.hide();
    m_toolbar->setHidden(true);
}

void PostTieZiCommentVC::selectedFacialView(const std::string& faceName)
{
    m_contentField->setText(ExpressionView::appendingEmoticon(m_contentField->text(), faceName));
}

void PostTieZiCommentVC::textViewDidBeginEditing(ui::TextView&)
{
    // Focusing a field closes the panels, so the keyboard and a panel never stay open together
    // through this path.
    m_panels.hide();
}

void PostTieZiCommentVC::keyboardWillShown(const foundation::Notification& notification)
{
    const auto frames = ClubKeyboardLayout::framesOf(notification);
    if (!frames)
        return;
    // The change is computed before the animation, and the block only applies it. The content
    // height grows by the change, so a negative value shrinks the field.
    const double change = m_keyboard.heightChange(*frames);
    ui::View::animate(ClubKeyboardLayout::kAnimationDuration, [&] {
        const auto content = m_contentField->frame();
        m_contentField->setFrame({ content.x(), content.y(), content.width(), content.height() + change });
        m_toolbar->setFrame(ClubKeyboardLayout::barFrame(*frames));
    });
}

// Does nothing: when the keyboard hides, the content field keeps its adjusted height and the
// toolbar keeps its frame.
void PostTieZiCommentVC::keyboardWillHide(const foundation::Notification&)
{
}
