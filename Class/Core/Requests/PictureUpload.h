#pragma once
// The picture upload: one already-encoded picture as the only part of a
// multipart POST to "school/upload.php". The reply is read raw, as UTF-8
// text: the stored picture's address. Each caller reads that text its own
// way (whole, or cut after the API root).

#include "Platform/Net/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class PictureUploadVariant {
    Png,  // part "file", "<yyyyMMddHHmmss of now>.png", "image/png"
    Jpeg, // part "pic", "uploadImage.jpg", "image/jpeg"
};

struct PictureUploadResult {
    bool ok { false };       // a reply arrived with a 2xx status and UTF-8 text
    std::string text;        // the reply text (the picture's address)
    net::HttpResult result;  // the raw exchange
};

class PictureUpload {
public:
    static constexpr const char* kUploadPath = "school/upload.php";

    static std::string uploadUrl();
    // The file part, named from the run loop's clock in the default time zone (variant A).
    static net::MultipartFile filePart(PictureUploadVariant variant, std::string encodedPicture);
    static std::shared_ptr<net::HttpTask> upload(PictureUploadVariant variant, std::string encodedPicture,
                                                 std::function<void(const PictureUploadResult&)> completion);

    // An address read from a reply, trimmed of white space at both ends;
    // nullopt when nothing is left or it holds "," or a control character
    // (the club screens join their addresses with ",").
    static std::optional<std::string> address(const std::string& text);
};
