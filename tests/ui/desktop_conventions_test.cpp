/*
 * Drives the main window through what a desktop user counts on: dropping folders and files, recent
 * folders, progress while folders are listed, the notice for a removed folder, and file dialogs
 * that come back to the last folder and type. The tests build a scratch tree, open a window over a
 * settings file inside it, act on it and read its state back. Modal dialogs are answered by steps
 * in a ModalAnswers, which has to exist before the action that opens the dialog. For a restart,
 * the first window is closed and destroyed before a second one opens over the same settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTreeView>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <unistd.h>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/main_window/status_panels.h"
#include "ui/tree_view/folder_tree_model.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// The path is captured by value, because the step runs later, when the dialog is up.
ModalAnswers::Step saveAsText(const std::string& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed ASSERT returns from this lambda alone, which must return void for that; the
        // test itself goes on.
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(QStringLiteral("Text file (*.txt)"));
        // "fileNameEdit" is the name box of Qt's own dialog, which a native one would not have. A
        // whole path typed there decides the folder too, wherever the dialog stands.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(path));
        // accept() is protected in QFileDialog but public in QDialog; the call through the base is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Exactly one dialog may come up, so callers pass a file name not used before: an existing file
// would bring a question about replacing it.
void exportTo(WindowUnderTest& w, const std::string& path)
{
    ModalAnswers answers({saveAsText(path)});
    w.click("cmdExport");
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.unexpected(), 0);
}

// Drags and drops as the desktop delivers them; true when the drop was taken.
bool drop(QWidget* target, const std::string& path)
{
    // The events hold a pointer to this data, not a copy, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no drop, as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// A folder dropped selects it; a file dropped selects its folder; on the window and on the
// folder tree alike. A drop of something that is not a local file is refused.
TEST(DesktopConventions, ADroppedFolderOrFileSelectsItsFolder)
{
    // Declared before the window, so the folders on disk outlast it.
    TempTree tree;
    tree.file("tree/a/inside.txt", "x");
    tree.folder("tree/b");
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    w.window->resize(700, 500);
    w.window->show();
    // The third path ends in a slash and is expected back without it; the two files are expected
    // to give their parent, so tree/a/inside.txt selects tree/a.
    struct Case {
        const char* on;
        std::string dropped;
        std::string selected;
    } cases[] = {
        {"window", tree.path("tree/b"), tree.path("tree/b")},
        {"window", tree.path("tree/a/inside.txt"), tree.path("tree/a")},
        {"tree", tree.path("tree/b/"), tree.path("tree/b")},
        {"tree", tree.path("tree/a/inside.txt"), tree.path("tree/a")},
    };
    for (const Case& c : cases) {
        // Back to the root, which no case expects: a drop that is accepted but selects nothing
        // then fails.
        w.window->selectFolder(tree.path("tree"));
        // A scroll area receives drag events on its viewport, not on itself. The cast gives both
        // arms of the conditional the same type.
        QWidget* target = std::string(c.on) == "tree" ? w.window->folderTree()->viewport() : static_cast<QWidget*>(w.window.get());
        EXPECT_TRUE(drop(target, c.dropped)) << c.on << " " << c.dropped;
        EXPECT_EQ(w.window->selectedFolderPath(), c.selected) << c.on << " " << c.dropped;
    }

    // Built by hand, since drop() turns whatever it is given into a local file URL.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/folder"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    // Starts from refused, so an accepted event can come only from a handler that took it.
    enter.ignore();
    QCoreApplication::sendEvent(w.window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// The folders the runs listed come back after a restart, the latest first, each once; one
// chosen from File > Recent Folders is selected, and one removed since is named as gone.
TEST(DesktopConventions, RecentFoldersAreKeptOverARestart)
{
    TempTree tree;
    tree.file("tree/a/one.txt", "1");
    tree.file("tree/b/two.txt", "2");
    tree.folder("tree/gone");
    tree.folder("out");
    // Both windows read this one file; it is all that links the first to the second.
    const std::string settings = tree.path("settings.conf");
    {
        // The exports run in the order a, gone, b, a. The block destroys this window before the
        // second one is made.
        WindowUnderTest w(settings, {QString::fromStdString(tree.path("tree/a"))});
        exportTo(w, tree.path("out/1.txt"));
        w.window->selectFolder(tree.path("tree/gone"));
        exportTo(w, tree.path("out/2.txt"));
        w.window->selectFolder(tree.path("tree/b"));
        exportTo(w, tree.path("out/3.txt"));
        w.window->selectFolder(tree.path("tree/a"));
        exportTo(w, tree.path("out/4.txt"));
        w.window->close();
    }
    // Removed between the two windows, so the name can reach the second one only through the
    // settings.
    ASSERT_TRUE(QDir(QString::fromStdString(tree.path("tree/gone"))).removeRecursively());

    WindowUnderTest w(settings, {QString::fromStdString(tree.path("tree"))});
    // Of the order a, gone, b, a the second a moves to the front instead of being listed twice,
    // which leaves a, b, gone.
    const std::vector<std::string> expected {tree.path("tree/a"), tree.path("tree/b"), tree.path("tree/gone")};
    EXPECT_EQ(w.window->recentFolders(), expected);
    // The ampersand makes the digit the entry's access key in the menu.
    EXPECT_EQ(w.control<QAction>("RecentFolder2")->text(), QString::fromStdString("&2 " + tree.path("tree/b")));
    w.choose("RecentFolder2");
    EXPECT_EQ(w.window->selectedFolderPath(), tree.path("tree/b"));

    QString said;
    {
        // The text is read before the box is closed; closing it is what lets the menu choice below
        // return.
        ModalAnswers answers({[&](QWidget* box) {
            said = lw::test::messageBoxText(box);
            box->close();
        }});
        w.choose("RecentFolder3");
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(said, QString::fromStdString("The folder " + tree.path("tree/gone") + " no longer exists: it was removed or renamed."));
    // A failed choice leaves the selection where the entry before it put it.
    EXPECT_EQ(w.window->selectedFolderPath(), tree.path("tree/b"));
    EXPECT_EQ(w.window->recentFolders().size(), 2u) << "a folder that is gone is no longer offered";
}

// Shows whether a widget was ever shown.
class ShowWatch : public QObject {
public:
    // Notes the first Show event and keeps the flag from then on. A bar that is hidden before and
    // after a run would otherwise leave no trace of having been up. Returning false passes the
    // event on to the widget; true would swallow it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown = true;
        return false;
    }
    bool shown = false;
};

// While the folders are listed the bar counts them; it ends at their number and hides,
// and the texts of the status bar are the ones it always had.
TEST(DesktopConventions, TheProgressBarCountsTheFoldersListed)
{
    TempTree tree;
    tree.file("tree/a/one.txt", "1");
    tree.file("tree/a/deeper/two.txt", "2");
    tree.folder("tree/b");
    tree.folder("out");
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    QProgressBar* bar = w.window->statusPanels()->progressBar();
    ShowWatch watch;
    // Installed before anything is shown, so no Show event is missed. The watch is destroyed
    // before the window, and Qt drops a destroyed filter by itself.
    bar->installEventFilter(&watch);
    // A child widget gets its Show event only once its window is visible, so the watch would see
    // nothing without this.
    w.window->show();
    // isHidden() asks about the bar's own state, whereas isVisible() would also depend on the
    // window around it.
    EXPECT_TRUE(bar->isHidden());
    exportTo(w, tree.path("out/list.txt"));
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(bar->maximum(), 4); // tree, a, a/deeper, b
    // Files are not counted: one.txt and two.txt add nothing to the four folders.
    EXPECT_EQ(bar->value(), 4);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(w.window->statusText(0), QString());
}

// A folder the tree still shows but that was removed meanwhile is named as removed when it
// is selected.
TEST(DesktopConventions, ARemovedFolderIsNamedAsRemoved)
{
    TempTree tree;
    tree.folder("tree/sub");
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    // Taken while the folder still exists; a persistent index follows its row if the model
    // changes.
    const QPersistentModelIndex sub = w.window->folderModel()->indexForPath(QByteArray::fromStdString(tree.path("tree/sub")));
    ASSERT_TRUE(sub.isValid());
    ASSERT_TRUE(QDir(QString::fromStdString(tree.path("tree/sub"))).removeRecursively());
    QString said;
    {
        ModalAnswers answers({[&](QWidget* box) {
            said = lw::test::messageBoxText(box);
            box->close();
        }});
        // Selects through the view, as a click or an arrow key would, and so sets off the same
        // handling.
        w.window->folderTree()->setCurrentIndex(sub);
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(said, QString::fromStdString("The folder " + tree.path("tree/sub") + " no longer exists: it was removed or renamed."));
}

// The export and compare dialogs open where the last one went, with the file type last
// chosen in each, after a restart too; the file list's columns show their values whole.
TEST(DesktopConventions, FileDialogsKeepTheirFolderAndTypeAndFitTheirColumns)
{
    TempTree tree;
    tree.file("tree/a.txt", "a");
    // A size above a gigabyte gives the size column a wide value to fit.
    tree.sparseFile("out/large.csv", 1'234'567'890);
    // The name needs more than the name column's first width, so the check on column 0 means
    // something.
    tree.file("out/a-name-that-is-longer-than-the-name-column-of-the-dialog-is-made-at-first.csv", "x");
    tree.folder("elsewhere");
    const std::string settings = tree.path("settings.conf");
    // These must match the dialog's own entries to the letter, as selectNameFilter changes nothing
    // for a type that is not offered.
    const QString csv = QStringLiteral("Comma-delimited file (*.csv)");
    const QString allFiles = QStringLiteral("All files (*)");
    {
        WindowUnderTest w(settings, {QString::fromStdString(tree.path("tree"))});
        // This first export sets what the second window should remember: the folder out and the
        // csv type.
        ModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(csv);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(tree.path("out/list.csv")));
            static_cast<QDialog*>(dialog)->accept();
        }});
        w.click("cmdExport");
        EXPECT_EQ(answers.answered(), 1);
        w.window->close();
    }
    // The working folder is not where the dialogs open.
    const std::string workingFolder = std::filesystem::current_path();
    ASSERT_EQ(::chdir(tree.path("elsewhere").c_str()), 0);
    // Puts the working folder back even when an ASSERT leaves the test early, since it belongs to
    // the whole process and later tests would inherit it. Its place after the tree makes it run
    // before the tree is destroyed.
    struct BackHome {
        std::string folder;
        ~BackHome() { std::filesystem::current_path(folder); }
    } backHome {workingFolder};

    WindowUnderTest w(settings, {QString::fromStdString(tree.path("tree"))});
    w.window->show();
    QString exportFolder, exportType, compareFolder, compareType;
    bool sizesWhole = false;
    {
        ModalAnswers answers({[&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  exportFolder = dialog->directory().absolutePath();
                                  exportType = dialog->selectedNameFilter();
                                  auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                                  ASSERT_NE(view, nullptr);
                                  // sizeHintForColumn is protected in QTreeView and public in its
                                  // base class, hence the detour.
                                  const auto* base = static_cast<const QAbstractItemView*>(view);
                                  // The dialog's file model fills in from another thread, so the
                                  // widths are polled for up to five seconds with the event loop
                                  // running.
                                  sizesWhole = QTest::qWaitFor([&] {
                                      // The folder holds three csv files: the large one, the long
                                      // name and list.csv from the first export. Without the
                                      // count, a list still empty would pass with nothing to fit.
                                      return view->model()->rowCount(view->rootIndex()) >= 3
                                          && view->columnWidth(1) >= base->sizeHintForColumn(1)
                                          && view->columnWidth(0) >= base->sizeHintForColumn(0);
                                  }, 5000);
                                  dialog->reject();
                              }});
        w.click("cmdExport");
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(exportFolder, QString::fromStdString(tree.path("out")));
    EXPECT_EQ(exportType, csv);
    EXPECT_TRUE(sizesWhole) << "a column is narrower than its values";
    {
        // Two dialogs follow each other: the file is accepted, then the options are refused. The
        // folder and type are expected to be remembered all the same.
        ModalAnswers answers({[&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  compareFolder = dialog->directory().absolutePath();
                                  dialog->selectNameFilter(allFiles);
                                  // Lies in tree, not in out, so the compare dialog's next folder
                                  // differs from the export's.
                                  dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(tree.path("tree/a.txt")));
                                  static_cast<QDialog*>(dialog)->accept();
                              },
                              [](QWidget* options) { static_cast<QDialog*>(options)->reject(); }});
        w.choose("CompareWithCatalogue1");
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(compareFolder, QString::fromStdString(tree.path("out"))) << "the export's folder is the compare's too";
    {
        // Opens the dialog once more just to read it; compareFolder is overwritten with the new
        // value.
        ModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            compareFolder = dialog->directory().absolutePath();
            compareType = dialog->selectedNameFilter();
            dialog->reject();
        }});
        w.choose("CompareWithCatalogue1");
        EXPECT_EQ(answers.answered(), 1);
    }
    // The folder moved from out to tree with the file accepted in the compare dialog before.
    EXPECT_EQ(compareFolder, QString::fromStdString(tree.path("tree")));
    EXPECT_EQ(compareType, allFiles);
}

} // namespace
