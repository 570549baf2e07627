#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/settings_backend.h"
#include "print/listing_family.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/print_tree_view_window.h"
#include "ui/tree_window_fixture.h"
#include "ui/widgets/font_list.h"

namespace {

using lw::FileTreeModel;
using lw::PrintTreeViewWindow;
using lw::test::kUnitedStates;
using lw::test::TempTree;
using lw::test::Texts;
using lw::test::TreeWindow;

TEST(PrintTreeViewWindow, OpensWithTheDescribedControlsAndKeepsThePanelCentred)
{
    TreeWindow w;
    PrintTreeViewWindow* window = w.open();
    EXPECT_EQ(window->objectName(), "frmPrintTreeView");
    EXPECT_EQ(window->windowTitle(), "Print Tree View");
    // As drawn for, unless the screen is smaller.
    const QSize frame = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->size(), QSize(980, 670).boundedTo(window->screen()->availableGeometry().size() - frame));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_NE(window->minimumSize(), window->maximumSize());

    struct Box {
        const char* name;
        const char* caption;
    };
    for (const Box& box : {Box {"chkShowFiles", "Show Files"}, Box {"chkShowColumns", "Show Columns"}, Box {"chkSize", "Size"},
                           Box {"chkType", "Type"}, Box {"chkDateModified", "Date Modified"}, Box {"chkDateCreated", "Date Created"},
                           Box {"chkDateAccessed", "Date Accessed"}, Box {"chkAttributes", "Attributes"}}) {
        auto* check = w.control<QCheckBox>(box.name);
        EXPECT_EQ(check->text(), box.caption);
        EXPECT_TRUE(check->isChecked()) << box.name;
    }
    EXPECT_EQ(w.control<QCheckBox>("chkSize")->parentWidget()->property("title").toString(), " Columns to Include ");
    auto* sizeFormat = w.control<QComboBox>("cboFileSizeFormat");
    ASSERT_EQ(sizeFormat->count(), 3);
    EXPECT_EQ(sizeFormat->itemText(0), "Bytes");
    EXPECT_EQ(sizeFormat->itemText(1), "KB");
    EXPECT_EQ(sizeFormat->itemText(2), "Automatic (Bytes/KB/MB)");
    EXPECT_EQ(sizeFormat->currentIndex(), 2);
    auto* fontSize = w.control<QComboBox>("cboFontSize");
    ASSERT_EQ(fontSize->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(fontSize->itemText(i), QString::number(8 + i));
    EXPECT_EQ(w.control<QPushButton>("cmdPreview")->text(), "Pre&view/\nPrint");
    EXPECT_NE(w.control<QPushButton>("cmdClose"), nullptr);
    auto* tree = w.control<QTreeView>("Tree1");
    EXPECT_EQ(tree->model()->headerData(6, Qt::Horizontal).toString(), "Attr");
    EXPECT_TRUE(tree->isExpanded(w.model().computerIndex()));
    EXPECT_TRUE(tree->rootIsDecorated());
    EXPECT_TRUE(tree->header()->sectionsMovable());

    // The tree fills the window above the strip along the bottom; the panel, as large as its
    // controls need, is centred in the strip at every size.
    QWidget* panel = window->controlPanel();
    QWidget* strip = panel->parentWidget();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (QSize size : {QSize(980, 670), QSize(1211, 800), QSize(700, 500)}) {
        window->resize(size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(tree->geometry(), QRect(0, 0, size.width(), strip->y())) << size.width();
        EXPECT_EQ(strip->geometry(), QRect(0, strip->y(), size.width(), size.height() - strip->y())) << size.width();
        EXPECT_GE(panel->width(), panel->sizeHint().width());
        EXPECT_GE(panel->height(), panel->sizeHint().height());
        EXPECT_LE(std::abs(panel->x() - (strip->width() - panel->x() - panel->width())), 1) << size.width();
    }
}

TEST(PrintTreeViewWindow, HintsLabelShowsTheHintsMessage)
{
    TreeWindow w;
    w.open();
    auto* hints = w.control<QLabel>("lblHints");
    EXPECT_EQ(hints->text(), "Hints on Adjusting Display");
    EXPECT_EQ(hints->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(hints->font().underline());
    // Drawn in the skin's link colour, which the contrast test checks under every skin.
    EXPECT_EQ(hints->foregroundRole(), QPalette::Link);

    QString title, text;
    // The answer has to be in place before the click, because a modal box keeps control until it
    // is closed. Its title and text are copied out while it is still open.
    lw::test::ModalAnswers answers({[&](QWidget* box) {
        title = box->windowTitle();
        text = lw::test::messageBoxText(box);
        box->close();
    }});
    // A label has no click() as buttons have, so a real press and release are sent to it.
    QTest::mouseClick(hints, Qt::LeftButton);
    EXPECT_EQ(title, "Hints on Adjusting Display");
    EXPECT_EQ(text, "- Click on any column header to sort by that column\n"
                    "(click again to switch between ascending and descending sort).\n"
                    "- Drag column headers to move columns.\n"
                    "- Drag column header separators to resize columns.\n");
}

TEST(PrintTreeViewWindow, EachColumnBoxShowsAndHidesItsColumnWhileColumnsAreShown)
{
    TreeWindow w;
    w.open();
    QTreeView* tree = w.window->tree();
    // Listed in the order of the columns, so that SizeColumn plus the position here gives the
    // column: chkSize at 0 is SizeColumn itself, and chkAttributes at 5 is AttributesColumn.
    // Another order would test the wrong columns.
    const char* boxes[] = {"chkSize", "chkType", "chkDateModified", "chkDateCreated", "chkDateAccessed", "chkAttributes"};
    for (int box = 0; box < 6; ++box) {
        const int column = FileTreeModel::SizeColumn + box;
        auto* check = w.control<QCheckBox>(boxes[box]);
        // One box is off at a time. The inner loop goes over the names' column too, which has no
        // box and has to stay, and the second click brings the column back before the next box is
        // tried.
        check->click();
        for (int other = 0; other < FileTreeModel::ColumnCount; ++other)
            EXPECT_EQ(tree->isColumnHidden(other), other == column) << boxes[box] << " unchecked, column " << other;
        check->click();
        EXPECT_FALSE(tree->isColumnHidden(column)) << boxes[box];
    }

    // Without columns the bare tree: no header, the names alone, and the boxes change nothing.
    w.control<QCheckBox>("chkShowColumns")->click();
    EXPECT_TRUE(tree->isHeaderHidden());
    // Starts at 1 because the names in column 0 remain visible.
    for (int column = 1; column < FileTreeModel::ColumnCount; ++column)
        EXPECT_TRUE(tree->isColumnHidden(column)) << column;
    // Off and on again: even a box that ends up checked must not bring its column back while
    // columns are off.
    w.control<QCheckBox>("chkType")->click();
    w.control<QCheckBox>("chkType")->click();
    EXPECT_TRUE(tree->isColumnHidden(FileTreeModel::TypeColumn));
    // A single click this time, made while columns are off. The choice has to be remembered, so
    // that the attributes column alone stays hidden when the columns return.
    w.control<QCheckBox>("chkAttributes")->click();
    w.control<QCheckBox>("chkShowColumns")->click();
    EXPECT_FALSE(tree->isHeaderHidden());
    for (int column = 1; column < FileTreeModel::ColumnCount; ++column)
        EXPECT_EQ(tree->isColumnHidden(column), column == FileTreeModel::AttributesColumn) << column;
}

TEST(PrintTreeViewWindow, ShowFilesHidesTheFilesAndKeepsTheFolders)
{
    TreeWindow w;
    w.open();
    // The same index serves before and after the files are hidden, which works because Docs itself
    // does not change its row.
    const QModelIndex docs = w.expand({"Docs"});
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "a.txt", "B.txt", "c.bin"}));
    w.control<QCheckBox>("chkShowFiles")->click();
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub"}));
    // A folder read while files are hidden shows its files once they are shown again.
    const QModelIndex sub = w.expand({"Docs", "Sub"});
    // Sub holds nothing but inner.txt, so with files hidden it has no rows and must not claim to
    // have children.
    EXPECT_EQ(w.model().rowCount(sub), 0);
    EXPECT_FALSE(w.model().hasChildren(sub));
    w.control<QCheckBox>("chkShowFiles")->click();
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "a.txt", "B.txt", "c.bin"}));
    // Nothing is expanded again here: the file comes from the reading done while files were
    // hidden. Folders stand before files, so Sub keeps row 0 and its index still fits.
    EXPECT_EQ(w.column(sub, 0), (Texts {"inner.txt"}));
}

