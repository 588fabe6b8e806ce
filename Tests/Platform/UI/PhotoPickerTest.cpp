/*
 * Tests the single and multi photo pickers over a photo library that is a folder on disk. SetUp
 * fills that folder with three pictures whose sides of 10, 20 and 30 tell them apart, a text file
 * and a PNG that does not decode. PickRecorder is the delegate of both pickers, keeps every record
 * it is handed and dismisses the picker. Decoding runs on the global queue: testsupport::runUntil
 * waits for a record to arrive, GlobalQueueGate holds worker jobs back so a test can look at the
 * state in between, and media::decodesOnThisThread shows whether the main loop decoded anything.
 */
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/Media/ScreenScale.h"
#include "Platform/UI/Controllers/ImagePickerController.h"
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"
#include "Tests/Support/GlobalQueueGate.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace uitest;

namespace {

// Delegate of both pickers: each callback records what it is handed and dismisses the picker
// unanimated, which is why the tests then expect PhotoPicker::shown() to be null.
class PickRecorder : public ui::ImagePickerControllerDelegate, public ui::MultiPhotoPickerControllerDelegate {
public:
    std::vector<ui::PickedMedia> picks;
    std::vector<media::ImagePtr> images;
    int cancels { 0 };

    void didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                               const ui::PickedMedia& info) override
    {
        // Keeps the single picker's image argument beside its record, so a test can compare it
        // with originalImage.
        images.push_back(image);
        picks.push_back(info);
        picker.dismissViewController(false);
    }
    void didFinishPickingMediaWithInfo(ui::MultiPhotoPickerController& picker,
                                       const std::vector<ui::PickedMedia>& info) override
    {
        // Appends the records in the order the picker hands them over.
        picks.insert(picks.end(), info.begin(), info.end());
        picker.dismissViewController(false);
    }
    void didCancel(ui::MultiPhotoPickerController& picker) override
    {
        // Counts cancels, so a test can check that the multi picker reported exactly one.
        ++cancels;
        picker.dismissViewController(false);
    }
};

class PhotoPickerTest : public ShownScreenTest {
protected:
    void SetUp() override
    {
        ShownScreenTest::SetUp();
        library = dataDir() / "Photos";
        std::filesystem::create_directories(library);
        // Sides of 10, 20 and 30 let a test tell from pixelWidth which file a record came from;
        // c.PNG has an upper-case extension.
        writePhoto("b.png", 0xffff0000, 10);
        writePhoto("a.jpg", 0xff00ff00, 20);
        writePhoto("c.PNG", 0xff0000ff, 30);
        // The text file is left out of the library, while broken.png is listed but fails to
        // decode.
        std::ofstream(library / "notes.txt") << "not a photo";
        std::ofstream(library / "broken.png") << "not a picture";
    }

    // Encodes a square of one colour as JPEG at quality 0.9 when the name ends in .jpg, and as PNG
    // otherwise.
    void writePhoto(const std::string& name, uint32_t argb, double side)
    {
        auto picture = media::Image::filled({ side, side }, argb);
        const bool jpeg = name.ends_with(".jpg");
        std::ofstream(library / name, std::ios::binary) << *(jpeg ? picture->jpegData(0.9) : picture->pngData());
    }

    std::filesystem::path library;
    // One recorder per test, set as the delegate of every picker the test makes.
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();
};

// Keeps only file names, so expectations do not depend on where the data directory is.
std::vector<std::string> names(const std::vector<std::filesystem::path>& paths)
{
    std::vector<std::string> out;
    for (const auto& path : paths)
        out.push_back(path.filename().string());
    return out;
}

