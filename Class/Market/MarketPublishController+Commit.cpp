// The commit: the form's checks, the photo upload and SecondHand/submit.

#include "Class/Market/MarketPublishController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Requests/PictureUpload.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Market/MarketLists.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageEncode.h"
#include "Platform/UI/Controllers/NavigationController.h"

namespace {

constexpr const char* kFailureTitle = "错误";
constexpr double kJpegQuality = 0.5;

} // namespace

std::string MarketPublishController::formComplaint() const
{
    if (productName->text().empty())
        return "请输入名称";
    if (category->text().empty())
        return "请选择分类";
    if (oldNew->text().empty())
        return "请选择新旧";
    if (price->text().empty())
        return "请输入价格";
    return {};
}

void MarketPublishController::commitDatas()
{
    // The HUD covers the form while a commit runs; this keeps a second one out all the same.
    if (m_hud->isShowing())
        return;
    if (const auto complaint = formComplaint(); !complaint.empty()) {
        StandardAlerts::showPrompt(complaint);
        return;
    }
    if (const auto photo = photoButton->imageForState(ui::ControlState::Normal)) {
        uploadPhoto(photo);
        return;
    }
    submit();
}

void MarketPublishController::uploadPhoto(media::ImagePtr photo)
{
    // The HUD shows from the tap on: it covers the form, and so keeps out a
    // second commit, while the photo is encoded on the global queue.
    MarketLists::showHUD(*m_hud, "正在上传...");
    media::encodeInBackground(std::move(photo), media::PictureEncoding::jpeg(kJpegQuality),
                              [self = retain(*this)](std::optional<std::string> jpeg) { self->uploadEncodedPhoto(std::move(jpeg)); });
}

void MarketPublishController::uploadEncodedPhoto(std::optional<std::string> jpeg)
{
    if (!jpeg) {
        m_hud->hide(true);
        AlertText { kFailureTitle, "图片无法编码" }.show();
        return;
    }
    PictureUpload::upload(PictureUploadVariant::Jpeg, std::move(*jpeg),
                          [self = retain(*this)](const PictureUploadResult& upload) { self->photoDidUpload(upload); });
}

void MarketPublishController::photoDidUpload(const PictureUploadResult& upload)
{
    m_hud->hide(true);
    if (!upload.ok) {
        AlertText { kFailureTitle, upload.result.error.empty() ? "图片上传失败" : upload.result.error }.show();
        return;
    }
    // The whole reply text is the picture's address, without the white space
    // around it; a reply that holds none sends nothing.
    auto address = PictureUpload::address(upload.text);
    if (!address) {
        if (!upload.text.empty())
            foundation::log("MarketPublishController: the upload reply holds no picture address");
        return;
    }
    m_fileString = std::move(*address);
    submit();
}

void MarketPublishController::submit()
{
    MarketLists::showHUD(*m_hud, "正在提交...");
    ApiRequest::post({ .path = "SecondHand/submit",
                       .fields = { { "school_id", StudentProfile::schoolId("-1") },
                                   { "student_id", StudentProfile::studentIdForFetch() },
                                   { "name", productName->text() },
                                   { "old", m_config.codeOfCondition(oldNew->text()) },
                                   { "clazz", m_config.clazzOfCategory(category->text()) },
                                   { "bz", detail->text() },
                                   { "pic", m_fileString },
                                   { "price", price->text() } },
                       .signs = { "school_id", "student_id" } },
                     *this, &MarketPublishController::submitDidReply);
}

void MarketPublishController::submitDidReply(const ApiReply& reply)
{
    m_hud->hide(true);
    if (reply.isEmpty())
        return;
    // Only an action result counts: anything else leaves the form as it is.
    if (!reply.isObject()) {
        AlertText { kFailureTitle, "网络不给力" }.show();
        return;
    }
    if (reply.error() != 0) {
        StandardAlerts::showPrompt(reply.errormsg());
        return;
    }
    StandardAlerts::showPrompt("添加成功");
    if (onPublished)
        onPublished();
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
