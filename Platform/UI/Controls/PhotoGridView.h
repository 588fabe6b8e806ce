#pragma once
// The pickers' face: a bar with a title and buttons over a scrolling grid of
// the library's photos, four to a row. A tap on a photo reports its index.
// The photos are decoded off the main loop at their cells' size; a cell is
// tappable before its photo shows.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/ScrollView.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class PhotoGridView : public View {
public:
    PhotoGridView(const Rect& frame, std::vector<std::filesystem::path> photos);
    std::string className() const override { return "PhotoGridView"; }
    void layoutSubviews() override;

    const std::vector<std::filesystem::path>& photos() const { return m_photos; }
    void setTitle(const std::string& title) { m_title->setText(title); }
    // Buttons of the bar, at its left and right.
    ButtonPtr leftButton() const { return m_left; }
    ButtonPtr rightButton() const { return m_right; }
    // Without its own bar the grid starts with the status line: a picker that a
    // navigation controller wraps shows its title and buttons in that bar.
    void setShowsBar(bool shows);
    bool showsBar() const { return m_showsBar; }
    // A line under the bar (counts, hints).
    void setStatus(const std::string& status) { m_status->setText(status); }
    std::string status() const { return m_status->text(); }

    void setOnPhotoTap(std::function<void(size_t index)> onTap) { m_onTap = std::move(onTap); }
    // Marks a photo as chosen (the multi-photo picker's check).
    void setChosen(size_t index, bool chosen);
    bool isChosen(size_t index) const;
    ButtonPtr cellAt(size_t index) const { return index < m_cells.size() ? m_cells[index] : nullptr; }

    static constexpr double kBarHeight = 64;
    static constexpr double kStatusHeight = 24;
    static constexpr int kColumns = 4;

private:
    void loadPhotos();
    void photoTapped(Control* sender);

    std::vector<std::filesystem::path> m_photos;
    LabelPtr m_title;
    LabelPtr m_status;
    ButtonPtr m_left;
    ButtonPtr m_right;
    std::shared_ptr<ScrollView> m_grid;
    std::vector<ButtonPtr> m_cells;
    std::function<void(size_t)> m_onTap;
    bool m_showsBar { true };
};

} // namespace ui