TEST_F(PhotoPickerTest, TheLibraryIsTheFolderOfItsSettingInNameOrder)
{
    EXPECT_EQ(media::PhotoLibrary::folder(), library) << "Photos in the data directory by default";
    // Name order puts b.png before broken.png because '.' sorts before 'r'; notes.txt is not in
    // the list.
    EXPECT_THAT(names(media::PhotoLibrary::photos()), ::testing::ElementsAre("a.jpg", "b.png", "broken.png", "c.PNG"));

    const auto elsewhere = dataDir() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The PHOTO_LIBRARY setting moves the library; an empty folder and a path that does not exist
    // both give no photos.
    foundation::Settings::set("PHOTO_LIBRARY", elsewhere.string());
    EXPECT_TRUE(media::PhotoLibrary::photos().empty());
    foundation::Settings::set("PHOTO_LIBRARY", "missing-folder");
    EXPECT_TRUE(media::PhotoLibrary::photos().empty()) << "a missing folder is an empty library";
}

TEST_F(PhotoPickerTest, TheCameraExistsOnlyWhenItsSettingIsOne)
{
    // Only the exact value "1" makes the camera available; the photo library source is available
    // whatever the setting.
    const std::vector<std::pair<std::string, bool>> cases { { "0", false }, { "1", true }, { "yes", false }, { "", false } };
    for (const auto& [value, expected] : cases) {
        foundation::Settings::set("CAMERA", value);
        EXPECT_EQ(ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera), expected) << value;
        EXPECT_TRUE(ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::PhotoLibrary));
    }
}

TEST_F(PhotoPickerTest, APickHandsTheSamePictureAsOriginalAndEditedWhenEditingIsAllowed)
{
    for (const bool editing : { true, false }) {
        auto picker = std::make_shared<ui::ImagePickerController>();
        picker->setAllowsEditing(editing);
        picker->setDelegate(recorder);
        root->presentViewController(picker, false);
        ASSERT_EQ(ui::PhotoPicker::shown(), picker);

        std::string error;
        const size_t before = recorder->picks.size();
        // pickFiles accepts at once, and the record arrives later, once decoding on the global
        // queue is done.
        ASSERT_TRUE(picker->pickFiles({ library / "c.PNG" }, error)) << error;
        ASSERT_TRUE(testsupport::runUntil([&] { return recorder->picks.size() > before; })) << "decoded on the global queue";
        const auto& info = recorder->picks.back();
        ASSERT_TRUE(info.originalImage);
        EXPECT_EQ(info.originalImage->pixelWidth(), 30);
        // With editing allowed the edited image is the original itself; without it there is none.
        EXPECT_EQ(info.image(ui::PickedMedia::kEditedImage), editing ? info.originalImage : nullptr);
        EXPECT_EQ(recorder->images.back(), info.originalImage);
        EXPECT_EQ(info.mediaType, "public.image");
        // The reference URL is built from the file's stem and upper-cased extension: c.PNG gives
        // id=c&ext=PNG, and a.jpg below gives ext=JPG.
        EXPECT_EQ(info.referenceURL, "assets-library://asset/asset.PNG?id=c&ext=PNG");
        EXPECT_EQ(ui::PhotoPicker::shown(), nullptr) << "the delegate dismissed it";
    }
}

TEST_F(PhotoPickerTest, ATapOnTheGridPicksAndFilesThatDoNotLoadAreRefused)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);

    std::string error;
    // Refused: a file that does not decode, one that does not exist, and two files for a picker
    // that takes one.
    EXPECT_FALSE(picker->pickFiles({ library / "broken.png" }, error));
    EXPECT_FALSE(picker->pickFiles({ library / "gone.png" }, error));
    EXPECT_FALSE(picker->pickFiles({ library / "a.jpg", library / "b.png" }, error)) << "one picture only";
    EXPECT_TRUE(recorder->picks.empty());

    auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
    ASSERT_TRUE(grid);
    // Four cells: the text file is left out and broken.png is kept.
    ASSERT_EQ(grid->photos().size(), 4u);
    auto cell = grid->cellAt(1); // b.png, second in the grid
    ASSERT_TRUE(window->tap(cell->convertPointToView(cell->bounds().center(), nullptr)));
    // isPicking turns false once the decoded pick has been delivered.
    ASSERT_TRUE(testsupport::runUntil([&] { return !picker->isPicking(); }));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].originalImage->pixelWidth(), 10);
}

