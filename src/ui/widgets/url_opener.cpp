#include "ui/widgets/url_opener.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace lw {
namespace {

// xdg-open tells by its exit status whether a handler was found and whether it failed; the
// platform's own opener only tells whether xdg-open could be started, and so reported a
// browser that never came as opened. Some handlers keep xdg-open until they close: while
// it waits, the window goes on (a local event loop), and after `settle` the handler counts
// as started.
bool openThroughXdgOpen(const QUrl& url, std::chrono::milliseconds settle)
{
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    QEventLoop waiting;
    QObject::connect(process, &QProcess::finished, &waiting, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &waiting, &QEventLoop::quit);
    QTimer::singleShot(settle, &waiting, &QEventLoop::quit);
    process->start();
    if (process->state() != QProcess::NotRunning)
        waiting.exec();
    if (process->state() != QProcess::NotRunning) {
        // The handler runs on: the process object goes when it ends, and never kills it.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->error() == QProcess::UnknownError && process->exitStatus() == QProcess::NormalExit
        && process->exitCode() == 0;
    delete process;
    return opened;
}

} // namespace

UrlOpener desktopUrlOpener(std::chrono::milliseconds settle)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return [settle](const QUrl& url) { return openThroughXdgOpen(url, settle); };
#else
    Q_UNUSED(settle);
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
#endif
}

} // namespace lw
