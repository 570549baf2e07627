/*
 * Drives the skin chooser dialog with simulated mouse and keyboard input and checks which skin
 * file the engine ends up with. Each dialog is built from a folder and an engine; the test then
 * reads the thumbnail grid, and a choice travels from grid to dialog to engine, where
 * currentFile() shows the outcome. Tests about names and choices use small folders of placeholder
 * files, while those needing real pictures or styling unpack the pack. The application object must
 * exist before an engine or dialog is made, so the fixtures or the tests set it up first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_test_support.h"

namespace {

using lw::test::TempTree;

// Reads the texts in row order, so comparing the result with a list checks the sorting as well as
// the contents.
QStringList captions(const QListWidget* grid)
{
    QStringList shown;
    for (int i = 0; i < grid->count(); ++i)
        shown << grid->item(i)->text();
    return shown;
}

// Previews of any case, in no particular order, with files that are not previews.
struct PreviewFolder {
    PreviewFolder()
    {
        // The application comes first because the tests build widgets right after this fixture.
        // The placeholder text is enough, since these tests depend on file names alone. One
        // preview lies in a subfolder and must stay out of the grid.
        lw::test::testApplication();
        for (const char* name : {"Zebra.jpg", "b.jpg", "Ocean.JPG", "apple.jpg", "Ocean.skn", "notes.txt", "sub/deep.jpg"})
            scratch.file(name, "not a picture");
    }
    QString folder() const { return QString::fromStdString(scratch.root()); }
    TempTree scratch;
};

TEST(SkinChooser, ShowsEveryPreviewOfTheFolderByNameWithoutRegardToCase)
{
    PreviewFolder previews;
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(previews.folder(), engine);
    // A plain character-code sort would put capitals first: Ocean, Zebra, apple, b.
    EXPECT_EQ(captions(chooser.thumbnails()), QStringList({"apple", "b", "Ocean", "Zebra"}));
    EXPECT_EQ(chooser.windowTitle(), "Select Skin");
    EXPECT_EQ(chooser.size(), QSize(848, 650));
    // Equal minimum and maximum sizes mean the user can't resize the dialog.
    EXPECT_EQ(chooser.minimumSize(), chooser.maximumSize());
}

TEST(SkinChooser, CaptionsAndSkinFilesComeFromTheFirstJpgOfTheName)
{
    const struct {
        const char* preview;
        const char* caption;
        const char* skin;
    } cases[] = {
        {"Ocean.JPG", "Ocean", "Ocean.skn"},
        {"Deep Sea.jpg", "Deep Sea", "Deep Sea.skn"},
        {"old.Jpg.jpg", "old.jpg", "old.skn.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::SkinChooserDialog::captionOf(c.preview), QString::fromUtf8(c.caption));
        EXPECT_EQ(lw::SkinChooserDialog::skinNameOf(c.preview), QString::fromUtf8(c.skin));
    }
}

TEST(SkinChooser, ADoubleClickAppliesTheMatchingSkinAndCloses)
{
    PreviewFolder previews;
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(previews.folder(), engine);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QListWidget* grid = chooser.thumbnails();
    // Row 2 is Ocean in the sorted order apple, b, Ocean, Zebra.
    const QRect ocean = grid->visualItemRect(grid->item(2));
    // The item view accepts a double click only on the item pressed before it, so a plain click at
    // the same point goes first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, ocean.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, ocean.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.isVisible(); }, 2000));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // The preview is "Ocean.JPG", yet the skin is looked up as "Ocean.skn". That file holds
    // placeholder text, so the check is on the file handed over and not on any styling.
    EXPECT_EQ(engine.currentFile(), previews.folder() + "/Ocean.skn");
}

TEST(SkinChooser, EscapeClosesWithoutAChange)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    lw::SkinEngine engine;
    engine.apply(folder + "/Carbon.skn");
    // Taken after Carbon is applied, so the last check compares with a skin in use rather than
    // with an empty sheet.
    const QString sheet = qApp->styleSheet();
    lw::SkinChooserDialog chooser(folder, engine);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    // Gives the dialog a current thumbnail, so Escape has a selection to discard.
    chooser.thumbnails()->setCurrentRow(5);
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.isVisible(); }, 2000));
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    EXPECT_EQ(engine.currentFile(), folder + "/Carbon.skn");
    EXPECT_EQ(qApp->styleSheet(), sheet);
}

TEST(SkinChooser, ThePackFillsFourThumbnailsARowWithNothingCut)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(folder, engine);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QListWidget* grid = chooser.thumbnails();
    // Stops the test here if thumbnails are missing, because item() returns null for a row that
    // doesn't exist and the lines below dereference it.
    ASSERT_EQ(grid->count(), 60);
    EXPECT_EQ(grid->item(0)->text(), "00-default");
    // Thumbnails in one column share a left edge, so the number of distinct edges is the number of
    // columns.
    QSet<int> columns;
    for (int i = 0; i < grid->count(); ++i)
        columns.insert(grid->visualItemRect(grid->item(i)).left());
    // Four a row at the width it was drawn for; on a narrower screen as many as fit whole.
    const int fitting = grid->viewport()->width() / grid->gridSize().width();
    // The integer division counts whole cells only. With cells 200 wide, a viewport of 700 fits 3
    // and expects 3 columns, while one of 1000 fits 5 and still expects 4.
    EXPECT_EQ(columns.size(), std::min(4, fitting));
    // Ties the two together both ways: four cells fit exactly when the dialog has its full width.
    EXPECT_EQ(fitting >= 4, chooser.width() >= 848);
    const QRect last = grid->visualItemRect(grid->item(3));
    EXPECT_LE(last.right(), grid->viewport()->width()) << "the fourth thumbnail of a row is cut";
    // A null image would mean that the item carries no decoded picture, only its caption.
    EXPECT_FALSE(grid->item(0)->data(Qt::DecorationRole).value<QImage>().isNull());
}

TEST(SkinChooser, AnEmptyFolderShowsNoThumbnails)
{
    TempTree scratch;
    lw::test::testApplication();
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(QString::fromStdString(scratch.root()), engine);
    EXPECT_EQ(chooser.thumbnails()->count(), 0);
}

// Typing a name picks the skin whose whole name it begins, spaces included; the chooser
// stays open until Enter applies it.
TEST(SkinChooser, TypingANameWithASpaceSelectsThatSkin)
{
    TempTree scratch;
    lw::test::testApplication();
    // The names share beginnings on purpose: "deep" fits three of them, "deep " leaves Deep Blue
    // and Deep Sea, and "deep s" leaves only Deep Sea. Were the space not part of the search, the
    // "s" alone would match nothing.
    for (const char* name : {"Deep.jpg", "Deep Blue.jpg", "Deep Sea.jpg", "Desert.jpg"})
        scratch.file(name, "not a picture");
    const QString folder = QString::fromStdString(scratch.root());
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(folder, engine);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QListWidget* grid = chooser.thumbnails();
    grid->setFocus();
    // Typing pauses on a loaded machine: the name is typed "at once" whatever the pauses.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60'000);
    QTest::keyClicks(grid, QStringLiteral("deep s"));
    // The interval belongs to the whole application. It is put back before the next ASSERT, which
    // could leave the test early and pass the long interval on to later tests.
    QApplication::setKeyboardInputInterval(interval);
    ASSERT_NE(grid->currentItem(), nullptr);
    EXPECT_EQ(grid->currentItem()->text(), "Deep Sea");
    EXPECT_TRUE(chooser.isVisible()) << "the space was taken for a choice";
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.isVisible(); }, 2000));
    EXPECT_EQ(engine.currentFile(), folder + "/Deep Sea.skn");
}

} // namespace
