/*
 * Checks that a skin reaches the whole application and can be taken off again. Applying one
 * changes the application's style sheet and palette, which all widgets and tests in the process
 * share, so each test records the look it compares with before a skin is applied. One test goes
 * the user's way, from menu action through the modal chooser to drawn pixels and the saved
 * setting; the others call the engine directly, with unusable files and with the engine's
 * destruction.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_test_support.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::SkinnedWindow;
using lw::test::TempTree;

// The colour a skin file gives `property` in the rule for exactly `selector`.
QColor ruleColour(const QString& skinFile, const QString& selector, const QString& property)
{
    const QString text = QString::fromStdString(lw::test::fileText(skinFile));
    // The brace must follow the selector directly, so asking for "QMenuBar" passes over a rule for
    // "QMenuBar::item". The capture is the text between the braces.
    const QRegularExpression rule(QRegularExpression::escape(selector) + R"(\s*\{([^}]*)\})");
    // The property must stand at the start or after a semicolon or white space, so "color" isn't
    // found inside "background-color". Only six-digit hex colours match.
    const QRegularExpression value("(?:^|;|\\s)" + QRegularExpression::escape(property) + R"(:\s*(#[0-9a-fA-F]{6}))");
    // A missing rule or property leaves an empty capture and so an invalid colour, which callers
    // must check for with isValid().
    return QColor::fromString(value.match(rule.match(text).captured(1)).captured(1));
}

QColor pixel(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

TEST(SkinEngine, ChoosingASkinRestylesTheOpenMainWindowAtOnce)
{
    TempTree scratch;
    // The temporary QSettings writes its file when destroyed at the end of this statement, so the
    // value is on disk before the window is built.
    QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).setValue("TfrmSkinMsg/DontShow", 1);
    SkinnedWindow w(scratch);
    // A marked area, as the preview pages are: it keeps the default colours under any skin.
    auto* ownLook = new QFrame(w.window.get());
    // A plain frame paints no background by itself; without this the sampled pixel would show the
    // window behind it.
    ownLook->setAutoFillBackground(true);
    ownLook->setGeometry(640, 60, 20, 20);
    lw::SkinEngine::keepOwnLook(ownLook);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));

    QMenuBar* bar = w.window->menuBar();
    const QPoint emptyBar(bar->width() - 20, bar->height() / 2);
    // Both colours are sampled before the chooser opens, as the baseline for the checks after the
    // change.
    const QColor defaultWindow = pixel(ownLook, {10, 10});
    const QColor barBefore = pixel(bar, emptyBar);

    QAction* selectSkin = w.window->findChild<QAction*>("SelectSkin1");
    ASSERT_NE(selectSkin, nullptr);
    EXPECT_TRUE(selectSkin->isEnabled());
    EXPECT_EQ(selectSkin->shortcut(), QKeySequence(Qt::Key_F12));
    // Must be in place before the action is triggered, because the modal chooser holds up
    // trigger() until it closes.
    ModalAnswers answers({[](QWidget* modal) {
        auto* chooser = qobject_cast<lw::SkinChooserDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        QListWidget* grid = chooser->thumbnails();
        const auto found = grid->findItems("Carnival", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // An item further down the grid has its rectangle outside the viewport, and the clicks
        // would miss it.
        grid->scrollToItem(found.front());
        const QPoint at = grid->visualItemRect(found.front()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // Ends the modal loop if the double click didn't, so the test fails instead of hanging.
        if (modal->isVisible())
            modal->close();
    }});
    selectSkin->trigger();
    EXPECT_EQ(answers.answered(), 1);

    const QString carnival = SkinnedWindow::skinFolder(scratch) + "/Carnival.skn";
    const QColor carnivalBar = ruleColour(carnival, "QMenuBar", "background-color");
    ASSERT_TRUE(carnivalBar.isValid());
    EXPECT_NE(barBefore, carnivalBar);
    EXPECT_EQ(pixel(bar, emptyBar), carnivalBar);
    // In the margin right of the last column of controls.
    EXPECT_EQ(pixel(w.window.get(), {w.window->width() - 2, 300}), QApplication::palette().color(QPalette::Window))
        << "the window's own background";
    EXPECT_EQ(pixel(ownLook, {10, 10}), defaultWindow);
    // Without this difference the check above would also pass for a frame that simply followed the
    // new palette.
    EXPECT_NE(defaultWindow, QApplication::palette().color(QPalette::Window));

    EXPECT_TRUE(w.window->close());
    EXPECT_EQ(QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).value("Skin").toString(),
              "Carnival.skn");
}

TEST(SkinEngine, AnUnreadableSkinLeavesTheDefaultLookAndStaysTheCurrentFile)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    // The palette colour has five digits instead of six. The style rule below it is well formed,
    // yet the whole file must be refused.
    pack.scratch.file("lw_skins/Broken.skn", "/* palette\n   Window #12345\n*/\nQWidget { color: #000000; }\n");
    const QPalette defaultPalette = QApplication::palette();
    lw::SkinEngine engine;
    for (const QString& unusable : {folder + "/Missing.skn", folder + "/Broken.skn"}) {
        // Carbon goes on again in each round, so each unusable file has a real skin to clear away.
        ASSERT_TRUE(engine.apply(folder + "/Carbon.skn"));
        EXPECT_FALSE(engine.apply(unusable)) << unusable.toStdString();
        EXPECT_EQ(engine.currentFile(), unusable);
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), defaultPalette.color(QPalette::Window));
    }
}

TEST(SkinEngine, TheApplicationGetsItsOwnLookBackWhenTheEngineGoes)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    const QColor window = QApplication::palette().color(QPalette::Window);
    {
        lw::SkinEngine engine;
        ASSERT_TRUE(engine.apply(folder + "/Midnight.skn"));
        // Proves that the skin did change the palette; otherwise the final comparison would show
        // nothing.
        EXPECT_NE(QApplication::palette().color(QPalette::Window), window);
    }
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), window);
}

} // namespace
