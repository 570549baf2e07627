/*
 * Checks how a run started on a window disables its commands, reports an error and holds back a
 * close. RunWindow puts its close event to the run, which may refuse it, and counts the closes
 * that go through. Expectations right after start() rely on its returning only when the run, what
 * follows it, an error box and a held close are done. Flags that a callback must set begin at the
 * opposite value, so a callback that never ran shows up as a failure.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPushButton>
#include <stdexcept>

#include "support/window_support.h"
#include "ui/main_window/status_panels.h"
#include "ui/main_window/window_run.h"

namespace {

using lw::test::ModalAnswers;

// A window that asks its run before it closes, as the main window does.
class RunWindow : public QWidget {
public:
    RunWindow() : panels(new lw::StatusPanels(this)), run(*this, *panels, QStringLiteral("Listwright"))
    {
        panels->setGeometry(0, 0, 670, 26);
    }

    // Owned by the window as its parent; run, being a member, is destroyed before QWidget deletes
    // its children.
    lw::StatusPanels* panels;
    lw::WindowRun run;
    int closed = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An ignored event keeps the window open and makes close() return false.
        if (run.holdClose()) {
            event->ignore();
            return;
        }
        ++closed;
        event->accept();
    }
};

TEST(WindowRun, CommandsWaitDuringTheRunAndASecondRunIsRefused)
{
    lw::test::testApplication();
    RunWindow w;
    QPushButton ready(&w), disabledAnyway(&w);
    // Disabled beforehand to show that the end of a run brings back each button's earlier state
    // rather than enabling them all.
    disabledAnyway.setEnabled(false);
    w.run.setRunCommands({&ready, &disabledAnyway});

    bool enabledDuringRun = true, underWay = false, secondStarted = true, secondRan = false, afterwards = false;
    EXPECT_TRUE(w.run.start(
        [&](lw::RunHost&) {
            enabledDuringRun = ready.isEnabled() || disabledAnyway.isEnabled();
            underWay = w.run.underWay();
            secondStarted = w.run.start([&](lw::RunHost&) { secondRan = true; });
        },
        [&] { afterwards = true; }));
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(underWay);
    EXPECT_FALSE(secondStarted);
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(afterwards);
    EXPECT_FALSE(w.run.underWay());
    EXPECT_TRUE(ready.isEnabled());
    EXPECT_FALSE(disabledAnyway.isEnabled()) << "a command keeps its own state";
}

TEST(WindowRun, AnErrorClearsTheStatusBarAndIsShownInsteadOfWhatFollows)
{
    lw::test::testApplication();
    RunWindow w;
    QString title, message;
    // Set up before start(), because the box is answered while start() is still on the stack.
    ModalAnswers answers({[&](QWidget* box) {
        title = box->windowTitle();
        message = lw::test::messageBoxText(box);
        box->close();
    }});
    bool afterwards = false;
    // A run that throws still counts as started, hence true.
    EXPECT_TRUE(w.run.start(
        [](lw::RunHost& host) {
            host.setStatus(" Processing directory /data/");
            host.offerCancel(true);
            throw std::runtime_error("No space left on device");
        },
        [&] { afterwards = true; }));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, "Listwright");
    EXPECT_EQ(message, "No space left on device");
    EXPECT_FALSE(afterwards);
    EXPECT_EQ(w.panels->panelText(0), "");
    EXPECT_EQ(w.panels->panelText(1), "");
    EXPECT_FALSE(w.run.host().cancelOffered());
    EXPECT_FALSE(w.run.underWay());
}

TEST(WindowRun, ACloseDuringTheRunCancelsItAndClosesOnceItReturned)
{
    lw::test::testApplication();
    RunWindow w;
    w.show();
    bool closedDuringRun = true, cancelled = false;
    // -1 tells a callback that never ran from one that ran before the close, which stores 0.
    int closedAtAfterwards = -1;
    w.run.start(
        [&](lw::RunHost& host) {
            closedDuringRun = w.close();
            cancelled = host.cancelRequested();
        },
        [&] { closedAtAfterwards = w.closed; });
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(closedAtAfterwards, 0) << "what follows the run comes before the close";
    EXPECT_EQ(w.closed, 1);
    EXPECT_FALSE(w.isVisible());

    // The next run starts without the old cancel request and leaves the window alone.
    w.show();
    bool cancelledAtStart = true;
    w.run.start([&](lw::RunHost& host) { cancelledAtStart = host.cancelRequested(); });
    EXPECT_FALSE(cancelledAtStart);
    EXPECT_EQ(w.closed, 1);
    EXPECT_TRUE(w.isVisible());
}

} // namespace