TEST_F(PhotoPickerTest, CancelGoesToTheDelegateWhoseDefaultDismisses)
{
    // Plain overrides nothing, so cancel reaches the delegate's default, which dismisses; the
    // advance lets any transition of that dismissal finish.
    class Plain : public ui::ImagePickerControllerDelegate {};
    auto plain = std::make_shared<Plain>();
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setDelegate(plain);
    root->presentViewController(picker, false);
    picker->cancel();
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PhotoPickerTest, TheMultiPickerReturnsOneRecordPerPhotoInItsOwnOrder)
{
    auto picker = std::make_shared<ui::MultiPhotoPickerController>();
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);

    std::string error;
    // Handed c and then a, the picker still returns them in library order, a (20) then c (30).
    ASSERT_TRUE(picker->pickFiles({ library / "c.PNG", library / "a.jpg" }, error)) << error;
    ASSERT_TRUE(testsupport::runUntil([&] { return !picker->isPicking(); }));
    ASSERT_EQ(recorder->picks.size(), 2u);
    EXPECT_EQ(recorder->picks[0].originalImage->pixelWidth(), 20) << "a.jpg comes first in the library";
    EXPECT_EQ(recorder->picks[1].originalImage->pixelWidth(), 30);
    // The multi picker hands over no edited image.
    EXPECT_EQ(recorder->picks[0].editedImage, nullptr);
    EXPECT_EQ(recorder->picks[0].referenceURL, "assets-library://asset/asset.JPG?id=a&ext=JPG");
}

TEST_F(PhotoPickerTest, TheMultiPickerRefusesFilesOutsideItsLibraryAndReportsCancel)
{
    auto picker = std::make_shared<ui::MultiPhotoPickerController>();
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);
    const auto outside = dataDir() / "outside.png";
    // A copy of b.png that decodes, refused only because it lies outside the library folder.
    std::filesystem::copy_file(library / "b.png", outside);

    std::string error;
    EXPECT_FALSE(picker->pickFiles({ outside }, error));
    EXPECT_FALSE(picker->pickFiles({ library / "broken.png" }, error));
    EXPECT_TRUE(recorder->picks.empty());
    // cancel reaches didCancel, which counts it and dismisses the picker.
    picker->cancel();
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_EQ(ui::PhotoPicker::shown(), nullptr);
}

TEST_F(PhotoPickerTest, TheMultiPickerShowsTheTextsItIsGiven)
{
    auto picker = std::make_shared<ui::MultiPhotoPickerController>();
    // The count texts are %d formats. With four photos, photoCount formats to the count text, and
    // the select button switches between selectAll and deselectAll as toggleAll chooses and clears
    // every cell.
    picker->setTexts({ .selectAll = "すべての写真を選択", .deselectAll = "すべての写真の選択を解除",
                       .photoCount = "写真%d枚", .videoCount = "ビデオ%d本", .photoAndVideoCount = "写真%d枚、ビデオ%d本" });
    // Loads the view before the texts are read.
    picker->view();
    EXPECT_EQ(picker->countText(), "写真4枚");
    EXPECT_EQ(picker->selectButtonTitle(), "すべての写真を選択");
    picker->toggleAll();
    EXPECT_EQ(picker->selectButtonTitle(), "すべての写真の選択を解除");
    auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
    EXPECT_THAT(grid->status(), ::testing::HasSubstr("写真4枚"));
    // Index 3 is c.PNG, the last cell, chosen along with the rest.
    EXPECT_TRUE(grid->isChosen(3));
    picker->toggleAll();
    EXPECT_FALSE(grid->isChosen(3));
}

