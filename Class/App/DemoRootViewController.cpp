/*
 * Builds the demo root screen in code, stacking views top to bottom at fixed offsets across the
 * main screen's width: a 64-point themed bar with a centred title, a picture, a text field, a
 * button and a table. The button's touch-up calls showAlert, which shows a one-button alert. The
 * table's four fixed rows come from DemoRows, which the controller holds in m_rows.
 */
#include "Class/App/DemoRootViewController.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <iterator>

namespace {

const ui::Color kTheme = ui::Color::rgb255(0x1e, 0x88, 0xba);

const char* const kRows[] = { "校园新闻", "社团活动", "课程表", "校园WiFi" };

class DemoRows : public ui::TableViewDataSource {
public:
    // The row count follows the array's size, so adding an entry to kRows adds a row.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(std::size(kRows)); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override
    {
        // A reused "row" cell is taken when there is one. Its text is set on every call, so a
        // reused cell shows the row it is given and not its old one.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        cell->textLabel()->text = kRows[indexPath.row];
        return cell;
    }
};

} // namespace

void DemoRootViewController::viewDidLoad()
{
    auto root = view();
    const double width = ui::Screen::main().size.width;
    root->backgroundColor = ui::Color::white();

    auto bar = std::make_shared<ui::View>(ui::Rect { 0, 0, width, 64 });
    bar->backgroundColor = kTheme;
    root->addSubview(bar);
    // The title starts 20 points down the 64-point bar and is 44 high, so it fills the bar to its
    // bottom edge (20 + 44 = 64).
    auto title = std::make_shared<ui::Label>(ui::Rect { 0, 20, width, 44 });
    title->text = kTitle;
    title->textColor = ui::Color::white();
    title->font = ui::Font::boldSystemFont(18);
    title->textAlignment = ui::TextAlignment::Center;
    bar->addSubview(title);

    // Centred horizontally: on a screen 320 wide, x = (320 − 130) / 2 = 95.
    auto picture = std::make_shared<ui::ImageView>(ui::Rect { (width - 130) / 2, 80, 130, 60 });
    picture->image = media::Image::named(kPictureName);
    picture->contentMode = ui::ContentMode::ScaleAspectFit;
    root->addSubview(picture);

    auto field = std::make_shared<ui::TextField>(ui::Rect { 20, 156, width - 40, 36 });
    field->placeholder = kFieldPlaceholder;
    field->borderStyle = ui::TextBorderStyle::RoundedRect;
    root->addSubview(field);

    auto button = std::make_shared<ui::Button>(ui::Rect { 20, 204, width - 40, 40 });
    button->setTitle(kAlertButtonTitle);
    button->setTitleColor(ui::Color::white());
    button->backgroundColor = kTheme;
    button->layer.cornerRadius = 5;
    button->addTarget(this, &DemoRootViewController::showAlert, ui::ControlEvents::TouchUpInside);
    root->addSubview(button);

    // The controller holds the data source in m_rows, so the data source lives as long as the
    // screen.
    m_rows = std::make_shared<DemoRows>();
    // The table starts at y 260, just below the button (204 + 40 = 244), and takes the rest of the
    // root's height.
    auto table = std::make_shared<ui::TableView>(ui::Rect { 0, 260, width, root->bounds().height() - 260 });
    table->setDataSource(m_rows);
    table->reloadData();
    root->addSubview(table);
}

void DemoRootViewController::showAlert()
{
    // The empty weak pointer gives the alert no delegate. kAlertOk is the only button title
    // passed.
    auto alert = std::make_shared<ui::AlertView>(kAlertTitle, kAlertMessage, std::weak_ptr<ui::AlertViewDelegate>(), kAlertOk);
    alert->show();
}
