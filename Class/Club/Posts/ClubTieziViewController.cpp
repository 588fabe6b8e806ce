/*
 * Builds the post detail screen. The constructor ties the picture upload and the reply editor to
 * this screen, giving the editor choicePic as its photo callback and a photo panel height of 230.
 * screenDidLoad then lays out the table of the post and its replies, puts the like and reply
 * action bar under it, builds the reply bar, registers the keyboard handlers and finally asks for
 * the replies. The two count labels show praise and replayCount as they stand at load time, so the
 * club page must set those fields before the screen loads.
 */
#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

// Format strings for the multi photo picker, handed to m_pictures in the constructor; each %d is
// filled in with a photo or video count.
const ui::MultiPhotoPickerTexts ClubTieziViewController::kPickerTexts {
    "すべての写真を選択", "すべての写真の選択を解除", "写真%d枚", "ビデオ%d本", "写真%d枚、ビデオ%d本",
};

ClubTieziViewController::ClubTieziViewController()
    : m_pictures(*this)
    , m_reply(*this, &ClubTieziViewController::choicePic, { .photoHeight = 230 })
{
    m_pictures.setPickerTexts(kPickerTexts);
}

void ClubTieziViewController::screenDidLoad()
{
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    view()->setBackgroundColor(ui::Color::lightGray());
    // Drops any replies left from an earlier load, so the table holds none until getRePlayData at
    // the end of this method fills it again.
    dataArray.clear();

    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);

    const double w = view()->bounds().width();
    const double h = ClubKeyboardLayout::contentHeight();
    // The table stops at h - 104, which is the top edge of the action bar that buildActionBar
    // places using the same contentHeight.
    m_table = ui::make<ui::TableView>(ui::Rect { 0, 0, w, h - 104 });
    m_table->setBackgroundColor(ui::Color::white());
    m_table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
    // Both bars are added after the table, so they lie above it in subview order.
    buildActionBar();
    buildReplyBar();

    // Both keyboard handlers act only while this screen is the navigation stack's top, so a screen
    // pushed over it keeps the keyboard to itself.
    m_keyboardObservers = ClubKeyboardLayout::observe(*this, &ClubTieziViewController::keyboardWillShown1,
                                                      &ClubTieziViewController::keyboardWillHide1);
    // Asked for last, once the table it feeds already exists.
    getRePlayData();
}

void ClubTieziViewController::buildActionBar()
{
    const double w = view()->bounds().width();
    const double h = ClubKeyboardLayout::contentHeight();
    auto bar = ui::make<ui::View>(ui::Rect { 0, h - 104, w, 40 });
    bar->setBackgroundColor(ui::Color::rgb255(231, 233, 237));
    m_likeButton = ui::make<ui::Button>(ui::Rect { 80, 5, 30, 30 });
    m_likeButton->setImage(media::Image::named("zantieiz"));
    m_likeButton->addTarget(this, &ClubTieziViewController::zan, ui::ControlEvents::TouchUpInside);
    m_replyButton = ui::make<ui::Button>(ui::Rect { 160, 5, 30, 30 });
    m_replyButton->setImage(media::Image::named("replay"));
    m_replyButton->addTarget(this, &ClubTieziViewController::Replay, ui::ControlEvents::TouchUpInside);
    // Makes one count label; the value is written in decimal, so a praise of 12 shows as "12".
    const auto count = [](const ui::Rect& frame, int value) {
        auto label = ui::make<ui::Label>(frame);
        label->setText(std::to_string(value));
        label->setTextColor(ui::Color::black());
        label->setTextAlignment(ui::TextAlignment::Left);
        label->setFont(ui::Font::systemFont(13));
        label->setBackgroundColor(ui::Color::clear());
        return label;
    };
    // Each count sits 40 points right of its button: the like button at x 80 with its count at
    // 120, the reply button at 160 with its count at 200.
    m_likeCount = count({ 120, 5, 40, 30 }, praise);
    m_replyCount = count({ 200, 5, 40, 30 }, replayCount);
    for (ui::ViewPtr item : std::initializer_list<ui::ViewPtr> { m_likeButton, m_likeCount, m_replyButton, m_replyCount })
        bar->addSubview(std::move(item));
    view()->addSubview(bar);
}

void ClubTieziViewController::buildReplyBar()
{
    m_reply.buildBar(*this, &ClubTieziViewController::smileButtonOperation, &ClubTieziViewController::smileButtonOperation1,
                     &ClubTieziViewController::sendMessage);
    // Has to come after buildBar, which makes the bar whose reply field this reaches.
    m_reply.bar()->replyField->layer().setBorderColor(ui::Color::black());
}
