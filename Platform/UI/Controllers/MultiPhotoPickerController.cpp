/*
 * Lists the library's photos in a grid and keeps the chosen ones as indices into that list. Taps,
 * select-all and pickFiles change that index set. refresh then redraws the status line and the
 * chosen marks. done turns the indices into paths and decodes each one in the background. The last
 * callback hands the pictures that decoded to the delegate, provided their count is within the
 * bounds. When the picker sits inside a navigation controller at load time, its title and buttons
 * move into that controller's bar.
 */
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"

#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

// printf of a caller's pattern with one or two counts; only %d is taken, so a
// text with other conversions prints as it is written.
std::string formatCounts(const std::string& pattern, std::initializer_list<int> counts)
{
    std::string out;
    auto next = counts.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A '%' as the last character has no conversion after it and is copied as it is.
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            // Once the counts run out, a further %d stays as text: "%d Photos, %d Videos" with { 3
            // } gives "3 Photos, %d Videos".
            if (pattern[i + 1] == 'd' && next != counts.end()) {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
            // "%%" gives a single '%'.
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

void MultiPhotoPickerController::setTexts(MultiPhotoPickerTexts texts)
{
    m_texts = std::move(texts);
    // Before the view loads there is no grid, and refresh does nothing.
    refresh();
}

void MultiPhotoPickerController::loadView()
{
    // The list is read once, at load; every chosen index refers to this list.
    m_photos = media::PhotoLibrary::photos();
    m_grid = make<PhotoGridView>(Screen::main().bounds(), m_photos);
    m_grid->setTitle(kTitle);
    m_grid->leftButton()->setTitle(kCancelTitle);
    m_grid->leftButton()->addTarget(this, &MultiPhotoPickerController::cancel, ControlEvents::TouchUpInside);
    m_grid->rightButton()->setTitle(kDoneTitle);
    m_grid->rightButton()->addTarget(this, &MultiPhotoPickerController::done, ControlEvents::TouchUpInside);
    m_grid->setOnPhotoTap([this, life = lifetimeToken()](size_t index) {
        if (!life.expired())
            toggle(index);
    });
    setView(m_grid);
    // This is checked only here, so the bar moves only if the picker is already inside a
    // navigation controller when its view loads.
    if (navigationController())
        moveBarIntoNavigationBar();
    refresh();
}

void MultiPhotoPickerController::moveBarIntoNavigationBar()
{
    // The wrapper's bar lies where the grid's own bar would be: the title and
    // the buttons go into that bar, and the grid starts below it.
    setEdgesForExtendedLayout(RectEdge::None);
    m_grid->setShowsBar(false);
    auto& item = navigationItem();
    item.setTitle(kTitle);
    item.setLeftBarButtonItem(std::make_shared<BarButtonItem>(kCancelTitle, BarButtonItemStyle::Plain, [this, life = lifetimeToken()] {
        if (!life.expired())
            cancel();
    }));
    item.setRightBarButtonItem(std::make_shared<BarButtonItem>(kDoneTitle, BarButtonItemStyle::Done, [this, life = lifetimeToken()] {
        if (!life.expired())
            done();
    }));
}

std::string MultiPhotoPickerController::countText() const
{
    // Before load the list is empty, so the count asks the library directly.
    const int photos = static_cast<int>(isViewLoaded() ? m_photos.size() : media::PhotoLibrary::photos().size());
    return formatCounts(m_texts.photoCount, { photos });
}

std::string MultiPhotoPickerController::selectButtonTitle() const
{
    // The empty check keeps an empty library on select-all: 0 chosen of 0 photos would otherwise
    // read as all chosen.
    return !m_photos.empty() && m_chosen.size() == m_photos.size() ? m_texts.deselectAll : m_texts.selectAll;
}

void MultiPhotoPickerController::refresh()
{
    if (!m_grid)
        return;
    m_grid->setStatus(countText() + "    " + selectButtonTitle());
    // Every mark is set again, so the grid always mirrors the chosen set.
    for (size_t i = 0; i < m_photos.size(); ++i)
        m_grid->setChosen(i, m_chosen.count(i) > 0);
}

void MultiPhotoPickerController::toggle(size_t index)
{
    if (index >= m_photos.size())
        return;
    // erase returns 1 when the photo was chosen, which makes the tap an unchoose. Otherwise single
    // selection first drops the old choice, so the tap replaces it. With a maximum of 3 and 3
    // chosen, a fourth tap does nothing.
    if (m_chosen.erase(index) == 0) {
        if (!m_allowsMultipleSelection)
            m_chosen.clear();
        if (m_maximumNumberOfSelection > 0 && m_chosen.size() >= m_maximumNumberOfSelection)
            return;
        m_chosen.insert(index);
    }
    refresh();
}

void MultiPhotoPickerController::toggleAll()
{
    // Loads the view so that the photo list is filled before the comparison.
    view();
    // When everything is chosen, this clears the selection; otherwise it chooses every photo, but
    // only with multiple selection, so in single mode it can only clear. Choosing all ignores the
    // maximum; deliver's bound check applies it.
    if (!m_photos.empty() && m_chosen.size() == m_photos.size())
        m_chosen.clear();
    else if (m_allowsMultipleSelection)
        for (size_t i = 0; i < m_photos.size(); ++i)
            m_chosen.insert(i);
    refresh();
}

bool MultiPhotoPickerController::withinBounds(size_t count) const
{
    // A minimum of 0 accepts an empty pick. With minimum 2 and no maximum, 1 fails and 5 passes;
    // single selection also caps the count at 1.
    return count >= m_minimumNumberOfSelection && (m_maximumNumberOfSelection == 0 || count <= m_maximumNumberOfSelection)
        && (m_allowsMultipleSelection || count <= 1);
}

void MultiPhotoPickerController::done()
{
    if (isPicking())
        return;
    std::vector<std::filesystem::path> files;
    // std::set iterates in ascending order, so the files follow the library's order.
    for (size_t index : m_chosen)
        files.push_back(m_photos[index]);
    if (files.empty()) {
        // With nothing chosen, an empty list goes out at once; it reaches the delegate only when
        // the minimum is 0.
        deliver({});
        return;
    }
    // Decoded whole, as the delegate keeps and sends them, but off the main
    // loop; the global queue hands them back in the library's order.
    setPicking(true);
    // One slot per file, filled by its own index, keeps the library's order whatever order the
    // callbacks finish in. All callbacks share the counter; the last one to finish delivers.
    auto records = std::make_shared<std::vector<PickedMedia>>(files.size());
    auto remaining = std::make_shared<size_t>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        media::PhotoLibrary::loadInBackground(
            files[i], {}, lifetimeToken(),
            [this, life = lifetimeToken(), records, remaining, i, file = files[i]](const media::ImagePtr& picture) {
                if (life.expired())
                    return;
                // A failed decode leaves its slot without an original image, and it is dropped
                // below. The delivered count can then fall under the minimum: with a minimum of 3,
                // three chosen and one failure, nothing is delivered.
                if (picture)
                    (*records)[i] = PickedMedia::fromPicture(file, picture, false);
                if (--*remaining > 0)
                    return;
                setPicking(false);
                std::vector<PickedMedia> loaded;
                for (auto& record : *records)
                    if (record.originalImage)
                        loaded.push_back(std::move(record));
                deliver(loaded);
            });
    }
}

void MultiPhotoPickerController::deliver(const std::vector<PickedMedia>& records)
{
    // An out-of-bounds pick is dropped without notice, and the picker stays open.
    if (!withinBounds(records.size()))
        return;
    // Kept alive for the call because the delegate may dismiss and release the picker.
    auto self = std::static_pointer_cast<MultiPhotoPickerController>(shared_from_this());
    if (auto target = m_delegate.get())
        target->didFinishPickingMediaWithInfo(*self, records);
}

bool MultiPhotoPickerController::pickFiles(const std::vector<std::filesystem::path>& files, std::string& error)
{
    // Loads the view so that the paths can be matched against the photo list.
    view();
    std::set<size_t> chosen;
    for (const auto& file : files) {
        // equivalent compares the files on disk, so two spellings of one path match. The
        // error_code overload means a missing file simply fails to match instead of throwing.
        const auto found = std::find_if(m_photos.begin(), m_photos.end(), [&](const auto& photo) {
            std::error_code ignored;
            return std::filesystem::equivalent(photo, file, ignored);
        });
        if (found == m_photos.end()) {
            error = "not in the photo library: " + file.string();
            return false;
        }
        if (!media::PhotoLibrary::looksLoadable(*found)) {
            error = "no picture in " + file.string();
            return false;
        }
        // A set, so naming the same photo twice counts once.
        chosen.insert(static_cast<size_t>(found - m_photos.begin()));
    }
    // Bounds are checked before the current selection is replaced, so a refused call leaves the
    // old choice in place.
    if (!withinBounds(chosen.size())) {
        error = "the picker does not take " + std::to_string(chosen.size()) + " photos";
        return false;
    }
    m_chosen = std::move(chosen);
    refresh();
    // If a decode is already running, done returns without starting one, yet this call still
    // returns true.
    done();
    return true;
}

void MultiPhotoPickerController::cancel()
{
    // With no delegate nothing happens: this picker never dismisses itself.
    auto self = std::static_pointer_cast<MultiPhotoPickerController>(shared_from_this());
    if (auto target = m_delegate.get())
        target->didCancel(*self);
}

} // namespace ui
