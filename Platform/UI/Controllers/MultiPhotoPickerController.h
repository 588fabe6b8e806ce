#pragma once
// A picker of several photos from the library (media::PhotoLibrary). Photos
// are chosen and unchosen with taps, all at once with the select button, and
// handed over with the done button as one record per photo in the library's
// order. The screen that opens it sets its texts and dismisses it. Inside a
// navigation controller its title and buttons are that controller's bar.

#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Views/TargetAction.h"

#include <set>

namespace ui {

class MultiPhotoPickerController;
class PhotoGridView;

class MultiPhotoPickerControllerDelegate {
public:
    virtual ~MultiPhotoPickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(MultiPhotoPickerController& picker, const std::vector<PickedMedia>& info) = 0;
    virtual void didCancel(MultiPhotoPickerController& picker) = 0;
};

// The texts the picker shows. Counts take printf's %d: the number of photos
// in the library, and of videos (this library holds none).
struct MultiPhotoPickerTexts {
    std::string selectAll { "Select All" };
    std::string deselectAll { "Deselect All" };
    std::string photoCount { "%d Photos" };
    std::string videoCount { "%d Videos" };
    std::string photoAndVideoCount { "%d Photos, %d Videos" };
};

class MultiPhotoPickerController : public PhotoPicker {
public:
    std::string className() const override { return "MultiPhotoPickerController"; }

    static constexpr const char* kTitle = "照片";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kDoneTitle = "完成";

    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool value) { m_allowsMultipleSelection = value; }
    // 0: no bound.
    size_t minimumNumberOfSelection() const { return m_minimumNumberOfSelection; }
    void setMinimumNumberOfSelection(size_t value) { m_minimumNumberOfSelection = value; }
    size_t maximumNumberOfSelection() const { return m_maximumNumberOfSelection; }
    void setMaximumNumberOfSelection(size_t value) { m_maximumNumberOfSelection = value; }
    MultiPhotoPickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<MultiPhotoPickerControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    const MultiPhotoPickerTexts& texts() const { return m_texts; }
    void setTexts(MultiPhotoPickerTexts texts);

    void loadView() override;

    // The count line as the texts make it, for the library as it is.
    std::string countText() const;
    // The select button's title: select all until every photo is chosen.
    std::string selectButtonTitle() const;

    bool pickFiles(const std::vector<std::filesystem::path>& files, std::string& error) override;
    void cancel() override;
    void toggleAll();
    void done();

private:
    WeakRef<MultiPhotoPickerControllerDelegate> m_delegate;
    size_t m_maximumNumberOfSelection { 0 };
    size_t m_minimumNumberOfSelection { 0 };
    bool m_allowsMultipleSelection { true };
    void toggle(size_t index);
    // The decoded photos to the delegate, when their count is within bounds.
    void deliver(const std::vector<PickedMedia>& records);
    void refresh();
    void moveBarIntoNavigationBar();
    bool withinBounds(size_t count) const;

    MultiPhotoPickerTexts m_texts;
    std::shared_ptr<PhotoGridView> m_grid;
    std::vector<std::filesystem::path> m_photos;
    std::set<size_t> m_chosen;
};

} // namespace ui