TEST(PrintTreeViewWindow, SizesShowInBytesKilobytesOrAutomatically)
{
    TreeWindow w;
    w.open();
    const QModelIndex docs = w.expand({"Docs"});
    // The index is the entry chosen in the format list. Sub comes first with an empty text, since
    // a folder shows no size.
    struct Case {
        int index;
        Texts sizes; // Sub, a.txt (1 byte), B.txt (1,536), c.bin (5,000,000)
    } cases[] = {
        {0, {"", "1", "1,536", "5,000,000"}},
        // Whole kilobytes rounded up: 1,536 / 1,024 = 1.5; 5,000,000 / 1,024 = 4,882.8.
        {1, {"", "1 KB", "2 KB", "4,883 KB"}},
        // One decimal: 1,536 / 1,024 = 1.5 KB; 5,000,000 / 1,048,576 = 4.77 MB.
        {2, {"", "1 byte", "1.5 KB", "4.8 MB"}},
    };
    auto* format = w.control<QComboBox>("cboFileSizeFormat");
    // The folder is expanded once, before the loop, so a change of format must give new texts for
    // rows already there. One byte rounds up to 1 KB in whole kilobytes, but reads "1 byte", in
    // the singular, in the automatic format.
    for (const Case& c : cases) {
        format->setCurrentIndex(c.index);
        EXPECT_EQ(w.column(docs, FileTreeModel::SizeColumn), c.sizes) << c.index;
    }
}

