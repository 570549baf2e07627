#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "print/picture_document.h"
#include "support/print_scene.h"
#include "support/temp_tree.h"
#include "support/window_under_test.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/help_problem_dialog.h"
#include "ui/dialogs/notes_dialog.h"
#include "ui/printing/page_header_dialog.h"
#include "ui/printing/preview_window.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_notice_dialog.h"
#include "ui/skins/skin_test_support.h"
#include "ui/tree_window_fixture.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/link_label.h"

namespace {

using lw::test::TempTree;

// Closes every modal window that comes up while it lives, and remembers their kinds: the
// commands driven from the keyboard open windows of their own.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == spared_)
                return;
            closed.push_back(QString::fromLatin1(modal->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start(5);
    }
    // The window under test, when it is modal itself.
    void spare(QWidget* window) { spared_ = window; }

    QStringList closed;

private:
    QTimer timer_;
    QWidget* spared_ = nullptr;
};

QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

std::vector<QAbstractButton*> shownButtons(QWidget* window)
{
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // A date box's calendar button is pressed from its box (Alt+Down, F4), as the
        // main window's tests show.
        if (qobject_cast<lw::DateBox*>(button->parentWidget()))
            continue;
        if (button->window() == window && button->isVisibleTo(window) && button->isEnabled() &&
            window->rect().intersects(QRect(button->mapTo(window, QPoint()), button->size())))
            buttons.push_back(button);
    }
    return buttons;
}

// Alt + letter of every caption that offers one, with who offers it.
std::map<QChar, QStringList> mnemonics(QWidget* window)
{
    std::map<QChar, QStringList> owners;
    for (QAbstractButton* button : shownButtons(window)) {
        if (const QChar key = mnemonicOf(button->text()); !key.isNull())
            owners[key] << button->objectName();
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->isVisibleTo(window))
            if (const QChar key = mnemonicOf(label->text()); !key.isNull())
                owners[key] << label->objectName();
    }
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* menu : main->menuBar()->actions())
            if (const QChar key = mnemonicOf(menu->text()); !key.isNull())
                owners[key] << menu->text();
    }
    return owners;
}

// Makes `window` the one that keys go to. Offscreen, closing a modal window leaves no window
// active at all (a moment after it closed), and then neither Alt shortcuts nor the arrows
// within a group of radio buttons reach anything; so this is checked before every key.
void showActive(QWidget* window)
{
    if (!window->isVisible())
        window->show();
    QCoreApplication::processEvents(); // a pending deactivation is taken in first
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window && window->windowHandle()->isActive(); }, 2000))
        << window->objectName().toStdString() << " never became active";
}

// Where the window's keyboard focus is: keys are sent there.
QWidget* focused(QWidget* window)
{
    QWidget* at = window->focusWidget();
    return at ? at : window;
}

// Moves the focus with Tab (and, inside a group of radio buttons, with the arrow keys)
// until `target` has it; false when the whole chain was gone through twice without it.
bool tabTo(QWidget* window, QWidget* target)
{
    for (int press = 0; press < 400; ++press) {
        showActive(window);
        QWidget* at = window->focusWidget();
        if (at == target)
            return true;
        if (at && qobject_cast<QRadioButton*>(target) && at->parentWidget() == target->parentWidget() && qobject_cast<QRadioButton*>(at)) {
            // Within a group the arrows move, towards the target: along a row, or up and
            // down a column.
            const QPoint from = at->geometry().center(), to = target->geometry().center();
            Qt::Key key = to.y() > at->geometry().bottom() ? Qt::Key_Down : Qt::Key_Up;
            if (to.y() >= at->geometry().top() && to.y() <= at->geometry().bottom())
                key = to.x() > from.x() ? Qt::Key_Right : Qt::Key_Left;
            QTest::keyClick(at, key);
            continue;
        }
        QTest::keyClick(focused(window), Qt::Key_Tab);
    }
    return false;
}

// Every button of the window is reached with Tab and pressed with Space; every one with a
// mnemonic also with Alt and its letter. Buttons go from the last to the first, so that a
// choice never disables one still to come (2 or 4 page columns turn the orientation
// off); buttons that close the window go last of all.
void pressEveryButton(QWidget* window, const QStringList& closingButtons)
{
    std::vector<QAbstractButton*> buttons = shownButtons(window);
    std::reverse(buttons.begin(), buttons.end());
    std::stable_partition(buttons.begin(), buttons.end(), [&](QAbstractButton* b) { return !closingButtons.contains(b->objectName()); });
    for (QAbstractButton* button : buttons) {
        const QString name = button->objectName() + QStringLiteral(" \"") + button->text() + QLatin1Char('"');
        const bool closes = closingButtons.contains(button->objectName());
        showActive(window);
        if (const QChar key = mnemonicOf(button->text()); !key.isNull() && !closes) {
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            QTest::keyClick(focused(window), key.toLower().toLatin1(), Qt::AltModifier);
            // A mnemonic presses its button the way a click looks: a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() > 0; }, 1000)) << "Alt+" << key.toLatin1() << " presses " << name.toStdString();
            EXPECT_LE(clicked.count(), 1) << "Alt+" << key.toLatin1() << " presses " << name.toStdString() << " once";
        }
        showActive(window);
        ASSERT_TRUE(tabTo(window, button)) << name.toStdString() << " is not in the Tab order";
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 1) << "Space presses " << name.toStdString();
    }
}

