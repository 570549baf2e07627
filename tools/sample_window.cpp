/*
 * Fills a sample folder and builds a main window over it, and lets callers wait while events are
 * handled. The window is given a bare pointer to the settings, so they are made first and must
 * outlive it.
 */
#include "sample_window.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

SampleWindow::SampleWindow(const QDir& folder)
{
    folder.mkpath(QStringLiteral("Listing/Music/Albums"));
    folder.mkpath(QStringLiteral("Listing/Photos"));
    for (const char* name : {"Listing/notes.txt", "Listing/budget.csv", "Listing/report.html", "Listing/photo.jpg", "Listing/song.mp3"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    // Settings start afresh each time, so the window always shows the defaults.
    const QString settingsFile = folder.filePath(QStringLiteral("Tabulist.conf"));
    QFile::remove(settingsFile);
    settings = std::make_unique<lw::QSettingsBackend>(settingsFile.toStdString());
    lw::MainWindowSetup setup;
    setup.settings = settings.get();
    setup.arguments = {QFile::encodeName(folder.filePath(QStringLiteral("Listing"))).toStdString()};
    // Reports success without opening anything, so no browser starts.
    setup.openUrl = [](const QUrl&) { return true; };
    window = std::make_unique<lw::MainWindow>(std::move(setup));
}

void settle(int milliseconds)
{
    QEventLoop loop;
    // The timer fires only while the loop runs, so exec() returns after about this delay.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
