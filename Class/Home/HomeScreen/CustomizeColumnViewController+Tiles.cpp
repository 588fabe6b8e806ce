// The tile grid: geometry, shaking, dragging, removing and adding tiles.

#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Helpers/Retain.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Switches touches off at the root of the screen's view tree (the window when
// there is one) until the last token is gone.
class InputBlock {
public:
    // Blocks are counted per root view. The first token records whether the root took touches and
    // switches them off; later tokens only add to the count. Example: two overlapping animations
    // take two tokens, and touches come back when the second one is released.
    static std::shared_ptr<void> over(ui::View& view)
    {
        ui::View* root = &view;
        while (root->superview())
            root = root->superview();
        auto& entry = blocks()[root];
        if (entry.count++ == 0) {
            entry.root = root->weak_from_this();
            entry.wasEnabled = root->isUserInteractionEnabled();
            root->setUserInteractionEnabled(false);
        }
        // The token owns no object; its deleter runs when the last copy is destroyed, so holding a
        // copy in an animation completion keeps input off until then.
        return std::shared_ptr<void>(nullptr, [root](void*) { release(root); });
    }

private:
    struct Entry {
        std::weak_ptr<ui::View> root;
        int count { 0 };
        bool wasEnabled { true };
    };

    static std::map<const ui::View*, Entry>& blocks()
    {
        static std::map<const ui::View*, Entry> table;
        return table;
    }

    // This restores the recorded state rather than simply turning touches on, and skips restoring
    // when the root is gone.
    static void release(const ui::View* root)
    {
        auto it = blocks().find(root);
        if (it == blocks().end() || --it->second.count > 0)
            return;
        if (auto view = it->second.root.lock())
            view->setUserInteractionEnabled(it->second.wasEnabled);
        blocks().erase(it);
    }
};

} // namespace

ui::Rect CustomizeColumnViewController::tileFrame(int index, double screenWidth)
{
    // Tiles are laid out four to a row; two margins of 20 and three gaps of 10 make up the 70
    // subtracted. Example: a width of 390 gives 80-wide tiles, and index 5 sits in row 1, column
    // 1, at (110, 110).
    const double width = (screenWidth - 70) / 4;
    return { 20 + (index % 4) * (width + 10), 60 + (index / 4) * 50.0, width, 30 };
}

double CustomizeColumnViewController::moreLabelY(size_t shownCount)
{
    // The label sits below the last row of tiles. Example: 7 or 8 shown tiles give 160; none gives
    // 60.
    return 60 + std::ceil(static_cast<double>(shownCount) / 4) * 50;
}

std::shared_ptr<void> CustomizeColumnViewController::blockUserInput()
{
    return InputBlock::over(*view());
}

ui::ButtonPtr CustomizeColumnViewController::makeTile(const std::string& title, int index)
{
    auto tile = ui::make<ui::Button>();
    tile->setTitle(title);
    tile->setTitleColor(ui::Color::black());
    tile->setBackgroundColor(ui::Color::clear());
    tile->setTag(index);
    return tile;
}

void CustomizeColumnViewController::connectTile(const ui::ButtonPtr& tile)
{
    // Both the tap (removal while shaking) and the long press (start shaking, then drag) are sent
    // to this screen.
    tile->addTarget(this, &CustomizeColumnViewController::buttonClicked, ui::ControlEvents::TouchUpInside);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(this, &CustomizeColumnViewController::longPressGesture);
    press->setMinimumPressDuration(kLongPressDuration);
    tile->addGestureRecognizer(std::move(press));
}

void CustomizeColumnViewController::startShaking(ui::Button& tile)
{
    auto shake = ui::BasicAnimation::withKeyPath("transform.rotation");
    // The tile swings kShakeAngle to either side of its current rotation, reversing each time,
    // with no end.
    const double rotation = tile.transform().rotation;
    shake.fromValue = rotation - kShakeAngle;
    shake.toValue = rotation + kShakeAngle;
    shake.duration = kShakeDuration;
    shake.autoreverses = true;
    shake.repeatCount = ui::BasicAnimation::kForever;
    tile.layer().addAnimation(shake, kShakeAnimationKey);
}

