#pragma once
// What every photo picker of this platform shares: what a pick hands over, and
// the hooks through which a script or a test answers the picker that shows.

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// One picked photo, as the platform's info dictionary names its parts.
struct PickedMedia {
    static constexpr const char* kOriginalImage = "UIImagePickerControllerOriginalImage";
    static constexpr const char* kEditedImage = "UIImagePickerControllerEditedImage";
    static constexpr const char* kMediaType = "UIImagePickerControllerMediaType";
    static constexpr const char* kReferenceURL = "UIImagePickerControllerReferenceURL";
    static constexpr const char* kImageType = "public.image";

    media::ImagePtr originalImage;
    // Set when the picker allowed editing: the same picture, as nothing is cropped here.
    media::ImagePtr editedImage;
    std::string mediaType { kImageType };
    std::string referenceURL;

    // The picture under one of the two image keys; nullptr for any other key.
    media::ImagePtr image(const std::string& key) const;

    // The pick of a photo file, decoded.
    static PickedMedia fromPicture(const std::filesystem::path& path, media::ImagePtr picture, bool edited);
};

class PhotoPicker : public ViewController {
public:
    // Answers the picker with these files (from the library or elsewhere);
    // false, with error set, when a file is no picture or the picker takes
    // fewer. The photos are decoded on the global queue: the delegate hears
    // of the pick once they are (a photo that then fails to decode is left out).
    virtual bool pickFiles(const std::vector<std::filesystem::path>& files, std::string& error) = 0;
    virtual void cancel() = 0;
    // Whether a pick's photos are still being decoded.
    bool isPicking() const { return m_picking; }

    // The topmost picker on the key window (or the first window), if one shows.
    static std::shared_ptr<PhotoPicker> shown();
    // A file name that is neither absolute nor found from here is looked up in the library folder.
    static std::filesystem::path resolve(const std::string& name);

protected:
    void setPicking(bool picking) { m_picking = picking; }

private:
    bool m_picking { false };
};

} // namespace ui
