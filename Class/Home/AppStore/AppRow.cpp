/*
 * Builds an app row as a fresh cell on each call, from three parts. The icon is loaded with the
 * look's placeholder, the name is left-aligned, and a ZYView shows stars rated by the app's hot
 * value. Extra pieces attach afterwards: addDownloadButton puts a row-tagged button on the cell,
 * and starsOf finds the ZYView again among the cell's subviews.
 */
#include "Class/Home/AppStore/AppRow.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Text/Label.h"

AppRowLook AppRowLook::xingxing(ui::Rect icon, ui::Rect name, ui::Point stars, ui::Size starsGiven)
{
    // These rows name their half star as "", a name that names no picture: a half step leaves its
    // place empty. Left unnamed instead, ZYView would show the empty star there.
    return { icon, AppRow::kIconPlaceholder, name, 15, stars, starsGiven, "XINGXING2", "", "XINGXING" };
}

AppRowLook AppRowLook::numbered(ui::Rect icon, ui::Rect name, double nameFontSize, ui::Point stars)
{
    // The empty placeholder name makes build load these icons with no placeholder image.
    return { icon, "", name, nameFontSize, stars, { 200, 20 }, "0.png", "1.png", "2.png" };
}

ui::TableViewCellPtr AppRow::build(const listApp& app, const AppRowLook& look)
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kIdentifier);

    auto icon = ui::make<ui::ImageView>(look.icon);
    // An empty placeholder name becomes a null image, not a lookup of "".
    const auto placeholder = look.iconPlaceholder.empty() ? nullptr : media::Image::named(look.iconPlaceholder);
    media::ImageLoader::shared().load(app.logo, placeholder, icon);
    cell->addSubview(icon);

    auto name = ui::make<ui::Label>(look.name);
    name->setText(app.name);
    name->setTextColor(ui::Color::black());
    name->setFont(ui::Font::systemFont(look.nameFontSize));
    name->setTextAlignment(ui::TextAlignment::Left);
    name->setBackgroundColor(ui::Color::clear());
    cell->addSubview(name);

    auto stars = ui::make<ZYView>();
    // The stars are placed at the look's point with starsGiven as their size; the pictures then
    // size them.
    stars->setFrame({ look.stars, look.starsGiven });
    // The three names pass through as the look gives them, so xingxing's "" half star reaches
    // ZYView as a set name.
    stars->setImagesDeselected(look.emptyStar, look.halfStar, look.fullStar);
    stars->setBackgroundColor(ui::Color::clear());
    stars->displayRating(app.hot);
    cell->addSubview(stars);
    return cell;
}

ui::ButtonPtr AppRow::addDownloadButton(ui::TableViewCell& cell, int row)
{
    auto button = ui::make<ui::Button>(ui::Rect { 250, 10, 50, 30 });
    button->setTitle("下载", ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    // The tag carries the row, so the button's action can find its app without the cell.
    button->setTag(row);
    cell.addSubview(button);
    return button;
}

ZYView* AppRow::starsOf(const ui::TableViewCell& cell)
{
    // The first ZYView among the subviews is returned; a cell without one gives nullptr.
    for (const auto& view : cell.subviews()) {
        if (auto* stars = dynamic_cast<ZYView*>(view.get()))
            return stars;
    }
    return nullptr;
}
