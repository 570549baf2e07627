/*
 * Runs the main window's export from the button to the finished file, and through what can come
 * between: cancelling, closing the window, a failed write, a FIFO without a reader. ExportScene
 * supplies the folders and the settings file; settings are stored before the window over them is
 * made. The answers are queued in the order the dialogs come up, with the page header, when
 * switched on, ahead of the save dialog. Tests that act in mid-run hand duringTheRun both the
 * start of the run and the action. Results are read from the file, the two status texts and the
 * list of opened URLs.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/dialogs/export_options_panel.h"
#include "ui/dialogs/export_save_dialog.h"
#include "ui/main_window/status_panels.h"
#include "ui/printing/page_header_dialog.h"
#include "ui/widgets/radio_group.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::quoted;
using lw::test::WindowUnderTest;
using lw::test::duringTheRun;

// A scratch tree, the settings file where the command line's --use-settings finds it too,
// and a folder for the exports.
struct ExportScene {
    // Several files are there to be left out by the first test's settings: skip.txt by the exclude
    // mask, c.bin by the include masks, g.txt by its hidden folder, and f.txt by its depth, three
    // folders down where two levels are listed.
    ExportScene()
    {
        scratch.file("tree/a.txt", "hello");
        scratch.file("tree/b.dat", "0123456789");
        scratch.file("tree/skip.txt", "s");
        scratch.file("tree/c.bin", "c");
        scratch.file("tree/sub/d.txt", std::string(3000, 'd'));
        scratch.file("tree/sub/deeper/e.txt", "e");
        scratch.file("tree/sub/deeper/deepest/f.txt", "f");
        scratch.file("tree/.hidden/g.txt", "g");
        scratch.folder("out");
    }

    // The first test sets XDG_CONFIG_HOME to the config folder, so the rest of this path has to
    // stay what the program looks for beneath it.
    std::string settingsFile() const { return scratch.path("config/Quillon/Tabulist.conf"); }
    QString tree() const { return QString::fromStdString(scratch.path("tree")); }
    // An empty name gives the out folder itself, which is how the cancelling test checks that it
    // stayed empty.
    QString output(const char* name) const { return QString::fromStdString(scratch.path(std::string("out/") + name)); }

    // Has to run before the window is made if the window is to start with these values.
    void store(const std::map<QString, QString>& values) const
    {
        // A local object: its destructor writes the values out, so they are on disk when store
        // returns.
        QSettings stored(QString::fromStdString(settingsFile()), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            stored.setValue(key, value);
    }

    TempTree scratch;
};

// Answers the save dialog with a file name and a file type.
ModalAnswers::Step saveAs(const QString& path, const char* fileType)
{
    // The path is copied into the step, but the file type is kept as a bare pointer, so pass a
    // string literal or something else that lives until the dialog opens.
    return [path, fileType](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(QString::fromLatin1(fileType));
        // Typed into the name box, as a user does: selectFile leaves a focused box alone.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    };
}

TEST(ExportCommand, TheButtonWritesTheBytesTheCommandLineWritesForTheSameOptions)
{
    ExportScene scene;
    // Some values are meant to need correcting: the masks have blanks around them, and sort field
    // 0 is expected to become 1, Long Name, with ShortName off. Both ways of running must correct
    // them alike to give the same bytes.
    scene.store({{"IncludeFiles", " *.txt;*.dat "}, {"ExcludeFiles", "skip*"}, {"ShortName", "0"}, {"SortField", "0"},
                 {"SortOrder", "1"}, {"FileType", "1"}, {"Hidden", "0"}, {"Levels", "2"}, {"PageHeader", "1"},
                 {"OpenExport", "1"}});
    // The command line reads the system's locale; so does the window here.
    WindowUnderTest w(scene.settingsFile(), {scene.tree()}, &lw::LocaleInfo::fromSystem);
    const QString windowFile = scene.output("list.csv"); // the file type decides, not the name
    const std::string cliFile = scene.scratch.path("out/cli.txt");

    std::string fromWindow, fromCommandLine;
    // The heading carries the minute of the run: try again if the two runs straddle one.
    for (int attempt = 0; attempt < 3 && (fromWindow.empty() || fromWindow != fromCommandLine); ++attempt) {
        // With PageHeader on, the header dialog is answered first and the save dialog second.
        ModalAnswers answers({[](QWidget* header) {
                                  auto* text = header->findChild<QLineEdit*>();
                                  // The dialog keeps its text from one export to the next, so
                                  // another attempt would type after the old words.
                                  text->clear();
                                  QTest::keyClicks(text, "Quarterly listing");
                                  header->close(); // the close box keeps the text as OK does
                              },
                              saveAs(windowFile, "Text file (*.txt)")});
        w.click("cmdExport");
        EXPECT_EQ(answers.answered(), 2);
        // The variable is set for this one command and leaves the test's own environment alone.
        // The quoting keeps paths with blanks or other special characters in one piece.
        const std::string command = "XDG_CONFIG_HOME=" + quoted(scene.scratch.path("config")) + " " + quoted(LW_BINARY) + " " +
            quoted(scene.tree().toStdString()) + " -o " + quoted(cliFile) + " --use-settings --quiet --header 'Quarterly listing'";
        const int status = lw::test::runShell(command);
        // The exit code has a meaning only if the process ended by itself, hence WIFEXITED first.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        fromWindow = lw::test::readWholeFile(windowFile.toStdString());
        fromCommandLine = lw::test::readWholeFile(cliFile);
    }
    // Compares whole files, so line ends and encoding count as well as the text.
    EXPECT_EQ(fromWindow, fromCommandLine);
    EXPECT_NE(fromWindow.find("Sorted by Long Name"), std::string::npos) << fromWindow;
    EXPECT_NE(fromWindow.find("Quarterly listing\r\n"), std::string::npos);
    // Counted from tree, sub is level 1, deeper is level 2 and deepest, which holds f.txt, is
    // level 3.
    EXPECT_EQ(fromWindow.find("f.txt"), std::string::npos) << "deeper than two levels";

    // The window shows what ran: trimmed masks and the sort field after the fallback.
    EXPECT_EQ(w.control<QLineEdit>("txtFilespec")->text(), "*.txt;*.dat");
    EXPECT_EQ(w.control<lw::RadioGroup>("grpSortField")->itemIndex(), 1);
    EXPECT_EQ(w.window->statusText(0), "");
    EXPECT_EQ(w.window->statusText(1), "");
    // Stops here if nothing was opened, because back() on an empty list is undefined.
    ASSERT_FALSE(w.opened.empty());
    EXPECT_EQ(w.opened.back(), QUrl::fromLocalFile(windowFile));
}

TEST(ExportCommand, AFolderNameThatIsNotUtf8IsListedByItsBytes)
{
    ExportScene scene;
    // Byte E9 is é in Latin-1, but on its own it is not valid UTF-8, so a round trip through
    // QString could not be relied on to keep it.
    const std::string latin1 = "caf\xe9";
    scene.scratch.file("tree/" + latin1 + "/" + latin1 + ".txt", "x");
    const std::string folder = scene.scratch.path("tree/" + latin1);
    // Passes the folder as bytes; the other tests pass a QString, which could not carry this name
    // intact.
    WindowUnderTest w(scene.settingsFile(), std::vector<std::string> {folder});
    const QString file = scene.output("list.txt");
    ModalAnswers answers({saveAs(file, "Text file (*.txt)")});
    w.click("cmdExport");
    ASSERT_EQ(answers.answered(), 1);
    const std::string listing = lw::test::readWholeFile(file.toStdString());
    // The folder is compared byte for byte, so E9 has to reach the file unchanged.
    EXPECT_NE(listing.find("Directory of: " + folder + "/*.*\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(latin1 + ".txt"), std::string::npos) << listing;
}

TEST(ExportCommand, CancellingTheSaveDialogWritesNothingAndKeepsTheDialogsState)
{
    ExportScene scene;
    // PrintShade is stored as 1 so that the end of the test can tell the main window's shading
    // from the panel's.
    scene.store({{"PageHeader", "1"}, {"PrintShade", "1"}});
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    { // one answerer at a time: the next export shows the same dialogs again
        ModalAnswers first({[](QWidget* header) {
                                auto* text = header->findChild<QLineEdit*>();
                                // Typed key by key, because the limit is tested as a user meets
                                // it: of 101 characters 100 stay.
                                QTest::keyClicks(text, QString(101, u'x'));
                                EXPECT_EQ(text->text().size(), 100) << "the 101st character is refused";
                                text->setText(QStringLiteral("Kept text"));
                                header->findChild<QPushButton*>()->click();
                            },
                            [&](QWidget* save) {
                                // Changed just before the dialog is refused; the tick is expected
                                // to outlive the refusal.
                                w.window->exportPanel()->noTotalsCheck()->setChecked(true);
                                qobject_cast<QDialog*>(save)->reject();
                            }});
        w.click("cmdExport");
        EXPECT_EQ(first.answered(), 2);
        EXPECT_TRUE(QDir(scene.output("")).isEmpty());
        EXPECT_TRUE(w.opened.empty());
        EXPECT_EQ(w.window->statusText(0), "");
    }

    // Checks what the first round left behind, then changes the panel once more before refusing
    // again.
    ModalAnswers second({[](QWidget* header) {
                             EXPECT_EQ(header->findChild<QLineEdit*>()->text(), "Kept text");
                             header->close();
                         },
                         [&](QWidget* save) {
                             EXPECT_TRUE(w.window->exportPanel()->noTotalsCheck()->isChecked());
                             EXPECT_TRUE(w.window->exportPanel()->isVisibleTo(save)) << "the panel sits in the dialog";
                             // The panel's "chkShade" is its own, not the main window's.
                             w.window->exportPanel()->shadeCheck()->setChecked(false);
                             qobject_cast<QDialog*>(save)->reject();
                         }});
    w.click("cmdExport");
    EXPECT_EQ(second.answered(), 2);
    // No export ran, yet the panel's ticks are expected in the settings once the window has
    // closed.
    EXPECT_TRUE(w.window->close());
    const QSettings saved(QString::fromStdString(scene.settingsFile()), QSettings::IniFormat);
    // The 1 comes from the first round and TableShade's 0 from the second; PrintShade keeps its
    // stored 1, as the two shade boxes are separate.
    EXPECT_EQ(saved.value("CSVNoTotals").toString(), "1");
    EXPECT_EQ(saved.value("TableShade").toString(), "0");
    EXPECT_EQ(saved.value("PrintShade").toString(), "1");
}

TEST(ExportCommand, ThePageHeaderDialogComesUpInTheMiddleOfTheScreen)
{
    ExportScene scene;
    scene.store({{"PageHeader", "1"}});
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    w.window->show();
    // The geometry compared below is dependable only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    // Off the middle, so that centred on the window and centred on the screen differ.
    w.window->move(0, 0);
    QPoint dialogCentre, screenCentre;
    // Both centres are taken while the dialog is open, as they are of no use after it has closed.
    ModalAnswers answers({[&](QWidget* header) {
                              dialogCentre = header->frameGeometry().center();
                              screenCentre = header->screen()->availableGeometry().center();
                              header->close();
                          },
                          [](QWidget* save) { qobject_cast<QDialog*>(save)->reject(); }});
    w.click("cmdExport");
    ASSERT_EQ(answers.answered(), 2);
    // One pixel is allowed for the rounding of a centre to whole numbers. The length adds both
    // directions, so an offset of (1, 0) passes and (1, 1) does not.
    EXPECT_LE((dialogCentre - screenCentre).manhattanLength(), 1) << dialogCentre.x() << "," << dialogCentre.y();
    // Guards the test itself: if the window stood in the middle too, a dialog centred on the
    // window would pass.
    EXPECT_GT((w.window->frameGeometry().center() - screenCentre).manhattanLength(), 20);
}

TEST(ExportCommand, OnlyAPressOnTheCancelPanelEndsTheRun)
{
    // Where on the bar, as a share of its width: the right panel takes the last 15 %.
    struct Case {
        double x;
        bool cancels;
    } cases[] = {{0.93, true}, {0.15, false}};
    // Each case gets a new scene and window, so a cancelled run leaves nothing for the next.
    for (const Case& c : cases) {
        ExportScene scene;
        WindowUnderTest w(scene.settingsFile(), {scene.tree()});
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        const QString file = scene.output("list.txt");
        ModalAnswers answers({saveAs(file, "Text file (*.txt)")});
        // Stays false if the press comes when no run is under way, and then the case fails instead
        // of proving nothing.
        bool pressedDuringRun = false;
        duringTheRun(*w.window, [&] { w.click("cmdExport"); }, [&] {
            pressedDuringRun = w.window->runUnderWay();
            QWidget* bar = w.window->statusPanels();
            // On a bar 800 wide the right panel starts at 680; 0.93 presses at 744, inside it, and
            // 0.15 at 120, well to its left.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(static_cast<int>(bar->width() * c.x), bar->height() / 2));
        });
        EXPECT_TRUE(pressedDuringRun);
        const std::string listing = lw::test::readWholeFile(file.toStdString());
        // "Total:" marks a complete listing, so it has to be missing exactly when the press
        // cancels.
        EXPECT_EQ(listing.find("Total:") == std::string::npos, c.cancels) << listing;
        // Whatever the press left to the event loop has had its turn before the panels are read.
        ASSERT_TRUE(lw::test::postedEventsHandled());
        EXPECT_EQ(w.window->statusText(0), c.cancels ? " Export canceled" : "");
        EXPECT_EQ(w.window->statusText(1), "");
        // Only a finished listing is handed to the desktop; a partial one would pass for complete.
        EXPECT_EQ(w.opened.size(), c.cancels ? 0u : 1u);
    }
}

TEST(ExportCommand, ASecondRunCannotStartWhileOneIsUnderWay)
{
    ExportScene scene;
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    ModalAnswers answers({saveAs(scene.output("list.txt"), "Text file (*.txt)")});
    auto* exportButton = w.control<QPushButton>("cmdExport");
    // Starts as true, so the check below fails if the action in mid-run did not happen.
    bool buttonEnabledDuringRun = true;
    duringTheRun(*w.window, [&] { exportButton->click(); }, [&] {
        buttonEnabledDuringRun = exportButton->isEnabled();
        // Tries a second export in the middle of the first. One answer is queued, so a second save
        // dialog would count as unexpected.
        w.click("cmdExport");
    });
    EXPECT_FALSE(buttonEnabledDuringRun);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.unexpected(), 0) << "the second export opened its dialogs";
    // The button has to come back once the run is over, or no further export could be started.
    EXPECT_TRUE(exportButton->isEnabled());
    EXPECT_NE(lw::test::readWholeFile(scene.output("list.txt").toStdString()).find("Total:"), std::string::npos);
}

TEST(ExportCommand, ClosingTheWindowDuringARunCancelsItAndClosesAfterwards)
{
    ExportScene scene;
    // Switched on, so that an empty list of opened files is owed to the interrupted run and not to
    // the setting.
    scene.store({{"OpenExport", "1"}});
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    ModalAnswers answers({saveAs(scene.output("list.txt"), "Text file (*.txt)")});
    // The window is asked to close while its own export is still on the stack; the checks after
    // this need the run to have ended and the window to be gone.
    duringTheRun(*w.window, [&] { w.click("cmdExport"); }, [&] { w.window->close(); });
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(lw::test::readWholeFile(scene.output("list.txt").toStdString()).find("Total:"), std::string::npos);
    EXPECT_TRUE(w.opened.empty()) << "the interrupted file was opened as the program quit";
    // The settings are expected on disk even though the close came in the middle of a run.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(scene.settingsFile())));
}

TEST(ExportCommand, AWriteFailureIsReportedWithTheSystemsDescription)
{
    ExportScene scene;
    scene.store({{"OpenExport", "1"}});
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    // A file the system refuses to create, even for root.
    const char* refused = "/sys/list.txt";
    // Tries the same file directly first, to learn the error this system gives for it.
    const int fd = ::open(refused, O_WRONLY | O_CREAT, 0644);
    ASSERT_LT(fd, 0);
    // errno is read straight after the failed open, before another call can change it. The text
    // comes in the locale's encoding, hence fromLocal8Bit.
    const QString description = QString::fromLocal8Bit(std::strerror(errno));
    QString message;
    // The failure box comes after the save dialog, so its step stands second.
    ModalAnswers answers({saveAs(QString::fromLatin1(refused), "Text file (*.txt)"),
                          [&](QWidget* failure) {
                              message = lw::test::messageBoxText(failure);
                              failure->close();
                          }});
    w.click("cmdExport");
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_TRUE(message.contains(description)) << message.toStdString();
    EXPECT_EQ(w.window->statusText(0), "");
    EXPECT_EQ(w.window->statusText(1), "");
    // OpenExport is on, so it is the failure that keeps the file from being opened.
    EXPECT_TRUE(w.opened.empty());
    EXPECT_FALSE(w.window->runUnderWay());
}

// Answers "replace it?" for a file that exists already, as a user does.
ModalAnswers::Step answerYes()
{
    return [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    };
}

// A FIFO as the export file: the window keeps handling input while the export waits for
// the FIFO's reader, with " Cancel" offered. Pressed, nothing is written or opened; a
// reader who comes gets the whole listing.
TEST(ExportCommand, AFifoAsTheFileWaitsForItsReaderWithCancelWorking)
{
    // First without a reader, where Cancel has to end the wait, then with one, where the export
    // has to finish.
    for (const bool readerComes : {false, true}) {
        ExportScene scene;
        scene.store({{"OpenExport", "1"}});
        const QString fifo = scene.output("p.txt");
        // Opening a FIFO for writing normally waits until someone opens it for reading, which
        // holds the export up for as long as the test needs.
        ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
        WindowUnderTest w(scene.settingsFile(), {scene.tree()});
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        ModalAnswers answers({saveAs(fifo, "Text file (*.txt)"), answerYes()});
        std::string delivered;
        std::thread reader;
        bool handledInput = false;
        duringTheRun(*w.window, [&] { w.click("cmdExport"); }, [&] {
            // Input is handled while the export waits: a timer of the window's thread fired.
            handledInput = true;
            if (readerComes) {
                // Reads on a thread of its own, because this one has to go back to the export that
                // fills the FIFO.
                reader = std::thread([&] { delivered = lw::test::readFifoWithin(fifo.toStdString()); });
                return;
            }
            // At 93 % of the width the press lands on the right panel, where Cancel is offered.
            QTest::mouseClick(w.window->statusPanels(), Qt::LeftButton, {}, QPoint(w.window->statusPanels()->width() * 93 / 100, 12));
        });
        // Joined before delivered is read, as the thread writes to it. A std::thread destroyed
        // while still joinable would end the whole program.
        if (reader.joinable())
            reader.join();
        EXPECT_TRUE(handledInput);
        EXPECT_FALSE(w.window->runUnderWay());
        // A reader has to receive the listing up to its totals; without one, the cancelled run may
        // open nothing.
        if (readerComes) {
            EXPECT_NE(delivered.find("Total: "), std::string::npos) << delivered;
            EXPECT_EQ(w.window->statusText(0), "");
        } else {
            EXPECT_EQ(w.window->statusText(0), " Export canceled");
            EXPECT_TRUE(w.opened.empty()) << "a cancelled export was handed to the desktop";
        }
        EXPECT_EQ(w.window->statusText(1), "");
    }
}

TEST(ExportCommand, TheSaveDialogOpensWhereTheLastExportWent)
{
    ExportScene scene;
    scene.scratch.folder("elsewhere");
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    QString openedIn;
    QString nameShown;
    // The first file is typed with its whole path, as the dialog starts in another folder.
    ModalAnswers answers({saveAs(scene.output("list.txt"), "Text file (*.txt)"), [&](QWidget* modal) {
                              auto* dialog = qobject_cast<QFileDialog*>(modal);
                              openedIn = dialog->directory().absolutePath();
                              nameShown = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                              dialog->reject();
                          }});
    // The working folder belongs to the process. It is moved for the two exports, so that a dialog
    // opening there would be told apart, and put back before the checks.
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(scene.scratch.path("elsewhere")));
    w.click("cmdExport");
    w.click("cmdExport");
    QDir::setCurrent(workingFolder);
    EXPECT_EQ(answers.answered(), 2);
    // For a file, absolutePath() gives the folder it lies in, here out.
    EXPECT_EQ(openedIn, QFileInfo(scene.output("list.txt")).absolutePath());
    // The name comes back without its folder, although the whole path was typed.
    EXPECT_EQ(nameShown, "list.txt");
}

} // namespace
