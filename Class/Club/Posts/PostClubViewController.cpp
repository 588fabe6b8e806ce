#include "Class/Club/Posts/PostClubViewController.h"

#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"
#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

constexpr double kNavigationHeight = 64;

} // namespace

PostClubViewController::PostClubViewController()
    : m_pictures(*this)
    , m_panels(*this, &PostClubViewController::choicePic, {})
{
    // The same picker texts as the post detail.
    m_pictures.setPickerTexts(ClubTieziViewController::kPickerTexts);
}

void PostClubViewController::screenDidLoad()
{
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

    auto& center = foundation::NotificationCenter::defaultCenter();
    const std::weak_ptr<void> owner = weak_from_this();
    m_keyboardShowObserver = center.addObserver(owner, ui::Keyboard::kWillShowNotification, nullptr,
                                                [this](const foundation::Notification& n) { keyboardWillShown2(n); });
    m_keyboardHideObserver = center.addObserver(owner, ui::Keyboard::kWillHideNotification, nullptr,
                                                [this](const foundation::Notification& n) { keyboardWillHide2(n); });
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
    m_toolbar = ui::make<ui::Toolbar>(ui::Rect {});
    m_toolbar->setBackgroundImage(media::Image::named("header"));
    auto smileButton = ui::make<ui::Button>(ui::Rect { 10, 7, 30, 30 });
    smileButton->setImage(media::Image::named("smilebutton"));
    smileButton->setShowsTouchWhenHighlighted(true);
    smileButton->addTarget(this, &PostClubViewController::smileButtonOperation, ui::ControlEvents::TouchUpInside);
    auto moreButton = ui::make<ui::Button>(ui::Rect { 50, 7, 30, 30 });
    moreButton->setImage(media::Image::named("moregn"));
    moreButton->setShowsTouchWhenHighlighted(true);
    moreButton->addTarget(this, &PostClubViewController::smileButtonOperation1, ui::ControlEvents::TouchUpInside);
    m_toolbar->addSubview(smileButton);
    m_toolbar->addSubview(moreButton);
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
    m_contentField->setText(ExpressionView::appendingEmoticon(m_contentField->text(), faceName));
}

void PostClubViewController::keyboardWillShown2(const foundation::Notification& notification)
{
    const auto frames = ClubKeyboardLayout::framesOf(notification);
    if (!frames)
        return;
    m_toolbar->setHidden(false);
    ui::View::animate(ClubKeyboardLayout::kAnimationDuration, [&] { m_toolbar->setFrame(ClubKeyboardLayout::barFrame(*frames)); });
}

void PostClubViewController::keyboardWillHide2(const foundation::Notification&)
{
    m_toolbar->setHidden(true);
    endEditing();
}