TEST(PrintTreeViewWindow, TheColumnsShowTheListingsFacts)
{
    TreeWindow w;
    // Mode 0444 leaves out the right to write, and the leading dot makes the name a hidden one;
    // together they give the "RH" expected below.
    w.tree.file("Docs/.locked", "", TempTree::localTime(2024, 3, 14, 14, 5, 0), 0444);
    // The byte 0xFF cannot occur in UTF-8, so this name is valid for the file system but has no
    // exact text form.
    w.tree.file("Docs/\xff-odd.txt");
    w.open();
    const QModelIndex docs = w.expand({"Docs"});
    const QModelIndex locked = w.child(docs, ".locked");
    ASSERT_TRUE(locked.isValid());
    // Reads another column of the same row, so one lookup by name serves all the facts checked.
    const auto text = [&](int column) { return locked.siblingAtColumn(column).data().toString(); };
    EXPECT_EQ(text(FileTreeModel::AttributesColumn), "RH");
    // The locale's short date and time (US English: month first, 12-hour clock).
    EXPECT_EQ(text(FileTreeModel::ModifiedColumn), kUnitedStates.toString(QDateTime(QDate(2024, 3, 14), QTime(14, 5)), QLocale::ShortFormat));
    // A literal beside the formatted value above, so that the test does not rest on the locale's
    // formatting alone: 14:05 must read 2:05. It stops before the blank and the PM, whose spacing
    // can differ between locale data.
    EXPECT_TRUE(text(FileTreeModel::ModifiedColumn).startsWith("3/14/24 2:05"));
    struct statx facts {};
    // The expected birth time comes straight from the file system. The mask returned tells whether
    // the time was filled in; without that bit the cell has to read "N/A".
    ASSERT_EQ(::statx(AT_FDCWD, w.tree.path("Docs/.locked").c_str(), 0, STATX_BTIME, &facts), 0);
    const QString born = (facts.stx_mask & STATX_BTIME)
                             ? kUnitedStates.toString(QDateTime::fromSecsSinceEpoch(facts.stx_btime.tv_sec), QLocale::ShortFormat)
                             : QStringLiteral("N/A");
    EXPECT_EQ(text(FileTreeModel::CreatedColumn), born);
    // For the file some text is enough, while a folder's type has a fixed wording.
    EXPECT_FALSE(text(FileTreeModel::TypeColumn).isEmpty());
    EXPECT_EQ(w.child(docs, "Sub").siblingAtColumn(FileTreeModel::TypeColumn).data().toString(), "folder");
    // A name that is not UTF-8 shows with the replacement character.
    EXPECT_TRUE(w.child(docs, QString::fromUtf8("\uFFFD-odd.txt")).isValid());
}

