// Measures the main window during exports of a large tree started from it: the longest
// time without a status-bar repaint, and how soon a press on the Cancel panel ends the run,
// an export's and a preview's.
//   window_cancel TREE
// Exits 1 when any time reaches 250 ms or a cancelled run did not report the cancel.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/status_panels.h"
#include "ui/widgets/application_setup.h"

namespace {

constexpr double kLimitMs = 250;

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
            paints_.push_back(now());
        return false;
    }
    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    double longestGapWithin(double from, double to) const
    {
        double longest = 0, previous = from;
        for (double t : paints_) {
            if (t < from || t > to)
                continue;
            longest = std::max(longest, t - previous);
            previous = t;
        }
        return std::max(longest, to - previous);
    }

private:
    const QElapsedTimer& clock_;
    std::vector<double> paints_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    lw::setUpApplication(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_cancel TREE\n");
        return 2;
    }

    QTemporaryDir scratch;
    lw::bench::BenchWindow bench(argv[1]);
    lw::MainWindow& window = bench.window();
    if (!bench.shown()) {
        std::fprintf(stderr, "window_cancel: the window was never shown\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    PaintClock paints(window.statusPanels(), clock);

    // A whole export first: its length, and the longest time without a repaint.
    double started = 0;
    {
        lw::test::ModalAnswers answers({lw::bench::saveAs(scratch.filePath(QStringLiteral("list.txt")), [&] { started = paints.now(); })});
        bench.click("cmdExport");
    }
    double ended = paints.now();
    const double whole = ended - started;
    const double wholeGap = paints.longestGapWithin(started, ended);

    // Then one cancelled halfway: the press is due at a moment of its own, and waits for
    // the run to let the window handle it, as a real press does.
    const double pressAfter = std::min(1000.0, whole / 2);
    double pressDue = 0;
    QTimer press;
    press.setSingleShot(true);
    press.setTimerType(Qt::PreciseTimer);
    QObject::connect(&press, &QTimer::timeout,
                     [&] { QTest::mouseClick(window.statusPanels(), Qt::LeftButton, {}, QPoint(620, 12)); });
    {
        lw::test::ModalAnswers answers({lw::bench::saveAs(scratch.filePath(QStringLiteral("cancelled.txt")), [&] {
            started = paints.now();
            pressDue = started + pressAfter;
            press.start(static_cast<int>(pressAfter));
        })});
        bench.click("cmdExport");
    }
    ended = paints.now();
    const bool cancelled = window.statusText(0) == QLatin1String(" Export canceled");
    const double latency = ended - pressDue;
    const double cancelGap = paints.longestGapWithin(started, ended);

    // A preview run cancelled as well: its pages are recorded as they are laid out, and
    // the press must still end it at once, with no preview shown.
    int previewsShown = 0;
    {
        lw::test::ModalAnswers answers({});
        started = paints.now();
        pressDue = started + pressAfter;
        press.start(static_cast<int>(pressAfter));
        bench.click("cmdPreview");
        previewsShown = answers.unexpected();
    }
    const double previewLatency = paints.now() - pressDue;
    const bool previewCancelled = window.statusText(0) == QLatin1String(" Preview canceled") && previewsShown == 0;

    std::printf("whole export from the window: %.0f ms; longest time without a status repaint: %.1f ms\n", whole, wholeGap);
    std::printf("cancel pressed %.0f ms into the run; run ended %.1f ms after the press; longest repaint gap %.1f ms\n",
                pressAfter, latency, cancelGap);
    if (!cancelled)
        std::printf("the cancelled run ended with \"%s\" instead of \" Export canceled\"\n", qPrintable(window.statusText(0)));
    std::printf("preview cancelled %.0f ms into the run; run ended %.1f ms after the press\n", pressAfter, previewLatency);
    if (!previewCancelled)
        std::printf("the cancelled preview ended with \"%s\" and %d preview windows\n", qPrintable(window.statusText(0)), previewsShown);
    const bool withinLimits = cancelled && previewCancelled && latency < kLimitMs && previewLatency < kLimitMs && std::max(wholeGap, cancelGap) < kLimitMs;
    std::printf("%s (limit %.0f ms)\n", withinLimits ? "within limits" : "OUT OF LIMITS", kLimitMs);
    window.close();
    return withinLimits ? 0 : 1;
}
