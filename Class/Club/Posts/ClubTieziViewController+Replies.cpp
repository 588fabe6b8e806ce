// The replies of the post: their request, the header and reply rows with
// their heights, and the picture viewer of a row.

#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>

namespace {

// The width at which headerHeight and replyHeight measure the title, the content and the fallback
// message text.
constexpr double kMeasureWidth = 290;
// A height bound large enough that text is measured without a vertical limit.
constexpr double kUnlimited = 100000;

// A picture of a row that knows the pictures of its own row, for the viewer.
class RowPictureView : public ui::ImageView {
public:
    using ImageView::ImageView;
    // A copy of the whole row's picture list, so a tap on any picture opens the viewer on all
    // pictures of its row.
    std::vector<std::string> rowPictures;
};

// The height that text wraps to at the given width, from HelpUtil::getLabelSize.
double textHeight(const std::string& text, const ui::Font& font, double width)
{
    return HelpUtil::getLabelSize(text, font, { width, kUnlimited }).height;
}

// The least distance from the content's top to the header pictures.
constexpr double kHeaderPicturesGap = 40;
// The top of a reply's message label.
constexpr double kMessageTop = 60;
// The usual top of a reply's pictures when the message is short.
constexpr double kReplyPicturesTop = 90;
// The gap left between text and pictures once the pictures are pushed down.
constexpr double kTextToPictures = 10;

// The height that the first pictures of a row take: 200 each, one pitch apart.
double picturesSpan(size_t count, double pitch)
{
    // For example, two pictures at a pitch of 210 take 210 + 200 = 410, one picture takes 200 and
    // none take 0.
    return count == 0 ? 0 : pitch * static_cast<double>(count - 1) + 200;
}

// The reply's styled message laid out at its label's width.
double messageHeightAt(const ReplayClub& reply, double width)
{
    // replyCell measures the message with the same call, so the row height and the label's frame
    // agree.
    return ui::measureAttributedText(reply.styledMessage, { width, kUnlimited }).height;
}

double picturesPart(size_t count, double twoOrMore)
{
    // A fixed allowance for the pictures: twoOrMore for two or more (430 for the header, 420 for a
    // reply), 210 for one, 0 for none.
    return count >= 2 ? twoOrMore : count == 1 ? 210 : 0;
}

// Makes a single-line label with a clear background.
ui::LabelPtr label(const ui::Rect& frame, const std::string& text, ui::Font font, ui::Color colour)
{
    auto made = ui::make<ui::Label>(frame);
    made->setText(text);
    made->setFont(std::move(font));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clear());
    return made;
}

} // namespace

// Only post_bar_id is sent, and it is signed.
ApiAction ClubTieziViewController::repliesAction(long long postId)
{
    return { .path = "Organization/getOrganizationReply",
             .fields = { { "post_bar_id", std::to_string(postId) } },
             .signs = { "post_bar_id" } };
}

void ClubTieziViewController::getRePlayData()
{
    ApiRequest::post(repliesAction(id1), *this, &ClubTieziViewController::repliesDidReply);
}

void ClubTieziViewController::repliesDidReply(const ApiReply& reply)
{
    if (!reply.check() || !reply.isList())
        return;
    // The replies are added after whatever dataArray already holds; section 1 shows every entry.
    for (auto& replay : reply.records<ReplayClub>())
        dataArray.push_back(std::move(replay));
    m_table->reloadData();
}

// The content starts below the bold title at 60; the pictures come at least 40 below that, or 10
// below the content's end. With a title of 24 and content of 100, the pictures start at 84 +
// max(40, 110) = 194.
double ClubTieziViewController::headerPicturesTop(const std::string& title, const std::string& content)
{
    const double contentTop = 60 + textHeight(title, ui::Font::boldSystemFont(20), 300);
    return contentTop + std::max(kHeaderPicturesGap, textHeight(content, ui::Font::boldSystemFont(15), 300) + kTextToPictures);
}

