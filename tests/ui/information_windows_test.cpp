/*
 * Drives the information windows through the main window's own commands. ModalAnswers is set up
 * before each command, since its handlers must act on the modal windows while the command is still
 * running. Links and files go to an opener that records every URL in `opened` and reports success
 * or failure as `opens` says, so the tests compare addresses without starting another program.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "support/temp_tree.h"
#include "support/wait_until.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/dialogs/maker_addresses.h"
#include "ui/widgets/link_label.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

TEST(InformationWindows, EachCommandMakesAFreshWindowThatIsGoneWhenClosed)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    struct Case {
        std::function<void()> command;
        const char* title;
    } cases[] = {
        {[&] { w.click("cmdNotes"); }, "Important Notes on Usage of Listwright"},
        {[&] { w.choose("HowtoFixProblemAccessingHelp1"); }, "How to Fix Problem Accessing Help"},
        {[&] { w.choose("About1"); }, "About"},
    };
    for (const Case& c : cases) {
        // A QPointer turns null when its widget is destroyed, which tells a deleted window from
        // one merely hidden.
        std::vector<QPointer<QWidget>> shown;
        ModalAnswers answers({[&](QWidget* modal) {
                                  shown.emplace_back(modal);
                                  EXPECT_EQ(modal->windowTitle(), c.title);
                                  modal->close();
                              },
                              [&](QWidget* modal) {
                                  shown.emplace_back(modal);
                                  modal->close();
                              }});
        c.command();
        // Deletions put off with deleteLater wait for an event loop; sending them here lets a
        // closed window go before the command runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.command();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stops here unless both handlers ran, as the next line indexes both entries.
        ASSERT_EQ(shown.size(), 2u) << c.title;
        EXPECT_TRUE(shown[0].isNull() && shown[1].isNull()) << c.title << ": closed windows are destroyed";
    }
}

TEST(InformationWindows, HelpOpensTheManualSilentlyAndGetUpdateReportsAFailure)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    w.opens = false; // nothing on this desktop opens files or web pages
    {
        ModalAnswers nothingShown({});
        w.choose("Contents1");
        // Lets posted events run first, so that a message box queued by the failed opening would
        // still be counted.
        ASSERT_TRUE(lw::test::postedEventsHandled());
        EXPECT_EQ(nothingShown.unexpected(), 0);
    }
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0], QUrl::fromLocalFile("/nonexistent/TABULIST.html"));

    QString title, text;
    // The second handler runs inside the first: the click on cmdGetFix fails to open the page and
    // brings up the error box over the help window.
    ModalAnswers answers({[](QWidget* helpProblem) { helpProblem->findChild<QPushButton*>("cmdGetFix")->click(); },
                          [&](QWidget* box) {
                              title = box->windowTitle();
                              text = lw::test::messageBoxText(box);
                              box->close();
                              // Queued, so that the box's parent closes only after the box and the
                              // click that opened it have returned; left open, it would keep the
                              // command from returning.
                              QMetaObject::invokeMethod(box->parentWidget(), "close", Qt::QueuedConnection);
                          }});
    w.choose("HowtoFixProblemAccessingHelp1");
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Unable to connect to Web page");
    // The manual's address is already in the list from above, so the newest entry is the one to
    // compare.
    EXPECT_EQ(w.opened.back(), QUrl(QString::fromLatin1(lw::kHelpUpdatePage)));
}

TEST(InformationWindows, TheAboutLinksOpenTheSiteAndTheMailAddress)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    ModalAnswers answers({[](QWidget* about) {
        // The order of the clicks fixes the order in `opened`: the site first, then the mail
        // address.
        for (const char* link : {"URLLabel1", "URLLabel2"})
            QTest::mouseClick(about->findChild<lw::LinkLabel*>(QString::fromLatin1(link)), Qt::LeftButton);
        about->close();
    }});
    w.choose("About1");
    ASSERT_EQ(w.opened.size(), 2u);
    EXPECT_EQ(w.opened[0], QUrl(QString::fromLatin1(lw::kMakerSite)));
    EXPECT_EQ(w.opened[1].scheme(), "mailto");
}

} // namespace
