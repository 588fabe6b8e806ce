/*
 * Builds picked media from a decoded photo and finds the picker and the files that the script and
 * test hooks answer.
 */
#include "Platform/UI/Controllers/PhotoPicker.h"

#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Views/Window.h"

#include <system_error>

namespace ui {

media::ImagePtr PickedMedia::image(const std::string& key) const
{
    // Keys match by string content; any other key, including kMediaType and kReferenceURL, gives
    // nullptr.
    if (key == kOriginalImage)
        return originalImage;
    if (key == kEditedImage)
        return editedImage;
    return nullptr;
}

PickedMedia PickedMedia::fromPicture(const std::filesystem::path& path, media::ImagePtr picture, bool edited)
{
    PickedMedia media;
    media.originalImage = std::move(picture);
    // With editing, the edited image is the same pointer as the original.
    if (edited)
        media.editedImage = media.originalImage;
    media.referenceURL = media::PhotoLibrary::referenceURL(path);
    return media;
}

std::shared_ptr<PhotoPicker> PhotoPicker::shown()
{
    // Falls back to the first window when there is no key window. The stack is walked from its
    // end, so the last picker in it wins.
    Window* window = Window::keyWindow();
    if (!window)
        window = Window::firstWindow();
    if (!window)
        return nullptr;
    const auto stack = window->controllerStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto picker = std::dynamic_pointer_cast<PhotoPicker>(*it))
            return picker;
    }
    return nullptr;
}

std::filesystem::path PhotoPicker::resolve(const std::string& name)
{
    const std::filesystem::path path(name);
    std::error_code error;
    // An error from exists counts as not found. Example: "a.jpg" missing from the current
    // directory becomes PhotoLibrary::folder() / "a.jpg".
    if (path.is_absolute() || std::filesystem::exists(path, error))
        return path;
    return media::PhotoLibrary::folder() / path;
}

} // namespace ui