TEST(Keyboard, EveryWindowGivesEachMnemonicToOneControl)
{
    TempTree scratch;
    lw::test::WindowUnderTest main(scratch.path("Tabulist.conf"), QStringList {QString::fromStdString(scratch.root())});
    lw::test::TreeWindow tree;
    tree.open();
    QPrinter printer(QPrinter::HighResolution);
    lw::PictureDocument document({600, 600, 6600, 0, 5100});
    lw::PreviewWindow preview(document, printer, {});
    preview.addPrinterSetupButton();
    lw::SkinEngine engine;
    lw::SkinChooserDialog chooser(QString::fromStdString(scratch.root()), engine);
    const lw::UrlOpener opener = [](const QUrl&) { return true; };
    lw::AboutDialog about(nullptr, opener);
    lw::NotesDialog notes(nullptr);
    lw::HelpProblemDialog help(nullptr, opener);
    lw::SkinNoticeDialog notice(nullptr);
    lw::PageHeaderDialog header(nullptr);
    lw::PrinterSetupDialog setup(printer, nullptr);
    for (QWidget* window : std::initializer_list<QWidget*> {main.window.get(), tree.window.data(), &preview, &chooser, &about, &notes, &help,
                                                            &notice, &header, &setup}) {
        window->show();
        for (const auto& [key, owners] : mnemonics(window))
            EXPECT_EQ(owners.size(), 1) << window->windowTitle().toStdString() << ": Alt+" << key.toLatin1() << " is "
                                        << owners.join(QStringLiteral(", ")).toStdString();
        window->hide();
    }
}

// Every button pressed with Alt and its letter and with Tab and Space, every menu item
// chosen from its menu opened with Alt; the windows they open come up.
TEST(Keyboard, TheMainWindowsButtonsAndMenusWorkWithoutTheMouse)
{
    TempTree scratch;
    scratch.file("listed/a.txt", "x");
    QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).setValue("TfrmSkinMsg/DontShow", 1);
    lw::test::SkinnedWindow w(scratch);
    lw::MainWindow& window = *w.window;
    showActive(&window);
    ModalCloser closer;

    pressEveryButton(&window, {});
    for (const char* opened : {"QFileDialog", "lw::PreviewWindow", "lw::NotesDialog", "lw::PrintTreeViewWindow"})
        EXPECT_TRUE(closer.closed.contains(QString::fromLatin1(opened))) << opened << " " << closer.closed.join(' ').toStdString();

    // Each menu opens with Alt and its letter; its items are chosen with the arrows and Enter.
    QAction* exit = window.findChild<QAction*>("Exit1");
    for (QAction* menuAction : window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        std::vector<QAction*> items;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isEnabled() && item != exit)
                items.push_back(item);
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            showActive(&window);
            // A submenu opens with Enter; its first item is chosen with Enter again.
            QMenu* submenu = items[i]->menu();
            QAction* chosen = submenu ? submenu->actions().value(0) : items[i];
            ASSERT_NE(chosen, nullptr) << items[i]->text().toStdString();
            QSignalSpy triggered(chosen, &QAction::triggered);
            QTest::keyClick(focused(&window), mnemonicOf(menuAction->text()).toLower().toLatin1(), Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 1000)) << menuAction->text().toStdString();
            QWidget* popup = menu;
            for (std::size_t down = 0; down < i; ++down)
                QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            if (submenu) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == submenu; }, 1000))
                    << items[i]->text().toStdString();
                if (submenu->activeAction() == nullptr)
                    QTest::keyClick(submenu, Qt::Key_Down);
                QTest::keyClick(submenu, Qt::Key_Return);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.count() == 1; }, 2000)) << chosen->text().toStdString();
        }
    }
    for (const char* opened : {"lw::SkinChooserDialog", "lw::PrinterSetupDialog", "lw::HelpProblemDialog", "lw::AboutDialog"})
        EXPECT_TRUE(closer.closed.contains(QString::fromLatin1(opened))) << opened << " " << closer.closed.join(' ').toStdString();

    // Exit last: File, up from the first item to the last, Enter.
    showActive(&window);
    QTest::keyClick(focused(&window), 'f', Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000)) << "Exit closes the window";
}

