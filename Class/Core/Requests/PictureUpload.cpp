/*
 * Sends one encoded picture as the only part of a multipart upload to the server's upload path and
 * reports the reply as text. filePart chooses the part's field, file name and type by variant.
 * upload wraps the HTTP result into a PictureUploadResult for the caller's completion. address
 * turns that text into one address that can go in a comma-joined list.
 */
#include "Class/Core/Requests/PictureUpload.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Utf8.h"

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kBoundaryPrefix = "VelmoraBoundary";

} // namespace

std::string PictureUpload::uploadUrl()
{
    return ApiRequest::serverUrl(kUploadPath);
}

net::MultipartFile PictureUpload::filePart(PictureUploadVariant variant, std::string encodedPicture)
{
    // A Png part is named from the current time, fourteen digits then ".png"; every Jpeg part uses
    // the same fixed name.
    if (variant == PictureUploadVariant::Png)
        return { "file", foundation::formatDate(foundation::nowTime(), "yyyyMMddHHmmss") + ".png", "image/png",
                 std::move(encodedPicture), kBoundaryPrefix };
    return { "pic", "uploadImage.jpg", "image/jpeg", std::move(encodedPicture), kBoundaryPrefix };
}

std::shared_ptr<net::HttpTask> PictureUpload::upload(PictureUploadVariant variant, std::string encodedPicture,
                                                     std::function<void(const PictureUploadResult&)> completion)
{
    return net::HttpClient::shared().upload(
        uploadUrl(), filePart(variant, std::move(encodedPicture)),
        [completion = std::move(completion)](const net::HttpResult& result) {
            PictureUploadResult upload;
            upload.result = result;
            // ok needs both an outcome other than Failure and a body that is valid UTF-8;
            // otherwise text stays empty, while result still holds the raw exchange.
            upload.ok = result.outcome != net::HttpOutcome::Failure && foundation::isUtf8(result.body);
            if (upload.ok)
                upload.text = result.body;
            // An exception thrown by the caller's completion is logged here rather than escaping
            // into the HTTP client's callback.
            try {
                if (completion)
                    completion(upload);
            } catch (const std::exception& e) {
                foundation::log(std::string("picture upload completion failed: ") + e.what());
            } catch (...) {
                foundation::log("picture upload completion failed");
            }
        });
}

std::optional<std::string> PictureUpload::address(const std::string& text)
{
    const auto isBlank = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
    };
    const auto begin = std::find_if_not(text.begin(), text.end(), isBlank);
    // The reverse search stops at begin, so an all-blank text gives an empty result: "  \n" gives
    // nullopt, while " pics/a.png\r\n" gives "pics/a.png".
    const auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), isBlank).base();
    std::string trimmed(begin, end);
    const bool breaksList = std::any_of(trimmed.begin(), trimmed.end(), [](char ch) {
        // The cast keeps UTF-8 bytes above 0x7f, which are negative as signed char, from counting
        // as control characters, so non-ASCII addresses pass.
        const auto c = static_cast<unsigned char>(ch);
        return ch == ',' || c < 0x20 || c == 0x7f;
    });
    if (trimmed.empty() || breaksList)
        return std::nullopt;
    return trimmed;
}
