/*
 * Checks how the main window behaves while an export or preview is under way: it can be cancelled
 * quickly, it locks the controls that would interfere, and it refuses a folder that has gone. A
 * command returns only when its run is over, but the run turns the event loop as it goes, so
 * zero-interval timers started beforehand can watch the status texts and press Cancel or Escape in
 * the middle. The answers to modal dialogs are likewise set up before the command, because the
 * dialogs open inside it. Large folder trees are built once per suite to make the phases long
 * enough to catch, while the small scene is built afresh for each use.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

#include "support/deep_chain.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/main_window/status_panels.h"
#include "ui/tree_view/folder_tree_model.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The bound covers everything from just before the simulated press to the command's return, so the
// window's own delay in noticing the input counts too.
constexpr milliseconds kCancelLatency {500};

// Inside the right panel, which takes the last 15 % of the bar.
QPoint cancelPanel(const QWidget* bar)
{
    // Multiplying before dividing keeps the integer arithmetic from giving 0. On a bar 1,000
    // pixels wide this is x = 930, well inside the panel's 850 to 1,000.
    return {bar->width() * 93 / 100, bar->height() / 2};
}

// Runs `command`; at the first check point of the run where `due` holds, `press` is done.
// Returns the time from the press to the command's return; nothing when `due` never held.
std::optional<milliseconds> pressDuringRun(lw::MainWindow& window, const std::function<void()>& command,
                                           const std::function<bool()>& due, const std::function<void()>& press)
{
    // Holds the moment of the press and also serves as the flag that the press has been done.
    std::optional<Clock::time_point> pressedAt;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!pressedAt && window.runUnderWay() && due()) {
            // Set before `press` is called, for two reasons: the time spent pressing belongs to
            // the latency, and `press` may itself turn the event loop, as `pressEscape` does while
            // it waits for activation. The timer can then fire again inside it, and only a value
            // already set keeps that from pressing twice.
            pressedAt = Clock::now();
            press();
        }
    });
    // An interval of 0 fires on each turn of the event loop. It has to start before `command`,
    // which does not return until the run has ended.
    poll.start(0);
    command();
    const auto returned = Clock::now();
    if (!pressedAt)
        return std::nullopt;
    return std::chrono::duration_cast<milliseconds>(returned - *pressedAt);
}

// Answers the save dialog with a text file of that path.
ModalAnswers::Step saveAsText(const QString& path)
{
    // The path is captured by value because the step runs later, when the dialog opens, after this
    // function has returned.
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(QStringLiteral("Text file (*.txt)"));
        // This is the object name of the line edit in Qt's own file dialog; a native dialog would
        // not offer it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // `accept` is protected in QFileDialog but public in QDialog. Calling it through the base
        // class compiles, and being virtual it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    };
}

bool statusStartsWith(const lw::MainWindow& window, const char* text)
{
    // Panel 0 holds the progress text. Its messages begin with a space, which `text` must include.
    return window.statusText(0).startsWith(QLatin1String(text));
}

void showAndActivate(lw::MainWindow& window)
{
    window.show();
    window.activateWindow();
    // A failed ASSERT leaves only this helper; the failure is recorded, but the calling test goes
    // on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Escape as a user presses it: to the window that has the focus. The offscreen platform does
// not give the activation back to the main window when the save dialog closes, as a window
// manager does, so it is asked for.
void pressEscape(lw::MainWindow& window)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget the key goes to the window itself.
    QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
}

// Two chains of 1,500 folders with names of 200 characters: paths of 300,000 bytes, far
// past PATH_MAX, so everything here works through folder descriptors.
class DeepChains : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = new TempTree;
        for (const char* chain : {"tree/a", "tree/b"}) {
            scratch_->folder(chain);
            lw::test::makeDeepChain(scratch_->path(chain), 1500, 200, "abc");
        }
        scratch_->folder("out");
    }
    static void TearDownTestSuite()
    {
        // The chains are removed while `scratch_` can still give their path, and by the helper
        // made for trees this deep.
        lw::test::removeDeepTree(scratch_->path("tree"));
        delete scratch_;
        scratch_ = nullptr;
    }

    static TempTree* scratch_;
};

TempTree* DeepChains::scratch_ = nullptr;

TEST_F(DeepChains, CancelEndsTheExportWithinHalfASecondInEveryPhase)
{
    struct Case {
        const char* phase;
        std::function<bool(const lw::MainWindow&)> due;
        bool escape; // Escape instead of a press on the Cancel panel
    };
    // The texts pin each phase down by number. The walk's prefix is 29 characters without its
    // digits, so a length of 33 or more with a leading 1 means a count from 1000 to 1999. The full
    // count, 3002, is 2 x 1,500 chain folders plus `a` and `b`. In the listing each level adds 201
    // characters to the path, a name and its slash, so more than 100,000 characters means roughly
    // 500 levels down.
    const Case cases[] = {
        {"walk", [](const lw::MainWindow& w) { return statusStartsWith(w, " Retrieving directory names: 1") && w.statusText(0).size() >= 33; },
         false},
        // Every folder found: the folders are being put in order.
        {"folder order", [](const lw::MainWindow& w) { return w.statusText(0) == " Retrieving directory names: 3002"; }, false},
        {"listing deep in a chain",
         [](const lw::MainWindow& w) { return statusStartsWith(w, " Processing directory ") && w.statusText(0).size() > 100000; }, true},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromStdString(scratch_->path("out/" + std::string(c.phase) + ".txt"));
        // The folder order takes a few tens of milliseconds, and the window handles input
        // every 20 ms: on a busy machine a run can pass through it between two turns of the
        // event loop. A phase never seen in several runs is a failure.
        std::unique_ptr<WindowUnderTest> w;
        std::optional<milliseconds> latency;
        for (int attempt = 0; attempt < 5 && !latency; ++attempt) {
            // A run that went by to its end left its file: the save dialog would ask to replace it.
            QFile::remove(file);
            // The old window goes before the new one is made. Assigning directly would build the
            // second while the first was still alive, both on the same settings file.
            w.reset();
            w = std::make_unique<WindowUnderTest>(scratch_->path("config/Tabulist.conf"),
                                                  QStringList {QString::fromStdString(scratch_->path("tree"))});
            showAndActivate(*w->window);
            ModalAnswers answers({saveAsText(file)});
            latency = pressDuringRun(
                *w->window, [&] { w->click("cmdExport"); }, [&] { return c.due(*w->window); },
                [&] {
                    if (c.escape)
                        pressEscape(*w->window);
                    else
                        QTest::mouseClick(w->window->statusPanels(), Qt::LeftButton, {}, cancelPanel(w->window->statusPanels()));
                });
        }
        ASSERT_TRUE(latency.has_value()) << c.phase << ": the run never showed that phase";
        EXPECT_LT(*latency, kCancelLatency) << c.phase;
        std::cout << "[          ] " << c.phase << ": cancelled " << latency->count() << " ms after the press\n";
        EXPECT_EQ(w->window->statusText(0), " Export canceled") << c.phase;
        EXPECT_EQ(w->window->statusText(1), "") << c.phase;
        EXPECT_TRUE(w->opened.empty()) << c.phase;
        // A listing that runs to its end contains "Total:", so its absence shows that the file was
        // not completed.
        EXPECT_EQ(lw::test::readWholeFile(file.toStdString()).find("Total:"), std::string::npos) << c.phase;
    }
}

// A small tree of a few folders, and a folder for the exports.
struct SmallScene {
    // The exports go to `out` and the settings to `config`, both beside `tree`, so neither turns
    // up in the listing of `tree`.
    SmallScene()
    {
        scratch.file("tree/a.txt", "a");
        scratch.file("tree/sub/b.txt", "b");
        scratch.file("tree/sub/deeper/c.txt", "c");
        scratch.folder("out");
    }
    std::string settingsFile() const { return scratch.path("config/Tabulist.conf"); }
    QString path(const char* relative) const { return QString::fromStdString(scratch.path(relative)); }

    // Owns the folders on disk. Declare the scene before the window that uses it, so that the
    // window is destroyed first.
    TempTree scratch;
};

TEST(RunLifecycle, EscapeCancelsARunAndOnlyARun)
{
    SmallScene scene;
    WindowUnderTest w(scene.settingsFile(), {scene.path("tree")});
    showAndActivate(*w.window);
    // Without a run, Escape must neither write a status text nor close the window.
    pressEscape(*w.window);
    EXPECT_EQ(w.window->statusText(0), "");
    EXPECT_TRUE(w.window->isVisible());

    ModalAnswers answers({saveAsText(scene.path("out/list.txt"))});
    // `due` always holds, so Escape is pressed at the first turn of the event loop that finds the
    // run under way.
    const auto latency = pressDuringRun(
        *w.window, [&] { w.click("cmdExport"); }, [] { return true; },
        [&] { pressEscape(*w.window); });
    ASSERT_TRUE(latency.has_value());
    EXPECT_EQ(w.window->statusText(0), " Export canceled");
    EXPECT_EQ(lw::test::readWholeFile(scene.path("out/list.txt").toStdString()).find("Total:"), std::string::npos);
    EXPECT_TRUE(w.opened.empty());
}

TEST(RunLifecycle, WhatOpensAWindowOrMovesTheSelectionWaitsForTheRun)
{
    SmallScene scene;
    WindowUnderTest w(scene.settingsFile(), {scene.path("tree")});
    showAndActivate(*w.window);
    const char* const buttons[] = {"cmdExport", "cmdPreview", "cmdPrint", "cmdPrintTreeView", "cmdNotes"};
    const char* const actions[] = {"Refresh1", "CompareWithCatalogue1", "SelectSkin1", "PrintSetup1", "HowtoFixProblemAccessingHelp1", "About1"};
    const char* const others[] = {"Dir1", "chkHidden", "txtFromDate", "txtToDate"};
    // The names are only collected during the run and judged after it, so one failure lists a
    // culprit without disturbing the export.
    std::vector<QString> enabledDuringRun;
    ModalAnswers answers({saveAsText(scene.path("out/list.txt"))});
    lw::test::duringTheRun(*w.window, [&] { w.click("cmdExport"); }, [&] {
        for (const char* name : buttons)
            if (w.control<QPushButton>(name)->isEnabled())
                enabledDuringRun.push_back(QString::fromLatin1(name));
        for (const char* name : actions)
            if (w.control<QAction>(name)->isEnabled())
                enabledDuringRun.push_back(QString::fromLatin1(name));
        for (const char* name : others)
            if (w.control<QWidget>(name)->isEnabled())
                enabledDuringRun.push_back(QString::fromLatin1(name));
    });
    // The message is evaluated only when the expectation fails, that is when the list has an
    // entry, so `front()` is never called on an empty one.
    EXPECT_TRUE(enabledDuringRun.empty()) << enabledDuringRun.front().toStdString();
    EXPECT_EQ(answers.unexpected(), 0);
    // Nothing cancels this run, so the finished file must have its total.
    EXPECT_NE(lw::test::readWholeFile(scene.path("out/list.txt").toStdString()).find("Total:"), std::string::npos);
    for (const char* name : buttons)
        EXPECT_TRUE(w.control<QPushButton>(name)->isEnabled()) << name;
    for (const char* name : {"Refresh1", "PrintSetup1", "About1"})
        EXPECT_TRUE(w.control<QAction>(name)->isEnabled()) << name;
    EXPECT_FALSE(w.control<QAction>("SelectSkin1")->isEnabled()) << "no skins in a test: it stays as it was";
}

TEST(RunLifecycle, AFolderThatHasGoneIsRefusedWritesNothingAndLeavesTheTree)
{
    enum class Gone { BeforeTheCommand, WhileTheSaveDialogIsOpen };
    struct Case {
        const char* command;
        Gone when;
    } cases[] = {{"cmdExport", Gone::BeforeTheCommand}, {"cmdPreview", Gone::BeforeTheCommand}, {"cmdExport", Gone::WhileTheSaveDialogIsOpen}};
    for (const Case& c : cases) {
        SmallScene scene;
        const QString gone = scene.path("tree/sub");
        WindowUnderTest w(scene.settingsFile(), {gone});
        ASSERT_EQ(w.window->selectedFolderPath(), gone.toStdString());
        const auto removeIt = [&] { ASSERT_TRUE(QDir(gone).removeRecursively()); };
        QString said;
        std::vector<ModalAnswers::Step> steps;
        if (c.when == Gone::WhileTheSaveDialogIsOpen) {
            // The folder goes while the dialog is up, then the dialog is accepted as usual, so the
            // command meets the loss only after its file name has been chosen.
            steps.push_back([&](QWidget* modal) {
                removeIt();
                saveAsText(scene.path("out/list.txt"))(modal);
            });
        } else {
            removeIt();
        }
        steps.push_back([&](QWidget* box) {
            said = lw::test::messageBoxText(box);
            box->close();
        });
        ModalAnswers answers(std::move(steps));
        w.control<QPushButton>(c.command)->click();
        // The comparison adds 1 for the save dialog: two answers when the folder goes while it is
        // open, otherwise the message box alone.
        EXPECT_EQ(answers.answered(), static_cast<int>(c.when == Gone::WhileTheSaveDialogIsOpen) + 1) << c.command;
        EXPECT_EQ(answers.unexpected(), 0) << c.command << ": a save dialog or preview came up";
        EXPECT_EQ(said, "The folder " + gone + " no longer exists: it was removed or renamed.") << c.command;
        EXPECT_TRUE(QDir(scene.path("out")).isEmpty()) << c.command;
        EXPECT_TRUE(w.opened.empty()) << c.command;
        EXPECT_EQ(w.window->statusText(0), "") << c.command;
        // The tree let go of the folder: its parent holds the selection.
        EXPECT_EQ(w.window->selectedFolderPath(), scene.path("tree").toStdString()) << c.command;
        const QModelIndex parent = w.window->folderTree()->currentIndex();
        for (int row = 0; row < w.window->folderModel()->rowCount(parent); ++row)
            EXPECT_NE(w.window->folderModel()->index(row, 0, parent).data().toString(), "sub") << c.command;
    }
}

// A folder of 100,000 files: thousands of pages.
class LargeFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = new TempTree;
        scratch_->folder("big");
        const int folder = ::open(scratch_->path("big").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        for (int i = 0; i < 100000; ++i) {
            // Adding 1,000,000 and dropping the leading 1 pads the number to six digits: 42
            // becomes "1000042", then "file000042.txt". With equal lengths, order by name is order
            // by number.
            const std::string name = "file" + std::to_string(1000000 + i).substr(1) + ".txt";
            // Creating each file relative to the open folder saves resolving the whole path
            // 100,000 times.
            const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(file, 0);
            ::close(file);
        }
        ::close(folder);
    }
    static void TearDownTestSuite()
    {
        delete scratch_;
        scratch_ = nullptr;
    }

    static TempTree* scratch_;
};

TempTree* LargeFolder::scratch_ = nullptr;

TEST_F(LargeFolder, APreviewShowsItsPagesBeingPreparedAndCancelStopsIt)
{
    WindowUnderTest w(scratch_->path("config/Tabulist.conf"), {QString::fromStdString(scratch_->path("big"))});
    showAndActivate(*w.window);
    QStringList progress;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // A text is kept only when it differs from the last one, so three entries mean the page
        // text has changed at least twice. The test for an empty list comes first because `back()`
        // needs an entry.
        if (statusStartsWith(*w.window, " Preparing preview page ") && (progress.isEmpty() || progress.back() != w.window->statusText(0)))
            progress << w.window->statusText(0);
    });
    watch.start(0);
    // No answers are prepared, so a modal window that appears counts as unexpected.
    ModalAnswers answers({});
    const auto latency = pressDuringRun(
        *w.window, [&] { w.control<QPushButton>("cmdPreview")->click(); }, [&] { return progress.size() >= 3; },
        [&] { QTest::mouseClick(w.window->statusPanels(), Qt::LeftButton, {}, cancelPanel(w.window->statusPanels())); });
    // This also guards `front()` and `back()` below: a latency exists only if `progress` had
    // reached three entries.
    ASSERT_TRUE(latency.has_value()) << "no progress while the preview's pages were prepared";
    EXPECT_LT(*latency, kCancelLatency);
    std::cout << "[          ] preview cancelled " << latency->count() << " ms after the press, at"
              << progress.back().toStdString() << "\n";
    // The pages count up, out of the whole document.
    const QRegularExpression pageOf(QStringLiteral("^ Preparing preview page (\\d+) of (\\d+)$"));
    const auto first = pageOf.match(progress.front());
    const auto last = pageOf.match(progress.back());
    ASSERT_TRUE(first.hasMatch() && last.hasMatch()) << progress.back().toStdString();
    // Compared as numbers, since as text "10" would sort before "9".
    EXPECT_LT(first.captured(1).toInt(), last.captured(1).toInt());
    EXPECT_GT(last.captured(2).toInt(), 1000);
    EXPECT_EQ(answers.unexpected(), 0) << "a cancelled preview showed its window";
    EXPECT_EQ(w.window->statusText(0), " Preview canceled");
    EXPECT_EQ(w.window->statusText(1), "");
}

} // namespace
