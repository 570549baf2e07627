#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <string>

#include "platform/settings_backend.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/main_window/main_window.h"

namespace lw::test {

// The built-in pack, written by the real unpacker into `folder`.
inline bool unpackPack(const QString& folder)
{
    QDir().mkpath(folder);
    return QProcess::execute(QStringLiteral(LW_SKINS_TOOL), {QStringLiteral("-over=all"), folder}) == 0;
}

// The built-in pack unpacked into a scratch folder, with the application made first.
struct UnpackedPack {
    UnpackedPack() : folder(QString::fromStdString(scratch.path("lw_skins")))
    {
        testApplication();
        unpacked = unpackPack(folder);
    }
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }

    TempTree scratch;
    QString folder;
    bool unpacked = false;
};

inline std::string fileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// A main window started the way the window mode starts it, with a skin folder, an
// unpacker and a settings file of the test's own.
struct SkinnedWindow {
    SkinnedWindow(const TempTree& scratch, const QString& unpacker = QStringLiteral(LW_SKINS_TOOL))
        : settings(scratch.path("Tabulist.conf"))
    {
        testApplication();
        MainWindowSetup setup;
        setup.settings = &settings;
        setup.arguments = {scratch.root()};
        setup.helpFile = QStringLiteral("/nonexistent/TABULIST.html");
        setup.openUrl = [](const QUrl&) { return true; };
        setup.skins = SkinSetup{skinFolder(scratch), unpacker, true};
        window = std::make_unique<MainWindow>(std::move(setup));
    }

    static QString skinFolder(const TempTree& scratch) { return QString::fromStdString(scratch.path("runtime/lw_skins")); }

    QSettingsBackend settings;
    std::unique_ptr<MainWindow> window;
};

} // namespace lw::test