int CustomizeColumnViewController::indexOfPoint(ui::Point point, const ui::Button& withButton) const
{
    for (size_t i = 0; i < selectedColumnArray.size(); ++i) {
        const auto& tile = selectedColumnArray[i];
        // The dragged tile is skipped so it never finds itself under its own center; -1 means no
        // other tile is there.
        if (tile.get() != &withButton && tile->frame().contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CustomizeColumnViewController::reloadSelectedColumnFromIndex(int fromIndex, int toIndex)
{
    // The range is clamped and ordered, so callers may pass it either way round. Tags are set to
    // positions because removeTile and dropTile look tiles up by tag.
    const int last = static_cast<int>(selectedColumnArray.size()) - 1;
    const int first = std::max(0, std::min(fromIndex, toIndex));
    const int end = std::min(last, std::max(fromIndex, toIndex));
    for (int i = first; i <= end; ++i) {
        auto& tile = selectedColumnArray[static_cast<size_t>(i)];
        tile->setTag(i);
        tile->setFrame(tileFrame(i, screenWidth()));
    }
}

void CustomizeColumnViewController::longPressGesture(ui::LongPressGestureRecognizer& sender)
{
    auto* tile = dynamic_cast<ui::Button*>(sender.view());
    if (!tile)
        return;
    // Outside edit mode a long press only starts editing: Began shakes every tile and Ended turns
    // isShaking on. Dragging then needs a new press.
    if (!isShaking) {
        if (sender.state() == ui::GestureRecognizerState::Began) {
            for (const auto& shown : selectedColumnArray)
                startShaking(*shown);
        } else if (sender.state() == ui::GestureRecognizerState::Ended) {
            isShaking = true;
            showCompleteButton();
        }
        return;
    }
    switch (sender.state()) {
    case ui::GestureRecognizerState::Began:
        // startPoint is the grab point in the tile's own coordinates. Each change moves the center
        // by the finger's offset from that point, which keeps it under the finger.
        startPoint = sender.locationInView(tile);
        originPoint = tile->center();
        break;
    case ui::GestureRecognizerState::Changed: {
        const ui::Point finger = sender.locationInView(tile);
        const ui::Point center = tile->center();
        tile->setCenter({ center.x + finger.x - startPoint.x, center.y + finger.y - startPoint.y });
        break;
    }
    case ui::GestureRecognizerState::Ended:
        dropTile(*tile);
        break;
    default:
        break;
    }
}

void CustomizeColumnViewController::dropTile(ui::Button& tile)
{
    const int target = indexOfPoint(tile.center(), tile);
    // known rules out a tile whose tag no longer matches its position; such a tile only snaps
    // back.
    contain = target >= 0;
    const int from = tile.tag();
    const auto* shown = itemAt(selectedColumnArray, from);
    const bool known = shown && shown->get() == &tile;
    ui::View::animate(kAnimationDuration, [&] {
        tile.setTransform(ui::Transform::identity());
        tile.setAlpha(1);
        if (contain && known) {
            // Both arrays move the same entry, so tile i keeps showing column i; the tags and
            // frames in between are then renumbered.
            auto moved = selectedColumnArray[static_cast<size_t>(from)];
            selectedColumnArray.erase(selectedColumnArray.begin() + from);
            selectedColumnArray.insert(selectedColumnArray.begin() + target, moved);
            auto column = completingSelectionArray[static_cast<size_t>(from)];
            completingSelectionArray.erase(completingSelectionArray.begin() + from);
            completingSelectionArray.insert(completingSelectionArray.begin() + target, column);
            reloadSelectedColumnFromIndex(from, target);
        } else {
            // originPoint is the center recorded when the drag began.
            tile.setCenter(originPoint);
        }
    });
}

void CustomizeColumnViewController::buttonClicked(ui::Button& sender)
{
    if (!isShaking)
        return;
    removeTile(sender);
}

void CustomizeColumnViewController::removeTile(ui::Button& tile)
{
    // A tile whose tag does not point back to it is ignored, as in dropTile.
    const int index = tile.tag();
    const auto* shown = itemAt(selectedColumnArray, index);
    if (!shown || shown->get() != &tile)
        return;
    // Input stays off until the completion drops its copy of block, so no tap can reach the arrays
    // while they and the table disagree.
    auto block = blockUserInput();
    auto removed = selectedColumnArray[static_cast<size_t>(index)];
    ui::View::animate(
        kAnimationDuration,
        [&] {
            selectedColumnArray.erase(selectedColumnArray.begin() + index);
            // The removed column goes to the top of the list, but its row is inserted at row 0
            // only in the completion.
            unSelectedColumnArray.insert(unSelectedColumnArray.begin(), completingSelectionArray[static_cast<size_t>(index)]);
            completingSelectionArray.erase(completingSelectionArray.begin() + index);
            tile.setAlpha(0);
            const size_t left = selectedColumnArray.size();
            // When the remaining count is a multiple of 4, a row of tiles has emptied, so the
            // label moves up to moreLabelY(left). Example: removing one of 5 tiles leaves 4, and
            // the label goes to 110.
            if (left % 4 == 0)
                placeMoreLabel(60 + static_cast<double>(left / 4) * 50);
            // Removing the last tile needs no renumbering.
            if (static_cast<size_t>(index) != left)
                reloadSelectedColumnFromIndex(index, static_cast<int>(left) - 1);
        },
        [self = weakly(*this), removed, block](bool) mutable {
            // The tile is taken out of the view only after it has faded.
            removed->removeFromSuperview();
            if (auto screen = self.lock())
                screen->showTableView->insertRowsAtIndexPaths({ ui::IndexPath::forRow(0, 0) }, ui::TableViewRowAnimation::Fade);
            block.reset();
        });
}

void CustomizeColumnViewController::moveButton(const ui::Button& button, ui::Rect withCGRect, int index)
{
    auto block = blockUserInput();
    // A new tile is built from the button's title, and the button itself is left where it is.
    auto tile = makeTile(button.currentTitle(), index);
    tile->setFrame(withCGRect);
    view()->addSubview(tile);
    ui::View::animate(
        kAnimationDuration,
        [&] {
            // An index that is a multiple of 4 opens a new row of tiles, so the label drops below
            // it. Example: index 8 puts it at 210, which equals moreLabelY(9).
            if (index % 4 == 0)
                placeMoreLabel(60 + (index / 4 + 1) * 50.0);
            tile->setFrame(tileFrame(index, screenWidth()));
        },
        [self = weakly(*this), tile, block](bool) mutable {
            if (auto screen = self.lock()) {
                tile->layer().setBorderWidth(1);
                tile->layer().setBorderColor(ui::Color::lightGray());
                if (screen->isShaking)
                    screen->startShaking(*tile);
                screen->connectTile(tile);
                // The tile is appended last, so index must equal the count at this moment for its
                // tag to match its position. If the screen is gone, the tile is not added.
                screen->selectedColumnArray.push_back(tile);
            }
            block.reset();
        });
}