TEST_F(PhotoPickerTest, TheGridDecodesItsPhotosOffTheMainLoopAtTheirCellsSize)
{
    // A photo far larger than a cell.
    std::ofstream(library / "d.png", std::ios::binary)
        << *media::encodePng({ 1200, 800, std::vector<uint32_t>(1200 * 800, 0xFF808000u) });
    // Decodes done on the main thread so far, compared again after the gate opens.
    const auto decodedHere = media::decodesOnThisThread();
    testsupport::GlobalQueueGate gate; // the grid's decoding waits behind it
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);
    auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->photos().size(), 5u);
    // A second on the clock with the gate closed: no cell has its image yet.
    advance(1.0);
    for (size_t i = 0; i < grid->photos().size(); ++i) {
        EXPECT_EQ(grid->cellAt(i)->currentBackgroundImage(), nullptr) << i << ": the worker has the job";
        EXPECT_FALSE(grid->cellAt(i)->backgroundColor().isClear()) << i << ": the placeholder shows";
    }

    gate.open();
    const auto broken = grid->cellAt(2);
    // Waits for the last cell's image and the broken cell's title.
    ASSERT_TRUE(testsupport::runUntil([&] { return grid->cellAt(4)->currentBackgroundImage() && !broken->currentTitle().empty(); }));
    EXPECT_EQ(media::decodesOnThisThread(), decodedHere) << "the main loop decoded nothing";
    EXPECT_EQ(broken->currentTitle(), "broken.png") << "a photo that does not decode is named in its place";
    const auto cell = grid->cellAt(4);
    const auto photo = cell->currentBackgroundImage();
    // The thumbnail is decoded at the cell's width times the screen scale. Its height is that side
    // rounded up, and its width keeps 3:2 with halves rounded up: for a side of 101 pixels, (101 *
    // 3 + 1) / 2 = 152.
    const double side = cell->bounds().size.width * media::screenScale();
    EXPECT_EQ(photo->pixelHeight(), static_cast<int>(std::ceil(side))) << "covers the cell, no more";
    EXPECT_EQ(photo->pixelWidth(), (static_cast<int>(std::ceil(side)) * 3 + 1) / 2);
    EXPECT_NEAR(photo->size().width, 1200, 0.5) << "its size in points stays the photo's";
    // Once the image shows, the placeholder colour is cleared.
    EXPECT_TRUE(cell->backgroundColor().isClear());
}

TEST_F(PhotoPickerTest, APickedPhotoIsDecodedOffTheMainLoopAndHandedOverWhenReady)
{
    // Runs the same check for both pickers through their shared PhotoPicker type.
    for (const bool several : { false, true }) {
        std::shared_ptr<ui::PhotoPicker> picker;
        if (several) {
            auto multi = std::make_shared<ui::MultiPhotoPickerController>();
            multi->setDelegate(recorder);
            picker = multi;
        } else {
            auto single = std::make_shared<ui::ImagePickerController>();
            single->setDelegate(recorder);
            picker = single;
        }
        root->presentViewController(picker, false);
        recorder->picks.clear();
        const auto decodedHere = media::decodesOnThisThread();
        {
            testsupport::GlobalQueueGate gate; // the worker has the job, behind the gate
            std::string error;
            ASSERT_TRUE(picker->pickFiles({ library / "c.PNG" }, error)) << error;
            // While the gate holds the job, a second on the clock delivers nothing and the picker
            // stays busy.
            advance(1.0);
            EXPECT_TRUE(picker->isPicking()) << several;
            EXPECT_TRUE(recorder->picks.empty()) << several << ": nothing is handed over before the photo is decoded";
            std::string second;
            // Only the single picker is asked for a second pick; for the multi picker the && stops
            // before pickFiles runs.
            EXPECT_FALSE(!several && picker->pickFiles({ library / "b.png" }, second)) << "one pick at a time";
        }
        // Leaving the block destroys the gate and lets the worker decode, after which the record
        // arrives.
        ASSERT_TRUE(testsupport::runUntil([&] { return !recorder->picks.empty(); })) << several;
        EXPECT_EQ(recorder->picks.size(), 1u) << several;
        EXPECT_EQ(recorder->picks.front().originalImage->pixelWidth(), 30) << several << ": the photo whole";
        EXPECT_EQ(media::decodesOnThisThread(), decodedHere) << several << ": the main loop decoded nothing";
        EXPECT_EQ(ui::PhotoPicker::shown(), nullptr);
    }
}

} // namespace
