/*
 * Runs the compare command end to end: a JSON catalogue of a small tree is written, the tree is
 * changed, and the report is checked on screen and as a saved file. The catalogue comes straight
 * from the export code, with SilentHost in place of a window. The command then opens three modal
 * windows, answered in order by openFile, clickButton and a step of the test's own. The catalogue
 * has to be written before the tree changes, or there would be no difference to report.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "export/export_run.h"
#include "listing/run_setup.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/dialogs/compare_report_dialog.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// Drops every message and never asks for a cancel, so runExport can finish without a window or an
// event loop.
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
    ASSERT_EQ(lw::runExport(run, path, host), lw::ExportOutcome::Completed);
}

ModalAnswers::Step openFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

ModalAnswers::Step clickButton(const QString& text)
{
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        // Closes the box although the button was missing, so that the test fails instead of
        // waiting in the box's event loop.
        box->reject();
    };
}

// File > Compare with Catalogue: the catalogue's own folder is listed and the report shown,
// and kept as JSON when saved under a .json name.
TEST(CompareCommand, ReportsWhatChangedAndSavesTheReport)
{
    TempTree tree;
    tree.file("tree/kept.txt", "same");
    tree.file("tree/grown.txt", "small");
    writeCatalogue(tree.path("tree"), tree.path("catalogue.json"));
    // Grows from 5 to 12 characters, which the report must show as "size 5 -> 12"; kept.txt is
    // untouched and must not appear.
    tree.file("tree/grown.txt", "not so small");
    tree.file("tree/new.txt", "new");

    QString shown;
    bool saved = false;
    WindowUnderTest w(tree.path("settings.conf"), {QString::fromStdString(tree.path("tree"))});
    {
        ModalAnswers answers({openFile(QString::fromStdString(tree.path("catalogue.json"))), clickButton(QStringLiteral("&Catalogue's Folder")),
                              [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<lw::CompareReportDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtReport"))->toPlainText();
                                  saved = dialog->saveReport(QString::fromStdString(tree.path("report.json")));
                                  dialog->reject();
                              }});
        w.control<QAction>("CompareWithCatalogue1")->trigger();
        EXPECT_EQ(answers.answered(), 3);
        EXPECT_EQ(answers.unexpected(), 0);
    }
    EXPECT_EQ(shown, QStringLiteral("changed file grown.txt: size 5 -> 12\nadded file new.txt\n1 added, 0 removed, 1 changed, 0 moved\n"));
    ASSERT_TRUE(saved);
    const std::string report = lw::test::readWholeFile(tree.path("report.json"));
    EXPECT_NE(report.find(R"({"kind":"added","what":"file","path":"new.txt")"), std::string::npos) << report;
    EXPECT_NE(report.find(R"("differs":true})"), std::string::npos) << report;
}

} // namespace
