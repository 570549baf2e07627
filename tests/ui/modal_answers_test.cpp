#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <chrono>

#include "support/window_support.h"

namespace {

using lw::test::ModalAnswers;

// The helper that answers the window tests' modal windows must neither miss one nor hang.

// A dialog the program keeps and opens again straight after it closed, with no turn of the
// event loop between the two, is a new window to answer each time.
TEST(ModalAnswers, ADialogOpenedAgainWithoutAnEventLoopBetweenIsAnsweredAgain)
{
    lw::test::testApplication();
    QDialog dialog;
    int answeredAt[2] = {-1, -1};
    int shown = 0;
    ModalAnswers answers({[&](QWidget* modal) {
                              answeredAt[0] = shown;
                              static_cast<QDialog*>(modal)->accept();
                          },
                          [&](QWidget* modal) {
                              answeredAt[1] = shown;
                              static_cast<QDialog*>(modal)->reject();
                          }});
    ++shown;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ++shown;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(answeredAt[0], 1);
    EXPECT_EQ(answeredAt[1], 2);
}

// A step that leaves its window open (an assertion that ended it half-way) fails the test
// once the answer's time is up, and the window is closed so that the command goes on.
TEST(ModalAnswers, AWindowLeftOpenByItsStepFailsTheTestInsteadOfHanging)
{
    lw::test::testApplication();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Left open"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswers answers({[](QWidget*) {}}, std::chrono::milliseconds(200));
            result = dialog.exec();
        },
        "\"Left open\" was still open");
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace
