// Print, Preview and Export of a whole volume of a large library: the window keeps handling
// its events while the listing is written, shows how far it has come, and Cancel ends it at
// once without a file under the chosen name or anything sent to the printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "library/library_database.h"
#include "library/library_import.h"
#include "library/library_support.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/library/library_window.h"
#include "ui/main_window/status_panels.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kVolumeFiles = 200000;
// The run acts on Cancel within 100 ms; the bound leaves room for a machine busy with other tests.
constexpr milliseconds kCancelLatency {500};
// How long a run may take to show its progress moving before the test gives up on it.
constexpr auto kProgressDeadline = std::chrono::seconds(60);

// One volume of 200,000 files in 400 folders, filed through the program's own import.
class LargeVolume : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = new TempTree;
        lw::test::writeLargeCatalogue(scratch_->path("large.json"), "/media/large/", kVolumeFiles);
        std::string problem;
        location_ = new lw::LibraryLocation(*lw::libraryLocationFrom(scratch_->path("library.sqlite"), problem));
        lw::LibraryDatabase db(*location_, [](const std::string&) {});
        lw::importCatalogue(db, scratch_->path("large.json"), "large", {});
    }
    static void TearDownTestSuite()
    {
        delete location_;
        delete scratch_;
    }

    void SetUp() override
    {
        lw::test::testApplication();
        window_ = std::make_unique<lw::LibraryWindow>(*location_, nullptr);
        window_->show();
        auto* volumes = window_->findChild<QTreeWidget*>(QStringLiteral("tvVolumes"));
        ASSERT_EQ(volumes->topLevelItemCount(), 1);
        volumes->setCurrentItem(volumes->topLevelItem(0)); // the whole volume
        ASSERT_EQ(window_->commandView(), lw::LibraryView::Folder);
        // Each case writes into a folder of its own, which must stay empty when cancelled.
        outFolder_ = scratch_->path("out-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(outFolder_)));
    }

    QStringList outFolderFiles() const
    {
        return QDir(QString::fromStdString(outFolder_)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    static TempTree* scratch_;
    static lw::LibraryLocation* location_;
    std::unique_ptr<lw::LibraryWindow> window_;
    std::string outFolder_;
};

TempTree* LargeVolume::scratch_ = nullptr;
lw::LibraryLocation* LargeVolume::location_ = nullptr;

// What a run showed while it went on, seen from a timer of the window's event loop.
struct RunWatch {
    std::vector<int> progress;   // the bar's values as they changed
    int progressTotal = 0;
    std::optional<Clock::time_point> pressedAt;
    bool gaveUp = false;         // the progress never moved within the deadline
    milliseconds cancelToReturn {0};
};

// Runs `command`; once the bar has shown two different counts, presses Cancel on the right
// panel of the status bar (or Escape). Returns what the timer saw.
RunWatch cancelOnceProgressMoves(lw::LibraryWindow& window, const std::function<void()>& command, bool escape)
{
    RunWatch watch;
    QProgressBar* bar = window.statusPanels()->progressBar();
    const auto started = Clock::now();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.runUnderWay() || watch.pressedAt)
            return;
        if (bar->isVisible() && (watch.progress.empty() || watch.progress.back() != bar->value())) {
            watch.progress.push_back(bar->value());
            watch.progressTotal = bar->maximum();
        }
        watch.gaveUp = Clock::now() - started > kProgressDeadline;
        if (watch.progress.size() >= 2 || watch.gaveUp) {
            watch.pressedAt = Clock::now();
            if (escape) {
                window.activateWindow();
                QTest::keyClick(&window, Qt::Key_Escape);
            } else {
                QWidget* panels = window.statusPanels();
                QTest::mouseClick(panels, Qt::LeftButton, {}, QPoint(panels->width() * 93 / 100, panels->height() / 2));
            }
        }
    });
    poll.start(0);
    command();
    if (watch.pressedAt)
        watch.cancelToReturn = std::chrono::duration_cast<milliseconds>(Clock::now() - *watch.pressedAt);
    return watch;
}

void expectCancelledPromptly(const RunWatch& watch, const char* what)
{
    ASSERT_TRUE(watch.pressedAt.has_value()) << what << ": the run ended before its progress moved";
    ASSERT_FALSE(watch.gaveUp) << what << ": the progress never moved";
    // Seen from a timer of the window's own event loop: the window went on handling events.
    EXPECT_GT(watch.progress.back(), watch.progress.front()) << what;
    EXPECT_LT(watch.cancelToReturn, kCancelLatency) << what;
    std::cout << "[          ] " << what << ": cancelled " << watch.cancelToReturn.count() << " ms after the press, at "
              << watch.progress.back() << " of " << watch.progressTotal << " files\n";
}

TEST_F(LargeVolume, CancelEndsAnExportOfTheWholeVolumeAtOnceAndLeavesNoFile)
{
    const QString file = QString::fromStdString(outFolder_ + "/volume.csv");
    QString problem = QStringLiteral("not returned");
    const RunWatch watch = cancelOnceProgressMoves(
        *window_, [&] { problem = window_->exportView(file, lw::ExportFormat::CommaDelimited); }, false);
    expectCancelledPromptly(watch, "export");
    EXPECT_EQ(watch.progressTotal, kVolumeFiles) << "the volume's count is the total";
    EXPECT_EQ(problem, QString());
    EXPECT_EQ(window_->statusPanels()->panelText(0), " Export canceled");
    EXPECT_EQ(window_->statusPanels()->panelText(1), "") << "Cancel is offered only while a run is under way";
    EXPECT_FALSE(window_->statusPanels()->progressBar()->isVisible());
    EXPECT_EQ(outFolderFiles(), QStringList()) << "nothing under the chosen name, nor beside it";
    EXPECT_TRUE(window_->findChild<QPushButton*>(QStringLiteral("btnExportLibrary"))->isEnabled());

    // Not cancelled, the same export writes every file of the volume.
    const auto started = Clock::now();
    ASSERT_EQ(window_->exportView(file, lw::ExportFormat::CommaDelimited), QString());
    std::cout << "[          ] the whole volume exported in "
              << std::chrono::duration_cast<milliseconds>(Clock::now() - started).count() << " ms\n";
    EXPECT_EQ(lw::test::csvListingRows(lw::test::readWholeFile(file.toStdString())).size(), static_cast<std::size_t>(kVolumeFiles));
    EXPECT_EQ(window_->statusPanels()->panelText(0), "");
}

// The pages are laid out before anything reaches the printer or the preview: cancelled
// during the layout, neither is opened and nothing is printed.
TEST_F(LargeVolume, CancelEndsPrintAndPreviewOfTheWholeVolumeBeforeAnythingIsPrinted)
{
    struct Case {
        const char* button;
        const char* canceled;
        bool escape;
    };
    const Case cases[] = {
        {"btnPrintLibrary", " Printing canceled", false},
        {"btnPreviewLibrary", " Preview canceled", true},
    };
    const std::string pdf = outFolder_ + "/printed.pdf";
    QPrinter& printer = window_->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ModalAnswers answers({});
        const RunWatch watch = cancelOnceProgressMoves(
            *window_, [&] { window_->findChild<QPushButton*>(QString::fromLatin1(c.button))->click(); }, c.escape);
        expectCancelledPromptly(watch, c.button);
        EXPECT_EQ(answers.unexpected(), 0) << "no print dialog, no preview";
        EXPECT_EQ(window_->statusPanels()->panelText(0), c.canceled);
        EXPECT_EQ(outFolderFiles(), QStringList()) << "nothing printed";
    }
}

} // namespace
