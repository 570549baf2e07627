/*
 * Prints a listing end to end: a private print server is started, a window is opened on a prepared
 * folder tree, and its Print button is clicked while a callback answers the modal dialog. The page
 * count that the dialog offers then becomes the measure for each spooled job and for what the
 * device received, whose text is searched for the file names. The server is set up before the
 * window, so that its queue is there to be picked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "support/pdf_words.h"
#include "support/print_scene.h"
#include "support/private_print_server.h"
#include "support/window_under_test.h"

namespace {

using lw::test::commandOutput;
using lw::test::pdfPages;
using lw::test::PrintScene;
using lw::test::PrivatePrintServer;
using lw::test::quoted;

// Counts matches that do not overlap, as each search resumes behind the last match: "aa" occurs
// twice in "aaaa". The word must not be empty, or the search would never move forward.
int occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// The Print button, the print dialog answered as a user would (the queue picked, two
// copies asked for), and a CUPS scheduler that really spools and prints the jobs onto its
// file device.
TEST(PrintQueue, PrintFromTheWindowReachesARealQueueAsOneJobPerCopy)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "Qt's print support already chose its print server in this process; run this test on its own";
    PrivatePrintServer server("listwright-test");
    if (!server.unavailable().empty())
        GTEST_SKIP() << server.unavailable();

    PrintScene scene;
    lw::test::WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    // Stays -1 if no print dialog comes up, which the check for more than one page then catches.
    int offeredTo = -1;
    QString printer;
    // Has to be in place before the click, since the dialog is expected to be answered by the time
    // click() returns.
    lw::test::ModalAnswers answers({[&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            offeredTo = dialog->maxPage();
            if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
                // findText gives -1 for a queue that is not offered; the selection is then cleared
                // and the name comparison after the click fails.
                printers->setCurrentIndex(printers->findText(QString::fromStdString(server.queue())));
                printer = printers->currentText();
            }
            if (auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies")))
                copies->setValue(2);
            dialog->accept();
        } else {
            modal->close();
        }
    }});
    w.control<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(answers.answered(), 1);
    ASSERT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(printer.toStdString(), server.queue());
    ASSERT_GT(offeredTo, 1) << "the listing fills several pages";

    // Keeps the event loop running and goes on as soon as two jobs have finished; the exact count
    // is checked afterwards, so that a third one fails the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.finishedJobs().size() >= 2; }, 30000))
        << "jobs finished: " << server.finishedJobs().size();
    const auto jobs = server.finishedJobs();
    EXPECT_EQ(jobs.size(), 2u);
    for (const auto& job : jobs) {
        EXPECT_EQ(job.title, "Listwright - Preview") << job.id;
        // One copy per job: a listing of 4 pages must give two documents of 4 pages, not one of 8.
        EXPECT_EQ(pdfPages(server.spooledDocument(job.id)), offeredTo) << job.id;
    }

    // What the device printed last: the whole listing, every file exactly once.
    EXPECT_EQ(pdfPages(server.deviceFile()), offeredTo);
    const std::string printed = commandOutput("pdftotext -layout " + quoted(server.deviceFile()) + " -");
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(occurrences(printed, PrintScene::fileName(i)), 1) << PrintScene::fileName(i);
    EXPECT_NE(printed.find("150 files"), std::string::npos);
    EXPECT_EQ(w.window->statusText(0), "");
}

} // namespace
