/*
 * Writes a small tree of files for each disk in a fixed table, runs the program to catalogue it,
 * rewrites the catalogue's first line and runs the program again to add the result to the library.
 * That order matters: the line can be changed only once the catalogue exists, and must be changed
 * before the library takes it in. The first failure ends the work with false and leaves what was
 * already written in place.
 */
#include "demo_library.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdio>

namespace {

struct DemoFile {
    const char* path;    // below the disk's folder
    char fill;           // files of the same fill and size have the same content
    int size;
    const char* modified; // ISO 8601, UTC
};

struct DemoDisk {
    const char* label;
    const char* folder;    // where the catalogue says the disk was
    const char* catalogued; // when
    std::vector<DemoFile> files;
};

// Two files are on both of the first two disks: beach.jpg with fill 'b' and 48213 bytes, and
// picnic.jpg with 'p' and 39120. Changing the fill or size of one copy alone would end the match.
const DemoDisk kDisks[] = {
    {"Photos 2023", "/media/photos/", "2024-01-06T10:15:00Z",
     {{"2023/beach.jpg", 'b', 48213, "2023-07-14T16:02:00Z"},
      {"2023/hills.jpg", 'h', 51877, "2023-08-02T09:41:00Z"},
      {"2023/june/picnic.jpg", 'p', 39120, "2023-06-18T13:27:00Z"},
      {"2023/june/picnic notes.txt", 'n', 812, "2023-06-19T08:05:00Z"},
      {"albums.txt", 'a', 2304, "2023-12-30T19:12:00Z"}}},
    {"Backup", "/media/backup/", "2024-02-11T18:40:00Z",
     {{"photos/beach.jpg", 'b', 48213, "2023-07-14T16:02:00Z"},
      {"photos/picnic.jpg", 'p', 39120, "2023-06-18T13:27:00Z"},
      {"letters/insurance.odt", 'i', 15630, "2023-11-03T11:20:00Z"},
      {"letters/rent.odt", 'r', 14871, "2023-10-01T09:00:00Z"}}},
    {"Music", "/media/music/", "2024-03-02T21:05:00Z",
     {{"Albums/Harbour Lights/01 Harbour Lights.mp3", 'm', 98304, "2022-05-20T20:00:00Z"},
      {"Albums/Harbour Lights/02 Low Tide.mp3", 'l', 87040, "2022-05-20T20:04:00Z"},
      {"Albums/Harbour Lights/cover.jpg", 'c', 20480, "2022-05-20T20:08:00Z"}}},
};

// Fails on a short write as well as on a file that cannot be opened; a folder that could not be
// made shows up as the latter.
bool writeFile(const QString& path, char fill, int size, const char* modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, fill)) != size)
        return false;
    file.close();
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(modified), Qt::ISODate);
    // The time is set after the content is closed, since a later flush would move it to the
    // present. Opening with ReadWrite keeps the content, where WriteOnly alone would empty the
    // file.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// The catalogue's first line, the run, told where and when the disk was catalogued.
bool placeCatalogue(const QString& catalogue, const DemoDisk& disk)
{
    QFile file(catalogue);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray firstLine = file.readLine();
    // Everything after the first line is held in memory and written back byte for byte, because
    // the file is truncated before it is rewritten.
    const QByteArray rest = file.readAll();
    file.close();
    QJsonObject run = QJsonDocument::fromJson(firstLine).object();
    const QDateTime made = QDateTime::fromString(QString::fromLatin1(disk.catalogued), Qt::ISODate);
    // Inserting replaces a key that is already there and leaves the run's other keys alone.
    run.insert(QStringLiteral("startFolder"), QString::fromLatin1(disk.folder));
    run.insert(QStringLiteral("host"), QStringLiteral("studio"));
    run.insert(QStringLiteral("started"), QString::fromLatin1(disk.catalogued));
    // Milliseconds to nanoseconds in 64 bits: 2024-01-06T10:15:00Z is 1704536100000 ms, so
    // 1704536100000000000 is stored, the same moment as "started".
    run.insert(QStringLiteral("startedNs"), made.toMSecsSinceEpoch() * 1000000);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Compact output holds no line breaks, so the run stays on one line; the newline read with the
    // old line is put back here.
    file.write(QJsonDocument(run).toJson(QJsonDocument::Compact) + '\n');
    file.write(rest);
    return file.error() == QFileDevice::NoError;
}

// Waits for the program to end. A crash or a failure to start gives a negative code, so it counts
// as failed like any other non-zero exit.
bool run(const QString& program, const QStringList& arguments)
{
    const bool done = QProcess::execute(program, arguments) == 0;
    if (!done)
        std::fprintf(stderr, "FAILED %s %s\n", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))));
    return done;
}

} // namespace

bool makeDemoLibrary(const QDir& folder, const QString& library, const QString& program)
{
    int number = 0;
    for (const DemoDisk& disk : kDisks) {
        const QString tree = folder.filePath(QStringLiteral("disk%1").arg(++number));
        for (const DemoFile& file : disk.files)
            if (!writeFile(tree + QLatin1Char('/') + QString::fromUtf8(file.path), file.fill, file.size, file.modified))
                return false;
        // The catalogue lies beside the tree, disk1.json next to disk1, so it is not among the
        // files being catalogued.
        const QString catalogue = tree + QStringLiteral(".json");
        if (!run(program, {tree, QStringLiteral("-o"), catalogue, QStringLiteral("--hash"), QStringLiteral("sha256"), QStringLiteral("--quiet")}) ||
            !placeCatalogue(catalogue, disk) ||
            !run(program, {QStringLiteral("--library"), library, QStringLiteral("--add-to-library"), catalogue, QStringLiteral("--label"),
                           QString::fromUtf8(disk.label), QStringLiteral("--quiet")}))
            return false;
    }
    return true;
}
