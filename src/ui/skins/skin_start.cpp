/*
 * Works out where the skins live, has a separate unpacker program fill that folder, and turns a
 * stored setting into a path inside it. The setup is built first and then handed to the unpacking
 * step, which blocks its caller in a nested event loop.
 */
#include "ui/skins/skin_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>

#include "platform/private_files.h"

namespace lw {

QString perUserSkinFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = !runtime.isEmpty() ? runtime : QDir::home().filePath(QStringLiteral(".cache/listwright"));
    return QDir(base).filePath(QStringLiteral("lw_skins"));
}

SkinSetup windowModeSkinSetup()
{
    SkinSetup setup;
    setup.folder = perUserSkinFolder();
    setup.unpacker = QString::fromStdString(privateFilePath(QCoreApplication::applicationDirPath().toStdString(), "listwright-skins"));
    return setup;
}

void unpackSkins(const SkinSetup& setup)
{
    QDir().mkpath(setup.folder);
    // Started directly with its arguments: no shell sees the folder name.
    QProcess unpacker;
    unpacker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    unpacker.setStandardOutputFile(QProcess::nullDevice());
    unpacker.start(setup.unpacker, {QStringLiteral("-over=all"), setup.folder});
    if (!unpacker.waitForStarted())
        return;
    QEventLoop waiting;
    QObject::connect(&unpacker, &QProcess::finished, &waiting, &QEventLoop::quit);
    // A process that ended before the connection was made would never quit the loop, so waiting
    // starts only if it still runs.
    if (unpacker.state() != QProcess::NotRunning)
        waiting.exec();
}

QString skinFileFor(const QString& folder, const std::string& storedValue)
{
    const QString value = QString::fromUtf8(storedValue.data(), static_cast<qsizetype>(storedValue.size()));
    // The test ignores case but the name keeps its own: "Blue.Skn" stays as it is, while "Blue"
    // gives the default.
    const QString name = value.toUpper().contains(QLatin1String(".SKN")) ? value : QStringLiteral("00-default.skn");
    return folder + QLatin1Char('/') + name;
}

} // namespace lw