TEST(Keyboard, ThePreviewsCommandsWorkWithoutTheMouse)
{
    lw::test::testApplication();
    QPrinter printer(QPrinter::HighResolution);
    lw::PictureDocument document({600, 600, 6600, 0, 5100});
    lw::test::recordThreePages(document);
    int printed = 0;
    lw::PreviewWindow preview(document, printer, [&printed] { ++printed; });
    preview.addPrinterSetupButton();
    showActive(&preview);
    ModalCloser closer;
    closer.spare(&preview);

    QTest::keyClick(focused(&preview), 'p', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return printed == 1; }, 1000)) << "Alt+P prints";
    QTest::keyClick(focused(&preview), 'w', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.preview()->zoomMode() == QPrintPreviewWidget::FitToWidth; }, 1000));
    QTest::keyClick(focused(&preview), 'f', Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.preview()->zoomMode() == QPrintPreviewWidget::FitInView; }, 1000));

    pressEveryButton(&preview, {"closeButton"});
    EXPECT_TRUE(closer.closed.contains("lw::PrinterSetupDialog")) << closer.closed.join(' ').toStdString();
    EXPECT_FALSE(preview.isVisible()) << "Close closes";
}

TEST(Keyboard, TheSkinChooserChoosesWithEnterAndSpaceAndClosesWithEscape)
{
    TempTree scratch;
    QSettings(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat).setValue("TfrmSkinMsg/DontShow", 1);
    lw::test::SkinnedWindow w(scratch);
    showActive(w.window.get());
    // The skin in use names itself in the first line of the application's style sheet.
    const auto currentSkin = [] { return qApp->styleSheet().section(QLatin1Char('\n'), 0, 0); };
    ASSERT_EQ(currentSkin(), "/* Listwright skin: 00-default */");

    struct Case {
        Qt::Key key;
        const char* skin; // after one step to the right from the current skin
    } cases[] = {{Qt::Key_Return, "/* Listwright skin: Alpine */"},
                 {Qt::Key_Space, "/* Listwright skin: Apricot */"},
                 {Qt::Key_Escape, "/* Listwright skin: Apricot */"}};
    for (const Case& c : cases) {
        lw::test::ModalAnswers answers({[&](QWidget* modal) {
            auto* chooser = qobject_cast<lw::SkinChooserDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->thumbnails(); }, 2000));
            QTest::keyClick(chooser->thumbnails(), Qt::Key_Right);
            QTest::keyClick(chooser->thumbnails(), c.key);
            if (chooser->isVisible()) {
                ADD_FAILURE() << "still open after " << c.key;
                chooser->reject();
            }
        }});
        showActive(w.window.get());
        QTest::keyClick(focused(w.window.get()), Qt::Key_F12);
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(currentSkin(), c.skin) << c.key;
    }
}

// The hints link, the sort menu and every button, from the keyboard alone.
TEST(Keyboard, PrintTreeViewIsWorkedFromTheKeyboardSortingIncluded)
{
    lw::test::TreeWindow w;
    w.open();
    w.expand({"Docs"});
    lw::PrintTreeViewWindow* window = w.window;
    showActive(window);

    // The hints link: in the Tab order, opened with Enter.
    {
        ModalCloser closer;
        auto* hints = w.control<lw::LinkLabel>("lblHints");
        ASSERT_TRUE(tabTo(window, hints));
        QTest::keyClick(hints, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closer.closed.contains("QMessageBox"); }, 2000));
    }

    // Sorting: the menu key or Shift+F10 in the tree opens the sort menu; the sorted column
    // chosen again reverses the order.
    QHeaderView* header = window->tree()->header();
    ASSERT_TRUE(tabTo(window, window->tree()));
    const auto chooseFromSortMenu = [&](int downs, bool menuKey) {
        QTimer::singleShot(0, [downs] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        if (menuKey) {
            // The X platform turns the menu key into this event for the focus widget; the
            // offscreen one sends none.
            QContextMenuEvent menuKeyEvent(QContextMenuEvent::Keyboard, QPoint(), window->tree()->mapToGlobal(QPoint()));
            QCoreApplication::sendEvent(window->tree(), &menuKeyEvent);
        } else
            QTest::keyClick(window->tree(), Qt::Key_F10, Qt::ShiftModifier);
    };
    ASSERT_EQ(header->sortIndicatorSection(), lw::FileTreeModel::NameColumn);
    chooseFromSortMenu(1, true); // the menu opens at the sorted column, Name; one down is Size
    EXPECT_EQ(header->sortIndicatorSection(), lw::FileTreeModel::SizeColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    chooseFromSortMenu(0, false);
    EXPECT_EQ(header->sortIndicatorSection(), lw::FileTreeModel::SizeColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    const QModelIndex docs = w.child(w.child(w.model().computerIndex(), "Tree"), "Docs");
    EXPECT_EQ(w.column(docs, lw::FileTreeModel::NameColumn), (lw::test::Texts {"Sub", "c.bin", "B.txt", "a.txt"}));

    // Every button and box, Preview and Close among them.
    ModalCloser closer;
    closer.spare(window);
    pressEveryButton(window, {"cmdClose"});
    EXPECT_TRUE(closer.closed.contains("lw::PreviewWindow")) << closer.closed.join(' ').toStdString();
    EXPECT_FALSE(window->isVisible()) << "Close closes";
}

} // namespace
