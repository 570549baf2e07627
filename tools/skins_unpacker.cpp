// listwright-skins: writes the built-in skin pack into a folder.
// Usage: listwright-skins [-over=all] FOLDER. With -over=all the pack's files replace those
// of the same name in FOLDER; without it, files already there are kept.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool writeSkinFile(const QString& resource, const QString& target)
{
    QFile source(resource);
    QFile file(target);
    // The program waits for the pack before it reads any of it, so a plain rewrite will do;
    // syncing every file to disk would cost more than the whole rest of the start.
    if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "listwright-skins: cannot write %s\n", qPrintable(target));
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "listwright-skins: cannot write %s: %s\n", qPrintable(target), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(skin_pack);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool replace = !arguments.empty() && arguments.front() == "-over=all";
    if (replace)
        arguments.erase(arguments.begin());
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: listwright-skins [-over=all] FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(arguments.front()));
    if (!folder.exists()) {
        std::fprintf(stderr, "listwright-skins: no folder %s\n", arguments.front().c_str());
        return 1;
    }
    bool ok = true;
    for (QDirIterator it(QStringLiteral(":/skin_pack"), QDir::Files); it.hasNext();) {
        it.next();
        const QString target = folder.filePath(it.fileName());
        if (replace || !QFile::exists(target))
            ok = writeSkinFile(it.filePath(), target) && ok;
    }
    return ok ? 0 : 1;
}