TEST(PrintTreeViewWindow, HeaderClicksSortEachColumnBothWays)
{
    TreeWindow w;
    w.open();
    const QModelIndex docs = w.expand({"Docs"});
    // At first by name, ascending, without regard to case; folders before files.
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "a.txt", "B.txt", "c.bin"}));
    // The tree is sorted by name already, so the first click on this column turns the order round.
    // Sub stays on top, as folders come before files in both directions.
    w.clickHeader(FileTreeModel::NameColumn);
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "c.bin", "B.txt", "a.txt"}));
    w.clickHeader(FileTreeModel::NameColumn);
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "a.txt", "B.txt", "c.bin"}));

    // A click on a different column begins with ascending order. The sizes 1, 1,536 and 5,000,000
    // then give the same order as the names do, so the indicator is checked here and the second
    // click shows that sizes really decide.
    w.clickHeader(FileTreeModel::SizeColumn);
    EXPECT_EQ(w.window->tree()->header()->sortIndicatorSection(), FileTreeModel::SizeColumn);
    EXPECT_EQ(w.window->tree()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "a.txt", "B.txt", "c.bin"}));
    w.clickHeader(FileTreeModel::SizeColumn);
    EXPECT_EQ(w.column(docs, 0), (Texts {"Sub", "c.bin", "B.txt", "a.txt"}));
    // A folder read later comes in sorted as the tree is.
    w.tree.file("Docs/Sub/small.txt", "x");
    w.tree.file("Docs/Sub/large.txt", std::string(100, 'x'));
    // Sub is expanded only now, after both files are written. With 100 bytes and 1 byte, large.txt
    // comes before small.txt; the full order expected matches neither direction of sorting by
    // name, so it must come from the sizes.
    const QModelIndex sub = w.expand({"Docs", "Sub"});
    EXPECT_EQ(w.column(sub, 0), (Texts {"large.txt", "small.txt", "inner.txt"}));
}

// Heights in pixels, worked out from the font a tree has at the time of the call.
struct TreeHeights {
    int row;
    int header;
};

// At a 12-pixel font rows are 17 and the header 20 pixels high; a larger font makes both
// grow in proportion, and neither is lower than the font's own line with a pixel above and
// below it. The header is also never lower than the style needs to frame its titles.
TreeHeights expectedHeights(const QTreeView& tree)
{
    // A font set in points has no pixel size of its own (QFont gives -1), so the size is taken
    // from the font actually in use.
    const int pixels = QFontInfo(tree.font()).pixelSize();
    const int line = QFontMetrics(tree.font()).height() + 2;
    // Adding 6 before dividing by 12 rounds to the nearest pixel. At 12 pixels a row gives (17 *
    // 12 + 6) / 12 = 17; at 19 pixels it gives (17 * 19 + 6) / 12 = 27, and the header (20 * 19 +
    // 6) / 12 = 32.
    const auto scaled = [&](int atTwelve) { return std::max({atTwelve, (atTwelve * pixels + 6) / 12, line}); };
    // The qualified call asks QHeaderView itself and passes over an override in a derived header,
    // so the expected height does not come from the tree's own header code.
    return {scaled(17), std::max(scaled(20), tree.header()->QHeaderView::sizeHint().height())};
}

