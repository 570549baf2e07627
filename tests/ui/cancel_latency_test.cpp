// A measurement on a large tree, run by bench/window_cancel.sh: how often the window
// repaints during an export started from it, and how soon a Cancel press ends the run.
// Skipped unless LW_UI_BENCH_TREE names the tree.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/status_panels.h"
#include "support/window_under_test.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// Times of the status bar's repaints.
class PaintClock : public QObject {
public:
    PaintClock(QWidget* watched, const QElapsedTimer& clock) : clock_(clock)
    {
        for (QLabel* label : watched->findChildren<QLabel*>())
            label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(clock_.nsecsElapsed() / 1e6);
        return false;
    }
    double longestGapWithin(double from, double to) const
    {
        double longest = 0, previous = from;
        for (double t : paints) {
            if (t < from || t > to)
                continue;
            longest = std::max(longest, t - previous);
            previous = t;
        }
        return std::max(longest, to - previous);
    }
    std::vector<double> paints;

private:
    const QElapsedTimer& clock_;
};

ModalAnswers::Step saveAs(const QString& path)
{
    return [path](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(modal)->accept();
    };
}

TEST(WindowCancelLatency, RepaintsAndCancelOnALargeTree)
{
    const QString tree = qEnvironmentVariable("LW_UI_BENCH_TREE");
    if (tree.isEmpty())
        GTEST_SKIP() << "set LW_UI_BENCH_TREE to a large tree (bench/window_cancel.sh does)";
    TempTree scratch;
    const QString output = QString::fromStdString(scratch.path("list.txt"));
    {
        QSettings stored(QString::fromStdString(scratch.path("Tabulist.conf")), QSettings::IniFormat);
        stored.setValue("OpenExport", 0);
    }
    WindowUnderTest w(scratch.path("Tabulist.conf"), {tree}, &lw::LocaleInfo::fromSystem);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    QElapsedTimer clock;
    clock.start();
    PaintClock paints(w.window->statusPanels(), clock);

    // A whole export first: its length, and the longest time without a repaint.
    double started = 0, ended = 0;
    {
        ModalAnswers answers({[&](QWidget* modal) {
            started = clock.nsecsElapsed() / 1e6;
            saveAs(output)(modal);
        }});
        w.window->onExportClicked();
        ended = clock.nsecsElapsed() / 1e6;
    }
    const double whole = ended - started;
    const double wholeGap = paints.longestGapWithin(started, ended);
    ASSERT_EQ(w.window->statusText(0), "");

    // Then one cancelled halfway: the press is due at a moment of its own, and waits for
    // the run to let the window handle it, as a real press does.
    const double pressAfter = std::min(1000.0, whole / 2);
    double pressDue = 0;
    QTimer press;
    press.setSingleShot(true);
    press.setTimerType(Qt::PreciseTimer);
    QObject::connect(&press, &QTimer::timeout, [&] {
        QTest::mouseClick(w.window->statusPanels(), Qt::LeftButton, {}, QPoint(620, 12));
    });
    {
        ModalAnswers answers({[&](QWidget* modal) {
            started = clock.nsecsElapsed() / 1e6;
            pressDue = started + pressAfter;
            press.start(static_cast<int>(pressAfter));
            saveAs(output + ".cancelled")(modal);
        }});
        w.window->onExportClicked();
        ended = clock.nsecsElapsed() / 1e6;
    }
    EXPECT_EQ(w.window->statusText(0), " Export canceled");
    const double latency = ended - pressDue;
    const double cancelGap = paints.longestGapWithin(started, ended);
    std::printf("whole export from the window: %.0f ms; longest time without a status repaint: %.1f ms\n", whole, wholeGap);
    std::printf("cancel pressed %.0f ms into the run; run ended %.1f ms after the press; longest repaint gap %.1f ms\n",
                pressAfter, latency, cancelGap);
    EXPECT_LT(latency, 250.0);
    EXPECT_LT(std::max(wholeGap, cancelGap), 250.0);
}

} // namespace
