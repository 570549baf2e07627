// Measures how long the print tree window leaves its event loop waiting while it opens,
// reads a huge folder, sorts it, shows and hides its files and scrolls through it, and
// while it opens the file system root.
//   tree_view_stall FOLDER
// Exits 1 when any stall reaches 250 ms. Each stall is given with the processor time the
// window's thread spent in it: on a busy machine the rest is time spent waiting for a core.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

#include "platform/settings_backend.h"
#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/print_tree_view_window.h"
#include "ui/widgets/application_setup.h"

namespace {

constexpr double kLimitMs = 250;

// The longest time between two turns of the event loop while `step` runs and until
// `settled` holds, and how long that took.
struct Stall {
    double longestMs = 0;
    double busyMs = 0; // of the longest stall, the window's own thread's processor time
    double totalMs = 0;
    bool finished = true; // `settled` came to hold within two minutes
};

double threadCpuMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Stall measure(const std::function<void()>& step, const std::function<bool()>& settled)
{
    QElapsedTimer clock;
    clock.start();
    double last = 0;
    double lastCpu = threadCpuMs();
    Stall stall;
    const auto tock = [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double cpu = threadCpuMs();
        if (now - last > stall.longestMs) {
            stall.longestMs = now - last;
            stall.busyMs = cpu - lastCpu;
        }
        last = now;
        lastCpu = cpu;
    };
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, tock);
    tick.start(1);
    step();
    stall.finished = QTest::qWaitFor(settled, 120000);
    QTest::qWait(300); // the layout and paint that follow
    tock();
    stall.totalMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return stall;
}

bool report(const char* what, const Stall& stall)
{
    std::printf("%-44s longest stall %6.1f ms (%6.1f ms busy), done after %6.0f ms\n", what, stall.longestMs, stall.busyMs,
                stall.totalMs);
    if (!stall.finished)
        std::printf("%-44s never finished\n", what);
    return stall.finished && stall.longestMs < kLimitMs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    lw::setUpApplication(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tree_view_stall FOLDER\n");
        return 2;
    }
    const QByteArray folder(argv[1]);
    QTemporaryDir scratch;
    lw::QSettingsBackend settings(scratch.filePath(QStringLiteral("Tabulist.conf")).toStdString());
    bool ok = true;

    lw::PrintTreeViewSetup setup;
    setup.settings = &settings;
    setup.places = [folder] { return std::vector<lw::FolderTreeModel::Place> {{QStringLiteral("Big"), folder}}; };
    lw::PrintTreeViewWindow* window = nullptr;
    ok = report("opening the window", measure([&] {
                    window = new lw::PrintTreeViewWindow(nullptr, std::move(setup));
                    window->show();
                }, [] { return true; })) && ok;
    QTreeView* tree = window->tree();
    lw::FileTreeModel* model = window->model();
    const QModelIndex big = model->index(0, 0, model->computerIndex());
    ok = report("expanding the folder until its rows are in", measure([&] { tree->expand(big); }, [&] {
                    return !model->canFetchMore(big) && model->rowCount(big) > 0;
                })) && ok;
    ok = report("until the type names are in", measure([] {}, [&] { return !model->reading(); })) && ok;
    std::printf("rows in the folder: %d\n", model->rowCount(big));
    ok = report("sorting by size", measure([&] { tree->sortByColumn(lw::FileTreeModel::SizeColumn, Qt::DescendingOrder); },
                                           [] { return true; })) && ok;
    ok = report("sorting by name", measure([&] { tree->sortByColumn(lw::FileTreeModel::NameColumn, Qt::AscendingOrder); },
                                           [] { return true; })) && ok;
    auto* showFiles = window->findChild<QCheckBox*>(QStringLiteral("chkShowFiles"));
    ok = report("hiding the files", measure([&] { showFiles->click(); }, [] { return true; })) && ok;
    ok = report("showing the files", measure([&] { showFiles->click(); }, [] { return true; })) && ok;
    ok = report("scrolling to the end", measure([&] { tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum()); },
                                                [] { return true; })) && ok;
    window->close();
    delete window;

    // The file system root, as a user opens it.
    lw::PrintTreeViewSetup rootSetup;
    rootSetup.settings = &settings;
    rootSetup.places = [] { return std::vector<lw::FolderTreeModel::Place> {{QStringLiteral("/"), QByteArray("/")}}; };
    window = new lw::PrintTreeViewWindow(nullptr, std::move(rootSetup));
    window->show();
    model = window->model();
    const QModelIndex root = model->index(0, 0, model->computerIndex());
    ok = report("expanding \"/\"", measure([&] { window->tree()->expand(root); }, [&] {
                    return !model->reading() && !model->canFetchMore(root);
                })) && ok;
    delete window;

    std::printf("%s (limit %.0f ms)\n", ok ? "within limits" : "OUT OF LIMITS", kLimitMs);
    return ok ? 0 : 1;
}