TEST(PrintTreeViewWindow, FontListAndAStoredSizeOutsideTheList)
{
    TreeWindow w;
    {
        // The block keeps the pointers and lambdas of this opening from being used after its
        // window is deleted.
        PrintTreeViewWindow* window = w.open();
        auto* fonts = w.control<QComboBox>("cboFont");
        const QStringList families = lw::listingFontFamilies();
        ASSERT_EQ(fonts->count(), families.size());
        for (int i = 0; i < fonts->count(); ++i)
            EXPECT_EQ(fonts->itemText(i), families[i]);
        // The default is Tahoma at 9 points, 12 pixels, or the font listings take in its place.
        const QString tahoma = lw::listingFamily("Tahoma");
        EXPECT_EQ(window->treeFontName(), tahoma.toStdString());
        EXPECT_EQ(fonts->currentText(), tahoma);
        EXPECT_EQ(w.control<QComboBox>("cboFontSize")->currentText(), "9");
        // Rows and header take their heights from the font in use: whichever family stands
        // in for Tahoma here, and DejaVu Sans at 14 points.
        QTreeView* tree = window->tree();
        // Both heights are measured anew at each call, since they are needed before and after the
        // font changes.
        const auto rowHeight = [&] { return tree->visualRect(w.model().computerIndex()).height(); };
        const auto headerHeight = [&] { return tree->header()->height(); };
        const TreeHeights atNine = expectedHeights(*tree);
        EXPECT_EQ(headerHeight(), atNine.header);
        EXPECT_EQ(rowHeight(), atNine.row);

        const int dejaVu = families.indexOf("DejaVu Sans");
        // indexOf gives -1 for a missing family, and choosing -1 would clear the list instead of
        // setting a font.
        ASSERT_GE(dejaVu, 0);
        fonts->setCurrentIndex(dejaVu);
        w.control<QComboBox>("cboFontSize")->setCurrentText("14");
        EXPECT_EQ(tree->font().family(), "DejaVu Sans");
        EXPECT_EQ(tree->font().pointSize(), 14);
        const TreeHeights atFourteen = expectedHeights(*tree);
        // The expected heights follow the tree's font, so they would also match a tree that had
        // not grown. This makes sure that the larger font really asks for higher rows.
        EXPECT_GT(atFourteen.row, atNine.row);
        // The header takes its new height once the layout has been asked again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return headerHeight() == atFourteen.header; }, 5000)) << headerHeight();
        EXPECT_EQ(rowHeight(), atFourteen.row);
        window->close();
    }
    // Closing a window with WA_DeleteOnClose only posts its deletion. Sending the posted event
    // here frees it before the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Written after the first window is gone, so that nothing it stores can replace the 20.
    w.settings.writeInteger("frmPrintTreeView/Tree1.Font.Size", 20);
    PrintTreeViewWindow* window = w.open();
    EXPECT_EQ(w.control<QComboBox>("cboFont")->currentText(), "DejaVu Sans");
    // No entry of the list is 20, so nothing is selected, yet the tree has to use the stored size.
    // The family is the one chosen in the first opening.
    EXPECT_EQ(w.control<QComboBox>("cboFontSize")->currentIndex(), -1);
    EXPECT_EQ(window->treeFontSize(), 20);
    EXPECT_EQ(window->tree()->font().pointSize(), 20);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A stored family that is not installed: the box and the tree show the family the
    // printout is drawn in, and the stored name is kept.
    w.settings.writeText("frmPrintTreeView/Tree1.Font.Name", "No Such Font");
    window = w.open();
    const QString drawnIn = lw::listingFamily("No Such Font");
    EXPECT_EQ(w.control<QComboBox>("cboFont")->currentText(), drawnIn);
    EXPECT_EQ(window->tree()->font().family(), drawnIn);
    EXPECT_EQ(window->treeFontName(), "No Such Font");
}