double ClubTieziViewController::replyPicturesTop(const ReplayClub& reply, double messageWidth)
{
    // With a 50-point message, the pictures start at max(90, 60 + 50 + 10) = 120; a message up to
    // 20 high leaves them at 90.
    return std::max(kReplyPicturesTop, kMessageTop + messageHeightAt(reply, messageWidth) + kTextToPictures);
}

double ClubTieziViewController::headerHeight(const std::string& title, const std::string& content, size_t pictures)
{
    // The base height is the picture allowance, plus the title and the content measured at 290 in
    // regular fonts, plus 60.
    const double height = picturesPart(pictures, 430) + textHeight(title, ui::Font::systemFont(20), kMeasureWidth)
        + textHeight(content, ui::Font::systemFont(15), kMeasureWidth) + 60;
    if (pictures == 0)
        return height;
    const double top = headerPicturesTop(title, content);
    // The top equals the content's top plus max(40, content + 10), so this holds just when the
    // pictures stand at their usual 40.
    if (top <= 60 + textHeight(title, ui::Font::boldSystemFont(20), 300) + kHeaderPicturesGap)
        return height;
    // Pictures moved down under a long content: the row holds them.
    return std::max(height, top + picturesSpan(std::min<size_t>(pictures, 2), 210) + kTextToPictures);
}

double ClubTieziViewController::replyHeight(const ReplayClub& reply, double messageWidth)
{
    // The reply's own messageHeight gets a measurer for text in a 20-point system font at 290.
    const double message
        = reply.messageHeight([](const std::string& text) { return textHeight(text, ui::Font::systemFont(20), kMeasureWidth); });
    const double height = picturesPart(reply.picArr.size(), 420) + message + 60;
    if (reply.picArr.empty())
        return height;
    const double top = replyPicturesTop(reply, messageWidth);
    // The top equals 90 just when the message ends within it, which is the usual place.
    if (top <= kReplyPicturesTop)
        return height;
    // Pictures moved down under a long message: the row holds the first two,
    // as it does where they stand at their usual place.
    return std::max(height, top + picturesSpan(std::min<size_t>(reply.picArr.size(), 2), 200) + kTextToPictures);
}

int ClubTieziViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // Section 0 is the post itself; section 1 holds its replies.
    return 2;
}

int ClubTieziViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    return section == 0 ? 1 : static_cast<int>(dataArray.size());
}

double ClubTieziViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return headerHeight(tieizititle, content, picArray.size());
    const auto* reply = itemAt(dataArray, indexPath.row);
    // The message width, the view's width less 80, is the one replyCell gives the label. A row
    // past dataArray gets 0 height, and cellForRowAtIndexPath gives it a blank cell.
    return reply ? replyHeight(**reply, view()->bounds().width() - 80) : 0;
}

ui::TableViewCellPtr ClubTieziViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return headerCell();
    const auto* reply = itemAt(dataArray, indexPath.row);
    return reply ? replyCell(**reply, indexPath.row) : ui::make<ui::TableViewCell>();
}

ui::TableViewCellPtr ClubTieziViewController::headerCell()
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->setBackgroundColor(ui::Color::white());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& box = *cell->contentView();
    auto author = ui::make<ui::ImageView>(ui::Rect { 5, 5, 40, 40 });
    // The author's picture loads with no placeholder.
    HelpUtil::downloadImage(iconUrl, nullptr, author);
    cell->contentView()->addSubview(author);
    cell->contentView()->addSubview(label({ 70, 5, 100, 20 }, name, ui::Font::systemFont(15), ui::Color::black()));
    cell->contentView()->addSubview(label({ 70, 30, 100, 20 }, time, ui::Font::systemFont(13), ui::Color::lightGray()));

    // The title and content are measured in the same bold fonts at 300 that headerPicturesTop
    // uses, so the pictures start below the text.
    const double titleHeight = textHeight(tieizititle, ui::Font::boldSystemFont(20), 300);
    auto title = label({ 10, 60, 300, titleHeight }, tieizititle, ui::Font::boldSystemFont(20), ui::Color::black());
    title->setNumberOfLines(0);
    cell->contentView()->addSubview(title);
    const double contentHeight = textHeight(content, ui::Font::boldSystemFont(15), 300);
    auto text = label({ 10, 60 + titleHeight, 300, contentHeight }, content, ui::Font::boldSystemFont(15), ui::Color::black());
    text->setNumberOfLines(0);
    cell->contentView()->addSubview(text);

    const double picturesTop = headerPicturesTop(tieizititle, content);
    // At most two header pictures are shown, 210 apart, each carrying all of picArray for the
    // viewer.
    for (size_t i = 0; i < std::min<size_t>(2, picArray.size()); ++i)
        addPicture(*cell->contentView(), picArray[i], { 10, picturesTop + 210 * static_cast<double>(i), 300, 200 }, false,
                   picArray);
    (void)box;
    return cell;
}

