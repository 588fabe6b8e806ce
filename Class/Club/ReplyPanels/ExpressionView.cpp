/*
 * Builds an emoticon page: first the background picture at its fixed size, then, through
 * loadFacialView, a grid of face buttons. Each button carries its index as its tag and reports it
 * to the delegate as the face name.
 */
#include "Class/Club/ReplyPanels/ExpressionView.h"

#include "Platform/UI/Controls/ImageView.h"

ExpressionView::ExpressionView(const ui::Rect& frame)
    : View(frame)
{
    // The picture is wider than a page and is not clipped.
    auto background = ui::make<ui::ImageView>(ui::Rect { 0, 0, kBackgroundWidth, kBackgroundHeight });
    background->setImage(media::Image::named(kBackgroundPicture));
    addSubview(background);
}

void ExpressionView::loadFacialView(int page, ui::Size size)
{
    for (int row = 0; row < kRowsPerPage; ++row) {
        for (int column = 0; column < kFacesPerRow; ++column) {
            // Example: page 3, row 2, column 6 gives 84 + 14 + 6 = 104, which is past kFaceCount
            // and is skipped. So the last page carries only faces 84 to 98, and a negative page
            // adds nothing.
            const int index = page * kFacesPerPage + row * kFacesPerRow + column;
            if (index < 0 || index >= kFaceCount)
                continue;
            auto face = ui::Button::buttonWithType(ui::ButtonType::Custom);
            face->setFrame({ size.width * column, size.height * row, size.width, size.height });
            // The picture name and the tag are both the index, and faceName reads the tag back.
            face->setImage(media::Image::named(std::to_string(index)));
            face->setTag(index);
            face->addTarget(this, &ExpressionView::selected, ui::ControlEvents::TouchUpInside);
            addSubview(face);
        }
    }
}

void ExpressionView::selected(ui::Button& sender)
{
    // Every club screen answers this; the page does not ask first.
    if (auto* target = delegate.get())
        target->selectedFacialView(faceName(sender));
}
