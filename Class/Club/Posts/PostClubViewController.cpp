/*
 * Builds the older post composer: a title text view, a content text view, and a composer toolbar
 * whose two buttons open the emoticon panel and the photo panel through ClubReplyPanels. The
 * toolbar is built with an empty frame, and only the keyboard-show handler moves it onto the
 * keyboard; a keyboard hide hides it and ends editing. A picked emoticon is appended to the
 * content, and the photo panel's action goes to the picture uploader.
 */
#include "Class/Club/Posts/PostClubViewController.h"

#include "Class/Club/ReplyPanels/ClubComposerToolbar.h"
#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

// Taken off the screen height for the navigation area. For example, on a 667-point-tall screen h
// is 603, and the content view starts at y 40 with a height of 603 - 144 = 459.
constexpr double kNavigationHeight = 64;

} // namespace

// The panels call back choicePic for their photo action; the empty braces take the panels' default
// options.
PostClubViewController::PostClubViewController()
    : m_pictures(*this)
    , m_panels(*this, &PostClubViewController::choicePic, {})
{
    // The same picker texts as the post detail.
    m_pictures.setPickerTexts(ClubTieziViewController::kPickerTexts);
}

void PostClubViewController::screenDidLoad()
{
    // navigationController may be null when the screen is outside a navigation stack, hence the
    // check.
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    view()->setBackgroundColor(ui::Color::white());
    buildNavigationBar();

    const double w = view()->bounds().width();
    const double h = ui::Screen::main().size.height - kNavigationHeight;
    m_titleField = ui::make<ui::TextView>(ui::Rect { 0, 0, w, 40 });
    m_titleField->setPlaceholder(kTitlePlaceholder);
    view()->addSubview(m_titleField);
    m_contentField = ui::make<ui::TextView>(ui::Rect { 0, 40, w, h - 144 });
    m_contentField->setPlaceholder(kContentPlaceholder);
    m_contentField->setTextAlignment(ui::TextAlignment::Left);
    m_contentField->setBackgroundColor(ui::Color::white());
    view()->addSubview(m_contentField);
    buildToolbar();

    // The returned observers are kept in a member so the two keyboard handlers stay bound to this
    // screen.
    m_keyboardObservers = ClubKeyboardLayout::observe(*this, &PostClubViewController::keyboardWillShown2,
                                                      &PostClubViewController::keyboardWillHide2);
    // The title ends up with the keyboard.
    m_contentField->becomeFirstResponder();
    m_titleField->becomeFirstResponder();
}

void PostClubViewController::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void PostClubViewController::buildToolbar()
{
    // Placed by the keyboard only.
    m_toolbar = ClubComposerToolbar::build({}, *this, &PostClubViewController::smileButtonOperation,
                                           &PostClubViewController::smileButtonOperation1)
                    .bar;
    view()->addSubview(m_toolbar);
}

void PostClubViewController::endEditing()
{
    m_titleField->resignFirstResponder();
    m_contentField->resignFirstResponder();
}

void PostClubViewController::smileButtonOperation()
{
    endEditing();
    // The toolbar is shown again after editing ends, because a keyboard hide hides it; the chosen
    // panel then opens in the view.
    m_toolbar->setHidden(false);
    m_panels.showEmoticons(*view());
}

void PostClubViewController::smileButtonOperation1()
{
    endEditing();
    m_toolbar->setHidden(false);
    m_panels.showPhotos(*view());
}

void PostClubViewController::choicePic()
{
    m_pictures.choicePic();
}

void PostClubViewController::selectedFacialView(const std::string& faceName)
{
    // appendingEmoticon returns the whole new text, which replaces the content field's text.
    m_contentField->setText(ExpressionView::appendingEmoticon(m_contentField->text(), faceName));
}

void PostClubViewController::keyboardWillShown2(const foundation::Notification& notification)
{
    const auto frames = ClubKeyboardLayout::framesOf(notification);
    // When the notification carries no keyboard frames, the toolbar is left where it is.
    if (!frames)
        return;
    m_toolbar->setHidden(false);
    // The bar moves to the frame derived from the keyboard's frames, over the shared animation
    // duration.
    ui::View::animate(ClubKeyboardLayout::kAnimationDuration, [&] { m_toolbar->setFrame(ClubKeyboardLayout::barFrame(*frames)); });
}

void PostClubViewController::keyboardWillHide2(const foundation::Notification&)
{
    m_toolbar->setHidden(true);
    endEditing();
}