ui::TableViewCellPtr ClubTieziViewController::replyCell(const ReplayClub& reply, int)
{
    const double w = view()->bounds().width();
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto head = ui::make<ui::ImageView>(ui::Rect { 5, 5, 40, 40 });
    HelpUtil::downloadImage(reply.student_head, nullptr, head);
    cell->contentView()->addSubview(head);
    cell->contentView()->addSubview(label({ 70, 5, 100, 20 }, reply.student_name, ui::Font::systemFont(15), ui::Color::black()));
    // A time that dateFormatWithString cannot format shows as empty text.
    cell->contentView()->addSubview(label({ 70, 30, 100, 20 }, HelpUtil::dateFormatWithString(reply.create_time).value_or(""),
                                          ui::Font::systemFont(13), ui::Color::lightGray()));
    // Measured at the label's own width, so a long reply is not cut off.
    const double messageWidth = w - 80;
    const double messageHeight = messageHeightAt(reply, messageWidth);
    auto message = ui::make<ui::Label>(ui::Rect { 70, kMessageTop, messageWidth, messageHeight });
    message->setAttributedText(reply.styledMessage);
    message->setNumberOfLines(0);
    message->setBackgroundColor(ui::Color::clear());
    cell->contentView()->addSubview(message);
    const double picturesTop = replyPicturesTop(reply, messageWidth);
    // Each reply picture is stacked 200 below the one before, from picturesTop.
    for (size_t i = 0; i < reply.picArr.size(); ++i)
        addPicture(*cell->contentView(), reply.picArr[i], { 10, picturesTop + 200 * static_cast<double>(i), 300, 200 }, true,
                   reply.picArr);
    return cell;
}

void ClubTieziViewController::addPicture(ui::View& cell, const std::string& url, const ui::Rect& frame, bool placeholder,
                                         const std::vector<std::string>& rowPictures)
{
    auto picture = ui::make<RowPictureView>(frame);
    picture->rowPictures = rowPictures;
    picture->setUserInteractionEnabled(true);
    // Only reply pictures show the "120.png" placeholder while they load; header pictures show
    // none.
    HelpUtil::downloadImage(url, placeholder ? media::Image::named("120.png") : nullptr, picture);
    picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &ClubTieziViewController::tapGestureRecognizer));
    cell.addSubview(picture);
}

void ClubTieziViewController::tapGestureRecognizer(ui::TapGestureRecognizer& recognizer)
{
    // Taps from any view that is not a RowPictureView, or from one with no pictures, are ignored.
    const auto* picture = dynamic_cast<const RowPictureView*>(recognizer.view());
    if (!picture || picture->rowPictures.empty())
        return;
    // The close callback captures this raw, so it first checks the weak reference and clears
    // imageShowView only while the screen still exists.
    imageShowView = ClubPictureViewer::show(picture->rowPictures, [weak = std::weak_ptr<ui::ViewController>(weak_from_this()), this] {
        if (weak.lock())
            imageShowView.reset();
    });
}

void ClubTieziViewController::hideImageView()
{
    // The local copy holds a reference for the length of the call, so a reset of imageShowView
    // from the close callback cannot free the viewer mid-call.
    if (auto viewer = imageShowView)
        viewer->hideImageView();
}
