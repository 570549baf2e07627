/*
 * Starts the main window on a scratch settings file and skin folder and checks which skin is
 * applied, what is stored, and when the notice about skins appears. The window tests take one
 * path: put keys into Tabulist.conf or leave them out, construct a SkinnedWindow, which does the
 * whole start, then compare the application's style sheet and the stored keys. A test that expects
 * the notice sets up ModalAnswers before the window; others store the DontShow key first, because
 * a modal notice would hold up the constructor. The remaining tests call the notice dialog, the
 * choice of file, the unpacking and the folder lookup directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <algorithm>

#include "support/temp_tree.h"
#include "support/wait_until.h"
#include "support/window_support.h"
#include "ui/skins/skin_notice_dialog.h"
#include "ui/skins/skin_start.h"
#include "ui/skins/skin_test_support.h"

namespace {

using lw::test::fileText;
using lw::test::ModalAnswers;
using lw::test::SkinnedWindow;
using lw::test::TempTree;

// An absent key reads as an empty string, so comparing with "0" also shows that the key was
// written.
QString stored(const TempTree& scratch, const char* key)
{
    return QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).value(QString::fromLatin1(key)).toString();
}

void store(const TempTree& scratch, const char* key, const QString& value)
{
    // The temporary QSettings writes its changes out when it is destroyed at the end of this
    // statement, before a test goes on to start a window.
    QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).setValue(QString::fromLatin1(key), value);
}

// Closes the notice with the box ticked or not; records what the notice said.
struct NoticeAnswer {
    bool tick = false;
    QString title, heading, text;

    // The step keeps a pointer to this object, so the NoticeAnswer must outlive the ModalAnswers
    // that runs it; the tests declare it first. The texts are copied out, as the labels belong to
    // the notice.
    ModalAnswers::Step step()
    {
        return [this](QWidget* notice) {
            title = notice->windowTitle();
            heading = notice->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            text = notice->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            // The box is set before the notice closes, so that the choice is in place when the
            // dialog ends.
            notice->findChild<QCheckBox*>()->setChecked(tick);
            notice->close();
        };
    }
};

TEST(SkinStart, AFirstStartUnpacksThePackUsesTheDefaultSkinAndShowsTheNotice)
{
    TempTree scratch;
    lw::test::testApplication(); // before the answers' timer
    NoticeAnswer answer;
    {
        // The notice comes up inside the SkinnedWindow constructor, so its answer must be ready by
        // then. The constructor returns after the step has closed the notice, which is why
        // answered() is already 1 on the next check.
        ModalAnswers answers({answer.step()});
        SkinnedWindow w(scratch);
        EXPECT_EQ(answers.answered(), 1);
        const QString folder = SkinnedWindow::skinFolder(scratch);
        EXPECT_TRUE(QFile::exists(folder + "/00-default.skn"));
        EXPECT_EQ(qApp->styleSheet().toStdString(), fileText(folder + "/00-default.skn"));
        EXPECT_TRUE(w.window->close());
    }
    EXPECT_EQ(answer.title, "Listwright");
    EXPECT_EQ(answer.heading, "PLEASE NOTE THIS NEW ENHANCEMENT!");
    EXPECT_EQ(answer.text, "Listwright is now skinnable. You can change the color\n"
                           "scheme and appearance to suit your taste, choosing from\n"
                           "60 provided skins. Click File/Select Skin on the menu to\n"
                           "display all available skins and select the one you prefer.");
    // Both keys are read once the window is gone. A start without a stored skin writes the
    // default's name, and a box left unticked is stored as "0" rather than left out.
    EXPECT_EQ(stored(scratch, "Skin"), "00-default.skn");
    EXPECT_EQ(stored(scratch, "TfrmSkinMsg/DontShow"), "0");
}

TEST(SkinStart, TickingTheNoticesBoxKeepsTheNoticeAwayFromTheNextStart)
{
    TempTree scratch;
    lw::test::testApplication(); // before the answers' timer
    NoticeAnswer answer;
    answer.tick = true;
    {
        ModalAnswers answers({answer.step()});
        SkinnedWindow w(scratch);
        EXPECT_EQ(answers.answered(), 1);
    }
    // The main window was destroyed without a call to close(), so the tick does not depend on one
    // to be stored.
    EXPECT_EQ(stored(scratch, "TfrmSkinMsg/DontShow"), "1");
    // With no steps given, a notice that appears is counted as unexpected. Posted events are
    // handled before the count is read, so that a notice merely queued by the start would show up
    // too.
    ModalAnswers none({});
    SkinnedWindow again(scratch);
    ASSERT_TRUE(lw::test::postedEventsHandled());
    EXPECT_EQ(none.unexpected(), 0);
}

// The box sits below the lowest control and lines up with the leftmost; the window grows to
// hold it.
TEST(SkinNotice, TheDontShowBoxIsPlacedBelowTheOtherControls)
{
    lw::test::testApplication();
    lw::SkinNoticeDialog notice;
    auto* box = notice.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "&Don't show this message again");
    // Start values that the first control replaces: left and top lie beyond any position expected
    // here, bottom at the upper edge.
    int left = 10000, top = 10000, bottom = 0;
    notice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
    // Only direct children, because x() and y() are relative to the parent; a nested control would
    // be measured from another origin.
    for (QWidget* control : notice.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control == box)
            continue;
        left = std::min(left, control->x());
        top = std::min(top, control->y());
        // QRect's bottom() is the last row inside the rectangle. A control at y 10 with height 20
        // ends at row 29, so the first free row is 30.
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    // Below every other control, left-aligned with the leftmost, its caption whole, inside
    // a window of fixed size that grew to hold it.
    EXPECT_EQ(box->x(), left);
    EXPECT_GT(box->y(), bottom);
    EXPECT_GE(box->width(), box->sizeHint().width());
    // Leaves a margin below the box of about half the one above the topmost control.
    EXPECT_LE(box->geometry().bottom(), notice.height() - top / 2);
    EXPECT_EQ(notice.minimumSize(), notice.maximumSize());
}

TEST(SkinStart, AStoredSkinNameIsUsedAsStoredAndWrittenBackSo)
{
    TempTree scratch;
    store(scratch, "TfrmSkinMsg/DontShow", "1");
    store(scratch, "Skin", "Blue.SKN");
    const QString folder = SkinnedWindow::skinFolder(scratch);
    ASSERT_TRUE(lw::test::unpackPack(folder));
    // The copy has a name the pack does not use and a text that is known, so finding Ocean's style
    // sheet shows that Blue.SKN was read and not the default.
    ASSERT_TRUE(QFile::copy(folder + "/Ocean.skn", folder + "/Blue.SKN"));
    {
        SkinnedWindow w(scratch);
        EXPECT_EQ(qApp->styleSheet().toStdString(), fileText(folder + "/Ocean.skn"));
        EXPECT_TRUE(w.window->close());
    }
    EXPECT_EQ(stored(scratch, "Skin"), "Blue.SKN");
}

TEST(SkinStart, TheStoredValueChoosesTheSkinFile)
{
    // A name is taken as it stands if it holds ".skn" in any case and at any place, which lets
    // "my.skn.old" through; anything else falls back to the default. Only the path is worked out,
    // so the folder "/s" need not exist.
    const struct {
        const char* stored;
        const char* file;
    } cases[] = {
        {"", "/s/00-default.skn"},
        {"Blue.SKN", "/s/Blue.SKN"},
        {"ocean.Skn", "/s/ocean.Skn"},
        {"Ocean", "/s/00-default.skn"},
        {"Ocean.jpg", "/s/00-default.skn"},
        {"my.skn.old", "/s/my.skn.old"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::skinFileFor(QStringLiteral("/s"), c.stored), QString::fromLatin1(c.file)) << c.stored;
}

TEST(SkinStart, AMissingUnpackerAndAnEmptyFolderStartInTheDefaultLook)
{
    TempTree scratch;
    store(scratch, "TfrmSkinMsg/DontShow", "1");
    lw::test::testApplication();
    // Taken before the window exists, to show that the failed start leaves the desktop's window
    // colour alone.
    const QPalette before = QApplication::palette();
    SkinnedWindow w(scratch, QString::fromStdString(scratch.path("no-such-unpacker")));
    EXPECT_TRUE(QDir(SkinnedWindow::skinFolder(scratch)).exists());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), before.color(QPalette::Window));
    EXPECT_TRUE(w.window->close());
    // The default's name is stored even though the unpacker could not deliver its file.
    EXPECT_EQ(stored(scratch, "Skin"), "00-default.skn");
}

// The folder goes to the unpacker as one argument, never through a shell.
TEST(SkinStart, TheUnpackerTakesAFolderNameThatAShellWouldMisread)
{
    TempTree scratch;
    lw::test::testApplication(); // the wait for the unpacker runs an event loop
    // Passed through a shell, the name would break at the spaces and semicolon and run both touch
    // commands, leaving "hacked" and "hacked2" in the working directory, where the last two checks
    // look.
    const QString folder = QString::fromStdString(scratch.path("my skins; touch hacked $(touch hacked2)/lw_skins"));
    lw::unpackSkins({folder, QStringLiteral(LW_SKINS_TOOL), false});
    EXPECT_EQ(QDir(folder).entryList({"*.skn"}, QDir::Files).size(), 60);
    EXPECT_EQ(QDir(folder).entryList({"*.jpg"}, QDir::Files).size(), 60);
    EXPECT_FALSE(QFile::exists("hacked"));
    EXPECT_FALSE(QFile::exists("hacked2"));
}

TEST(SkinStart, TheSkinFolderBelongsToTheUser)
{
    // The environment belongs to the whole process, so the variable is put back for the tests that
    // follow. An empty result stands for unset as well as for set to nothing; in both cases the
    // variable stays unset.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1234");
    EXPECT_EQ(lw::perUserSkinFolder(), "/run/user/1234/lw_skins");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(lw::perUserSkinFolder(), QDir::homePath() + "/.cache/listwright/lw_skins");
    if (!saved.isEmpty())
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
