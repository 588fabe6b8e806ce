#pragma once
// The row every app list shows: a new "BBSItem" cell on each call with the
// app's icon, its name and its stars. The lists differ only in frames, fonts
// and pictures, which each list names in its AppRowLook.

#include "Class/Home/AppStore/ZYView.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <optional>
#include <string>

struct AppRowLook {
    ui::Rect icon;
    std::string iconPlaceholder; // "" loads without a placeholder
    ui::Rect name;
    double nameFontSize { 15 };
    ui::Point stars;
    ui::Size starsGiven { 200, 20 }; // the size the stars are placed with, before their pictures size them
    std::optional<std::string> emptyStar;
    std::optional<std::string> halfStar;
    std::optional<std::string> fullStar;

    // The recommendation and search rows: "XINGXING2", "" and "XINGXING"; a half step's place stays empty.
    static AppRowLook xingxing(ui::Rect icon, ui::Rect name, ui::Point stars, ui::Size starsGiven);
    // The further lists: "0.png", "1.png", "2.png", icons without a placeholder.
    static AppRowLook numbered(ui::Rect icon, ui::Rect name, double nameFontSize, ui::Point stars);
};

class AppRow {
public:
    static constexpr const char* kIdentifier = "BBSItem";
    static constexpr const char* kIconPlaceholder = "Icon-76.png";

    static ui::TableViewCellPtr build(const listApp& app, const AppRowLook& look);
    // The "下载" button of a row, at (250, 10), 50 × 30, on the theme colour, tagged with the row.
    static ui::ButtonPtr addDownloadButton(ui::TableViewCell& cell, int row);
    // The row's stars (tests read them).
    static ZYView* starsOf(const ui::TableViewCell& cell);
};
