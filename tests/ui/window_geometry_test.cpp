/*
 * Opens a window, moves and resizes it, closes it, then looks for the same place and size in the
 * settings file and in the window opened again. One routine runs these steps for two windows,
 * which differ only in the open and close callbacks handed to it. The settings file is meant to be
 * the one thing carried between openings, so a close has to finish before the file is read or
 * rewritten.
 */
#include <gtest/gtest.h>

#include <QScreen>
#include <QSettings>
#include <QTest>
#include <functional>

#include "support/temp_tree.h"
#include "support/window_under_test.h"
#include "ui/tree_window_fixture.h"

namespace {

using lw::test::TempTree;

// One resizable window, opened over a settings file and closed again.
struct Resizable {
    const char* group;
    std::string settingsFile;
    // The pointer returned is borrowed and must not be used after close, which may destroy the
    // window.
    std::function<QWidget*()> open; // shown
    std::function<void()> close;
};

// The main window and Print Tree View come back where and as large as the user left them; a
// place on no screen or a size beyond the screen is fitted to it.
void checkKeptAndFitted(Resizable& w)
{
    {
        QWidget* window = w.open();
        window->resize(640, 450);
        window->move(37, 23);
        w.close();
    }
    {
        const QSettings stored(QString::fromStdString(w.settingsFile), QSettings::IniFormat);
        const QString group = QString::fromLatin1(w.group);
        EXPECT_EQ(stored.value(group + "/Left").toInt(), 37) << w.group;
        EXPECT_EQ(stored.value(group + "/Width").toInt(), 640) << w.group;
        QWidget* window = w.open();
        EXPECT_EQ(window->pos(), QPoint(37, 23)) << w.group;
        EXPECT_EQ(window->size(), QSize(640, 450)) << w.group;
        w.close();
    }
    // The first rectangle has a modest size but starts at 9000,9000; the second starts left of and
    // above the origin and is 9000 pixels each way, so its size has to change too.
    for (const QRect saved : {QRect(9000, 9000, 640, 450), QRect(-30, -40, 9000, 9000)}) {
        {
            // The block ends the life of this QSettings before the window opens, and its
            // destructor writes pending values to the file.
            QSettings stored(QString::fromStdString(w.settingsFile), QSettings::IniFormat);
            const QString group = QString::fromLatin1(w.group);
            stored.setValue(group + "/Left", saved.left());
            stored.setValue(group + "/Top", saved.top());
            stored.setValue(group + "/Width", saved.width());
            stored.setValue(group + "/Height", saved.height());
        }
        QWidget* window = w.open();
        // The frame counts here, title bar and borders included, so fitting the client area alone
        // would not be enough.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << w.group << " saved at " << saved.x() << "," << saved.y() << " is at " << window->x() << "," << window->y() << " "
            << window->width() << "x" << window->height();
        w.close();
    }
}

TEST(WindowGeometry, ResizableWindowsComeBackAsTheyWereLeftFittedToTheScreen)
{
    TempTree scratch;
    // Declared outside the callbacks because both capture it by reference: it keeps the window
    // alive from open to close.
    std::unique_ptr<lw::test::WindowUnderTest> main;
    Resizable mainWindow {"frmMain", scratch.path("Tabulist.conf"),
                          [&]() -> QWidget* {
                              main = std::make_unique<lw::test::WindowUnderTest>(scratch.path("Tabulist.conf"));
                              main->window->show();
                              EXPECT_TRUE(QTest::qWaitForWindowExposed(main->window.get()));
                              return main->window.get();
                          },
                          [&] {
                              EXPECT_TRUE(main->window->close());
                              main.reset();
                          }};
    checkKeptAndFitted(mainWindow);

    lw::test::TreeWindow tree;
    Resizable treeWindow {"frmPrintTreeView", tree.tree.path("Tabulist.conf"),
                          [&]() -> QWidget* {
                              QWidget* window = tree.open();
                              EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
                              return window;
                          },
                          [&] {
                              tree.window->close();
                              // An object handed to deleteLater goes only when its event is
                              // delivered, and no event loop runs between this close and the next
                              // open.
                              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                          }};
    checkKeptAndFitted(treeWindow);
}

} // namespace
