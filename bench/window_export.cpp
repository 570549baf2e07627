// Times one whole export of a tree started from the main window, with the window's default
// options, from the save dialog's OK to the run's end, and keeps the exported file.
//   window_export TREE OUTPUT
// Prints the time in milliseconds; exits 1 when the export did not end as done.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "bench_window.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/application_setup.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    lw::setUpApplication(application);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_export TREE OUTPUT\n");
        return 2;
    }
    lw::bench::BenchWindow bench(argv[1]);
    lw::MainWindow& window = bench.window();
    if (!bench.shown()) {
        std::fprintf(stderr, "window_export: the window was never shown\n");
        return 1;
    }
    QElapsedTimer clock;
    {
        // A file already there would bring up the dialog's question whether to replace it.
        const QString output = QString::fromLocal8Bit(argv[2]);
        QFile::remove(output);
        lw::test::ModalAnswers answers({lw::bench::saveAs(output, [&] { clock.start(); })});
        bench.click("cmdExport");
    }
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QString status = window.statusText(0);
    window.close();
    if (status.contains(QLatin1String("cancel"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "window_export: the export ended with \"%s\"\n", qPrintable(status));
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
