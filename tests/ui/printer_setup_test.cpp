/*
 * Triggers the print setup action twice on one window: the first dialog is accepted with A4, the
 * second picks Legal and is cancelled. The dialogs are modal, so the callbacks that answer them
 * are handed to ModalAnswers before the first trigger and are used in order. After each trigger
 * the page size is read from the window's printer, which is the state both dialogs share.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// Sorted, so a comparison does not depend on the order in which the dialog created its buttons.
QStringList buttonCaptions(QWidget* dialog)
{
    QStringList captions;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        captions << button->text();
    captions.sort();
    return captions;
}

// A failed ASSERT here returns from this helper alone; the calling step goes on and still presses
// its button, so the dialog does not stay open.
void choosePaper(QWidget* dialog, QPageSize::PageSizeId size)
{
    auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("cboPaperSize"));
    ASSERT_NE(paper, nullptr);
    // The entry is looked up by Qt's own name for the size, and findText gives -1 when the list
    // lacks it.
    const int index = paper->findText(QPageSize(size).name());
    ASSERT_GE(index, 0) << QPageSize(size).name().toStdString();
    paper->setCurrentIndex(index);
}

// Presses the named button; a dialog without it is closed, so the test goes on.
void press(QWidget* dialog, const char* button)
{
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    if (found) {
        found->click();
        return;
    }
    ADD_FAILURE() << "no button " << button;
    dialog->close();
}

// Print Setup chooses; it never prints. Its choice is the printer the runs use, and a
// cancelled dialog changes nothing.
TEST(PrinterSetup, TheMenuItemSetsUpThePrinterWithoutPrinting)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    QAction* printSetup = w.window->findChild<QAction*>(QStringLiteral("PrintSetup1"));
    ASSERT_NE(printSetup, nullptr);

    ModalAnswers answers({[](QWidget* dialog) {
                              EXPECT_EQ(dialog->windowTitle(), "Print Setup");
                              EXPECT_EQ(buttonCaptions(dialog), QStringList({"Cancel", "OK"}));
                              choosePaper(dialog, QPageSize::A4);
                              press(dialog, "cmdOK");
                          },
                          [](QWidget* dialog) {
                              auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("cboPaperSize"));
                              EXPECT_TRUE(paper && paper->currentText() == QPageSize(QPageSize::A4).name())
                                  << "shows the printer's setting";
                              // Legal differs from the A4 already set, so a cancelled choice that
                              // leaked through would fail the last check.
                              choosePaper(dialog, QPageSize::Legal);
                              press(dialog, "cmdCancel");
                          }});
    printSetup->trigger();
    EXPECT_EQ(w.window->printer().pageLayout().pageSize().id(), QPageSize::A4);
    printSetup->trigger();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(w.window->printer().pageLayout().pageSize().id(), QPageSize::A4);
}

} // namespace