TEST(PrintTreeViewWindow, ChoicesComeBackAtTheNextOpening)
{
    TreeWindow w;
    w.open();
    w.control<QCheckBox>("chkSize")->click();
    w.control<QCheckBox>("chkDateAccessed")->click();
    w.control<QCheckBox>("chkShowFiles")->click();
    w.control<QCheckBox>("chkShowColumns")->click();
    w.control<QComboBox>("cboFileSizeFormat")->setCurrentIndex(1);
    w.control<QComboBox>("cboFont")->setCurrentText("Liberation Sans");
    w.control<QComboBox>("cboFontSize")->setCurrentText("12");
    w.control<QPushButton>("cmdClose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.window.isNull()) << "a closed window is freed";

    // Stored under the window's own group, each under the name it comes from.
    QSettings stored(QString::fromStdString(w.tree.path("Tabulist.conf")), QSettings::IniFormat);
    stored.beginGroup("frmPrintTreeView");
    EXPECT_EQ(stored.value("chkSize.Checked").toInt(), 0);
    EXPECT_EQ(stored.value("chkType.Checked").toInt(), 1);
    EXPECT_EQ(stored.value("cboFileSizeFormat.ItemIndex").toInt(), 1);
    EXPECT_EQ(stored.value("Tree1.SizeFormat").toInt(), 1);
    EXPECT_EQ(stored.value("Tree1.Font.Name").toString(), "Liberation Sans");
    EXPECT_EQ(stored.value("Tree1.Font.Size").toInt(), 12);
    EXPECT_EQ(stored.value("Tree1.ShowFiles").toInt(), 0);
    EXPECT_EQ(stored.value("Tree1.ShowColumns").toInt(), 0);
    // The fourteen choices, and where the window was and how large (Left, Top, Width, Height).
    EXPECT_EQ(stored.allKeys().size(), 18);

    PrintTreeViewWindow* window = w.open();
    EXPECT_FALSE(w.control<QCheckBox>("chkSize")->isChecked());
    EXPECT_FALSE(w.control<QCheckBox>("chkDateAccessed")->isChecked());
    EXPECT_TRUE(w.control<QCheckBox>("chkType")->isChecked());
    EXPECT_FALSE(w.control<QCheckBox>("chkShowFiles")->isChecked());
    EXPECT_FALSE(w.control<QCheckBox>("chkShowColumns")->isChecked());
    EXPECT_EQ(w.control<QComboBox>("cboFileSizeFormat")->currentIndex(), 1);
    EXPECT_EQ(w.model().sizeFormat(), lw::TreeSizeFormat::Kilobytes);
    EXPECT_FALSE(w.model().showFiles());
    EXPECT_TRUE(window->tree()->isHeaderHidden());
    EXPECT_EQ(w.control<QComboBox>("cboFont")->currentText(), "Liberation Sans");
    EXPECT_EQ(w.control<QComboBox>("cboFontSize")->currentText(), "12");
    EXPECT_EQ(window->tree()->font().family(), "Liberation Sans");

    // Columns shown again, the stored column choices hold.
    w.control<QCheckBox>("chkShowColumns")->click();
    EXPECT_TRUE(window->tree()->isColumnHidden(FileTreeModel::SizeColumn));
    EXPECT_TRUE(window->tree()->isColumnHidden(FileTreeModel::AccessedColumn));
    EXPECT_FALSE(window->tree()->isColumnHidden(FileTreeModel::TypeColumn));
}

TEST(FileTreeModel, StaysConsistentWhileFoldersComeInSortAndFilesShowAndHide)
{
    // There is no window here, but waiting for the reader still needs an application whose events
    // can be handled.
    lw::test::testApplication();
    TempTree tree;
    for (const char* name : {"one/x.txt", "one/two/y.txt", "one/two/three/z.txt", "one/a.png", "four/w.txt"})
        tree.file(name);
    tree.folder("empty");
    // The root is captured by value, so the callback holds its own copy. It offers a single place,
    // which becomes row 0 under the computer.
    FileTreeModel model(kUnitedStates, [root = QByteArray::fromStdString(tree.root())] {
        return std::vector<lw::FolderTreeModel::Place> {{"Tree", root}};
    });
    // Follows the model's signals and ends the program at the first inconsistency. Attached before
    // any folder is read, it checks the insertions, sorts and removals below; declared after the
    // model, it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Sorted by type, each folder takes its order again once its type names are in.
    model.sort(FileTreeModel::TypeColumn, Qt::AscendingOrder);
    // Reads every folder, as expanding them all does.
    std::function<void(const QModelIndex&)> readAll = [&](const QModelIndex& parent) {
        // These are the calls a view makes when a folder is expanded.
        if (model.canFetchMore(parent))
            model.fetchMore(parent);
        // The rows are counted only after the reading has ended. A failed assertion leaves just
        // this call of the lambda, which is why it returns nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.reading(); }, 5000));
        for (int row = 0; row < model.rowCount(parent); ++row)
            readAll(model.index(row, 0, parent));
    };
    readAll(model.computerIndex());
    const QModelIndex place = model.index(0, 0, model.computerIndex());
    EXPECT_EQ(model.rowCount(place), 3); // empty, four, one
    // Row 2 by the order empty, four, one. Inside it the folder two takes row 0, so its files
    // begin at row 1.
    const QModelIndex one = model.index(2, 0, place);
    ASSERT_EQ(one.data().toString(), "one");
    // "plain text document" before "PNG image", though "a.png" comes first by name.
    EXPECT_EQ(model.index(1, 0, one).data().toString(), "x.txt");
    EXPECT_EQ(model.index(2, 0, one).data().toString(), "a.png");
    // The orders in between are not compared; these steps are there for the tester. Sorting while
    // files are hidden and then showing them makes the files come back into an order that has
    // changed meanwhile.
    model.sort(FileTreeModel::NameColumn, Qt::DescendingOrder);
    model.setShowFiles(false);
    model.sort(FileTreeModel::SizeColumn, Qt::AscendingOrder);
    model.setShowFiles(true);
    model.setSizeFormat(lw::TreeSizeFormat::Bytes);
    // Sorting by size has put empty back at row 0, where descending names alone would have left it
    // last.
    const QModelIndex empty = model.index(0, 0, place);
    EXPECT_EQ(empty.data().toString(), "empty");
    // Once read and found empty, a folder has no children to offer.
    EXPECT_FALSE(model.hasChildren(empty));
}

TEST(PrintTreeViewWindow, OpensDownToTheFolderSelectedInTheMainWindow)
{
    // The folders come in from a reading thread one level at a time; a folder that is not
    // there any more leaves the deepest one on the way selected.
    struct Case {
        // Both paths are relative to the test's own tree. An empty one means no folder: none to
        // start from, or none selected at the end.
        const char* startFolder;
        const char* selected;
    } cases[] = {{"Docs/Sub", "Docs/Sub"}, {"Docs", "Docs"}, {"Docs/gone/deeper", "Docs"}, {"", ""}};
    for (const Case& c : cases) {
        // A new fixture for each case, so that no selection or stored setting carries over from
        // the one before.
        lw::test::TreeWindow w;
        // An empty entry has to stay an empty path; passed through path(), it would not stand for
        // "no folder" any more.
        const QByteArray start = *c.startFolder ? QByteArray::fromStdString(w.tree.path(c.startFolder)) : QByteArray();
        w.open(start);
        const QByteArray expected = *c.selected ? QByteArray::fromStdString(w.tree.path(c.selected)) : QByteArray();
        const auto selected = [&] { return w.model().pathFor(w.window->tree()->currentIndex()); };
        // The right selection is not enough by itself: on the way to a deeper folder it may match
        // for a moment. The reading must have ended too, as with "Docs/gone/deeper", which has to
        // come to rest on Docs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return selected() == expected && !w.model().reading(); }, 5000))
            << c.startFolder << ": " << selected().toStdString();
        // Starts at the parent, since the selected folder itself need not be open, and climbs
        // until an invalid index marks the top.
        for (QModelIndex at = w.window->tree()->currentIndex().parent(); at.isValid(); at = at.parent())
            EXPECT_TRUE(w.window->tree()->isExpanded(at)) << c.startFolder;
    }
}

} // namespace
