/*
 * Drives the window's compare command from end to end against small temporary trees. Each test has
 * a JSON catalogue written without a window, alters the tree, then triggers the menu action while
 * ModalAnswers feeds the dialogs in the order they open: catalogue file, compare options, report.
 * The steps run inside the trigger call, so what they see is passed out through captured locals
 * and checked once it returns. The catalogue must be written before the tree is altered, and it
 * lies beside the listed folder, so it never counts as an entry.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "export/export_run.h"
#include "listing/run_setup.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/dialogs/compare_options_dialog.h"
#include "ui/dialogs/compare_report_dialog.h"
#include "ui/main_window/status_panels.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// Takes the place of the window for a catalogue run: progress and errors are dropped, and no
// cancel is ever requested, so the outcome checked by the caller alone tells whether the run
// completed.
class SilentHost final : public lw::RunHost {
public:
    void setStatus(const std::string&) override {}
    void offerCancel(bool) override {}
    void handlePendingInput() override {}
    bool cancelRequested() const override { return false; }
    void reportReadError(const std::string&) override {}
};

void writeCatalogue(const std::string& folder, const std::string& path)
{
    lw::ListingRun run;
    run.Locale = lw::test::usLocale();
    run.Format = lw::ExportFormat::Json;
    lw::prepareListingRun(run, folder);
    SilentHost host;
    // ASSERT_EQ needs a function that returns void, and on failure it leaves this helper, not the
    // test that called it.
    ASSERT_EQ(lw::runExport(run, path, host), lw::ExportOutcome::Completed);
}

// Files added change their folder's time: set to a fixed one, so that only the files differ.
void keepFolderTime(const std::string& folder)
{
    // The first entry is the access time, which UTIME_OMIT leaves as it is; the second is the
    // modification time, set to the fixed second with no nanoseconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {lw::test::TempTree::defaultTime(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

ModalAnswers::Step openFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed assertion ends just this step and leaves the window open; ModalAnswers then
        // reports it and closes it after its time limit.
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The compare options: the choices set as given, then the folder chosen by its button.
ModalAnswers::Step chooseFolder(const char* button, bool contentOnly = false, const QString& exclude = {})
{
    // Captured by value because the step runs long after this function has returned. For the
    // button that copies the pointer alone, so its name must outlive the step, as a string literal
    // does.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<lw::CompareOptionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkContentOnly"))->setChecked(contentOnly);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtCompareExclude"))->setText(exclude);
        auto* chosen = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(chosen, nullptr);
        // Comes last because the click is what answers the dialog; the check box and masks must be
        // set by then.
        chosen->click();
    };
}

// File > Compare with Catalogue: the catalogue's own folder is listed and the report shown,
// and kept as JSON when saved under a .json name.
TEST(CompareCommand, ReportsWhatChangedAndSavesTheReport)
{
    TempTree tree;
    tree.file("tree/kept.txt", "same");
    tree.file("tree/grown.txt", "small");
    keepFolderTime(tree.path("tree"));
    writeCatalogue(tree.path("tree"), tree.path("catalogue.json"));
    tree.file("tree/grown.txt", "not so small");
    tree.file("tree/new.txt", "new");
    keepFolderTime(tree.path("tree"));

    QString shown;
    bool saved = false;
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    {
        ModalAnswers answers({openFile(QString::fromStdString(tree.path("catalogue.json"))), chooseFolder("cmdCataloguesFolder"),
                              [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<lw::CompareReportDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtReport"))->toPlainText();
                                  // Saved while the dialog still exists. The result is asserted
                                  // after the command, where a failure ends the whole test and not
                                  // just this step.
                                  saved = dialog->saveReport(QString::fromStdString(tree.path("report.json")));
                                  dialog->reject();
                              }});
        w.control<QAction>("CompareWithCatalogue1")->trigger();
        EXPECT_EQ(answers.answered(), 3);
        EXPECT_EQ(answers.unexpected(), 0);
    }
    // "small" is 5 bytes and "not so small" is 12, hence 5 -> 12. Without the second
    // keepFolderTime, adding new.txt could also make the folder count as changed.
    EXPECT_EQ(shown, QStringLiteral("changed file grown.txt: size 5 -> 12\nadded file new.txt\n"
                                    "files: 1 added, 0 removed, 1 changed, 0 moved; folders: 0 added, 0 removed, 0 changed; "
                                    "4 entries checked\n"));
    ASSERT_TRUE(saved);
    const std::string report = lw::test::readWholeFile(tree.path("report.json"));
    // The pattern stops after the path, so further fields may follow it in the entry.
    EXPECT_NE(report.find(R"({"kind":"added","what":"file","path":"new.txt")"), std::string::npos) << report;
    EXPECT_NE(report.find(R"("differs":true})"), std::string::npos) << report;
}

// The dialog offers --compare's choices: content alone, and masks left out of both sides.
TEST(CompareCommand, ComparesContentOnlyWithoutWhatIsLeftOut)
{
    TempTree tree;
    tree.file("tree/kept.txt", "same");
    tree.file("tree/old.tmp", "scratch");
    keepFolderTime(tree.path("tree"));
    writeCatalogue(tree.path("tree"), tree.path("catalogue.json"));
    // Same bytes, a time 60 seconds later: a difference that a content-only compare must pass
    // over.
    tree.file("tree/kept.txt", "same", lw::test::TempTree::defaultTime() + 60);
    // Present in the tree but not in the catalogue, so it would be reported as added if the *.tmp
    // mask did not leave it out.
    tree.file("tree/new.tmp", "scratch");
    keepFolderTime(tree.path("tree"));

    QString shown;
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    {
        ModalAnswers answers({openFile(QString::fromStdString(tree.path("catalogue.json"))),
                              chooseFolder("cmdCataloguesFolder", true, QStringLiteral("*.tmp")), [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<lw::CompareReportDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtReport"))->toPlainText();
                                  dialog->reject();
                              }});
        w.control<QAction>("CompareWithCatalogue1")->trigger();
        EXPECT_EQ(answers.answered(), 3);
    }
    EXPECT_EQ(shown, QStringLiteral("no differences from the catalogue\n"));
}

// Cancel while a large file is hashed: the run stops within 100 ms of the press on the
// Cancel panel, says so in its own words, and shows no report. The catalogue is made while
// the file is small; the compare then has 64 GiB of (sparse) content to hash.
TEST(CompareCommand, CancelWhileHashingStopsAtOnce)
{
    TempTree tree;
    tree.file("tree/huge.bin", "small");
    keepFolderTime(tree.path("tree"));
    {
        lw::ListingRun run;
        run.Locale = lw::test::usLocale();
        run.Format = lw::ExportFormat::Json;
        // writeCatalogue does not ask for hashes, so the run is set up here by hand.
        run.Options.HashSHA256 = true;
        lw::prepareListingRun(run, tree.path("tree"));
        SilentHost host;
        ASSERT_EQ(lw::runExport(run, tree.path("catalogue.json"), host), lw::ExportOutcome::Completed);
    }
    // 64 * 2^30 is 68,719,476,736 bytes; the ull suffix is needed because the shift would overflow
    // a 32-bit int.
    tree.sparseFile("tree/huge.bin", 64ull << 30);

    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    w.window->resize(700, 500);
    w.window->show();
    auto* panels = w.window->statusPanels();
    // The zero time point means "not pressed yet"; it limits the poll below to one click and later
    // shows whether a click happened.
    std::chrono::steady_clock::time_point pressed {};
    {
        ModalAnswers answers({openFile(QString::fromStdString(tree.path("catalogue.json"))), chooseFolder("cmdCataloguesFolder")});
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Once the folder is being listed, its file is being hashed.
            if (pressed == std::chrono::steady_clock::time_point {}
                && w.window->statusText(0).startsWith(QLatin1String(" Processing directory"))) {
                // Taken before the click, so the measured time includes handling the press.
                pressed = std::chrono::steady_clock::now();
                // Five pixels in from the right edge at mid-height, to land on the last panel: a
                // bar 700 wide is clicked at x = 695.
                QTest::mouseClick(panels, Qt::LeftButton, {}, QPoint(panels->width() - 5, panels->height() / 2));
            }
        });
        poll.start(1);
        w.control<QAction>("CompareWithCatalogue1")->trigger();
        const auto ended = std::chrono::steady_clock::now();
        // Checked before the subtraction, which would otherwise measure from the clock's epoch.
        ASSERT_NE(pressed, std::chrono::steady_clock::time_point {}) << "the run ended before the folder was listed";
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - pressed).count(), 100);
        // Two steps were given, so a report window would be a third one and raise unexpected().
        EXPECT_EQ(answers.answered(), 2) << "no report after a cancel";
        EXPECT_EQ(answers.unexpected(), 0);
    }
    EXPECT_EQ(w.window->statusText(0), QStringLiteral(" Compare canceled"));
    EXPECT_EQ(w.window->statusText(1), QString());
}

} // namespace
