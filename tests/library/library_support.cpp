/*
 * Provides what the library tests share: catalogues written by hand, runs of the program, and
 * readers that turn its output into rows that are easy to compare. Text goes into a catalogue
 * through putText and comes back through fromText, so names that are no UTF-8 survive the round
 * trip byte for byte. The CSV readers build on csvRows and pick out the rows that begin with a
 * volume label; the reader of printed pages has to carry the folder from one line to the next.
 * Runs leave their output in fixed files in the scratch folder, so runs that share a folder must
 * follow one another.
 */
#include "library/library_support.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace lw::test {
namespace {

// Decoding replaces invalid bytes with U+FFFD, which encodes to other bytes than those that came
// in, so only valid text comes back unchanged.
bool isUtf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8() == QByteArray::fromStdString(bytes);
}

// A text field, with its exact bytes beside it in base64 where they are no UTF-8.
void putText(QJsonObject& line, const char* field, const std::string& bytes)
{
    // The readable field is written in either case, with replacement characters where bytes were
    // invalid; fromText prefers the exact field when there is one.
    line.insert(QLatin1String(field), QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!isUtf8(bytes))
        line.insert(QLatin1String(field) + QLatin1String("Bytes"), QString::fromLatin1(QByteArray::fromStdString(bytes).toBase64()));
}

std::string fromText(const QJsonObject& line, const char* field)
{
    const QJsonValue exact = line.value(QLatin1String(field) + QLatin1String("Bytes"));
    if (exact.isString())
        return QByteArray::fromBase64(exact.toString().toLatin1()).toStdString();
    return line.value(QLatin1String(field)).toString().toUtf8().toStdString();
}

// Compact JSON has no line breaks of its own and escapes those inside strings, so each object
// stays on one line, as readCatalogueFiles needs.
void putLine(std::FILE* out, const QJsonObject& line)
{
    const QByteArray json = QJsonDocument(line).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), out);
    std::fputc('\n', out);
}

} // namespace

void writeCatalogue(const std::string& path, const std::string& startFolder, const std::vector<CatalogueFile>& files,
                    bool withTotals, const std::string& host)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    // A failed ASSERT returns from this function only; the calling test carries on. It also
    // requires the function to return void.
    ASSERT_NE(out, nullptr);
    QJsonObject run {{"kind", "run"}, {"format", 1}, {"program", "listwright"}, {"version", "4.1"}, {"host", QString::fromStdString(host)},
                     {"started", "2024-03-14T14:05:00Z"}, {"startedNs", 1710425100000000000LL}, {"options", QJsonObject {{"IncludeFiles", "*.*"}}}};
    putText(run, "startFolder", startFolder);
    putLine(out, run);
    // Keeps the folders in the order they first appear, which the map would lose by sorting them.
    // Files of one folder may be scattered over the input: photosVolume comes back to the start
    // folder after trips/, and they still end up under one heading.
    std::vector<std::string> folders;
    std::map<std::string, std::vector<const CatalogueFile*>> byFolder;
    for (const CatalogueFile& file : files) {
        // This has to be asked before the next use of operator[], which adds the folder to the
        // map.
        if (!byFolder.contains(file.folder))
            folders.push_back(file.folder);
        byFolder[file.folder].push_back(&file);
    }
    std::uint64_t total = 0;
    for (const std::string& folder : folders) {
        QJsonObject heading {{"kind", "folder"}};
        putText(heading, "path", folder);
        putLine(out, heading);
        std::uint64_t bytes = 0;
        for (const CatalogueFile* file : byFolder[folder]) {
            // The file's own time is in modifiedNs, the field readCatalogueFiles reads; the text
            // in "modified" is the same for all files.
            QJsonObject line {{"kind", "file"}, {"type", "file"}, {"size", static_cast<qint64>(file->size)}, {"mode", 33188},
                              {"modified", "2024-03-14T14:05:00Z"}, {"modifiedNs", static_cast<qint64>(file->modifiedNs)},
                              {"accessedNs", static_cast<qint64>(file->modifiedNs)},
                              {"attributes", QJsonObject {{"readOnly", false}, {"hidden", false}, {"system", false}, {"archive", true}}}};
            putText(line, "path", folder + file->name);
            putText(line, "name", file->name);
            // A file without a hash gets no sha256 field at all, which reads back as an empty
            // string.
            if (!file->sha256.empty())
                line.insert(QLatin1String("sha256"), QString::fromStdString(file->sha256));
            putLine(out, line);
            bytes += file->size;
        }
        // The closing line repeats what the folder held: for a/ of diskOne in the volume tests, 2
        // files and 4000 + 300 = 4300 bytes.
        QJsonObject end {{"kind", "folderEnd"}, {"files", static_cast<qint64>(byFolder[folder].size())}, {"bytes", static_cast<qint64>(bytes)}};
        putText(end, "path", folder);
        putLine(out, end);
        total += bytes;
    }
    if (withTotals)
        putLine(out, QJsonObject {{"kind", "totals"}, {"folders", static_cast<qint64>(folders.size())}, {"files", static_cast<qint64>(files.size())},
                                  {"bytes", static_cast<qint64>(total)}, {"readErrors", 0}, {"unreadFolders", 0}});
    // Output is buffered, so a full disk may show only when the file is closed.
    ASSERT_EQ(std::fclose(out), 0);
}

void writeLargeCatalogue(const std::string& path, const std::string& startFolder, int count)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    // The start folder goes into the JSON as it is, so it must hold no quotes, backslashes or
    // control characters.
    std::fprintf(out, "{\"kind\":\"run\",\"format\":1,\"program\":\"listwright\",\"version\":\"4.1\",\"startFolder\":\"%s\",\"host\":\"testhost\","
                      "\"started\":\"2024-03-14T14:05:00Z\",\"startedNs\":1710425100000000000,\"options\":{}}\n",
                 startFolder.c_str());
    const int perFolder = 500;
    // Rounded up, so that a remainder gets a folder of its own: 1200 files make 3 folders, the
    // last with 200; a count of 0 makes none.
    const int folders = (count + perFolder - 1) / perFolder;
    for (int folder = 0; folder < folders; ++folder) {
        std::fprintf(out, "{\"kind\":\"folder\",\"path\":\"d%d/\"}\n", folder);
        const int files = std::min(perFolder, count - folder * perFolder);
        for (int i = 0; i < files; ++i)
            std::fprintf(out, "{\"kind\":\"file\",\"path\":\"d%d/file %d.dat\",\"name\":\"file %d.dat\",\"type\":\"file\",\"size\":%d,"
                              "\"mode\":33188,\"modifiedNs\":1710425100000000000,\"accessedNs\":1710425100000000000}\n",
                         folder, i, folder * perFolder + i, i + 1);
        std::fprintf(out, "{\"kind\":\"folderEnd\",\"path\":\"d%d/\",\"files\":%d,\"bytes\":0}\n", folder, files);
    }
    std::fprintf(out, "{\"kind\":\"totals\",\"folders\":%d,\"files\":%d,\"bytes\":0,\"readErrors\":0,\"unreadFolders\":0}\n", folders, count);
    ASSERT_EQ(std::fclose(out), 0);
}

std::vector<CataloguedFile> readCatalogueFiles(const std::string& path)
{
    std::vector<CataloguedFile> files;
    QFile file(QString::fromStdString(path));
    // ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // failure is recorded and the list comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string startFolder;
    while (!file.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        const QString kind = line.value(QLatin1String("kind")).toString();
        // The run line has to come before the file lines, since each entry's folder is built from
        // the start folder.
        if (kind == QLatin1String("run"))
            startFolder = fromText(line, "startFolder");
        if (kind != QLatin1String("file"))
            continue;
        CataloguedFile entry;
        const std::string relative = fromText(line, "path");
        entry.name = fromText(line, "name");
        // The path ends in the name, so cutting off that many bytes leaves the folder:
        // "trips/holiday.png" below "/media/me/Photos/" gives "/media/me/Photos/trips/", and the
        // last slash goes next. Both texts must be in exact bytes for the lengths to agree.
        entry.folder = startFolder + relative.substr(0, relative.size() - entry.name.size());
        // The root folder "/" keeps its slash, as nothing would be left of it.
        if (entry.folder.size() > 1)
            entry.folder.pop_back();
        entry.size = static_cast<std::uint64_t>(line.value(QLatin1String("size")).toInteger());
        // Read as an integer because a double cannot hold each nanosecond of times this large; it
        // is exact only up to 2^53.
        entry.modifiedNs = line.value(QLatin1String("modifiedNs")).toInteger();
        entry.sha256 = line.value(QLatin1String("sha256")).toString().toStdString();
        files.push_back(entry);
    }
    return files;
}

ProgramRun runListwright(const std::string& scratch, const std::string& arguments)
{
    const std::string out = scratch + "/run.out";
    const std::string errors = scratch + "/run.err";
    // Standard input is empty, so the program cannot wait for a terminal. The two output files are
    // overwritten by the next run in the same folder, which is why they are read before returning.
    const int status = runShell(lw::test::quoted(LW_BINARY) + " " + arguments + " >" + lw::test::quoted(out) + " 2>" + lw::test::quoted(errors) + " </dev/null");
    // A program ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out), readWholeFile(errors)};
}

pid_t startListwright(const std::vector<std::string>& arguments, const std::string& errors)
{
    // The caller has to wait for the child; a failed fork comes back as -1.
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err, 2);
        // execv wants the program's name first and a null pointer last. The pointers lead into
        // `arguments`, which the child has in its own copy of the memory. If execv fails, _exit
        // ends the child with 127 without running the exit handlers or flushing the buffers copied
        // from the test.
        std::vector<char*> argv {const_cast<char*>(LW_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(LW_BINARY, argv.data());
        ::_exit(127);
    }
    return child;
}

// Looks through the links in /proc/<pid>/fd for one that leads to `path`, which must therefore be
// absolute and spelled as the kernel gives it, with symbolic links resolved. If several
// descriptors match, the last one read counts.
long long readPosition(pid_t pid, const std::string& path)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* folder = ::opendir(fds.c_str());
    if (!folder)
        return -1;
    long long position = -1;
    while (const dirent* entry = ::readdir(folder)) {
        char target[4096] = {};
        const std::string link = fds + "/" + entry->d_name;
        // readlink adds no terminating zero, so the length it returns is used. It fails on "." and
        // "..", which are passed over here.
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0 || path != std::string(target, static_cast<std::size_t>(length)))
            continue;
        const std::string info = readWholeFile("/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name);
        // The line reads "pos:", blanks and the offset; stoll skips the blanks and stops at the
        // line's end.
        if (info.starts_with("pos:"))
            position = std::stoll(info.substr(4));
    }
    ::closedir(folder);
    return position;
}

// Goes through the text one character at a time. Inside quotes, commas and line breaks belong to
// the field and a doubled quote is one quote: "a ""b"", c",5 gives the fields a "b", c and 5.
// Outside quotes a carriage return is dropped. Text that ends in a line break leaves an empty row
// at the end, which the callers here pass over by its size.
std::vector<std::vector<std::string>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            // Only a field that begins with a quote is a quoted one.
            quoted = fieldStarted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
        } else if (c == '\r') {
        } else if (c == '\n') {
            // A blank line yields a row without fields, while "a," yields two, the second empty. A
            // field written as "" counts too, since its opening quote set fieldStarted.
            if (fieldStarted || !field.empty() || !rows.back().empty())
                rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
            rows.emplace_back();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    return rows;
}

std::vector<std::string> hitRows(const std::string& csv)
{
    std::vector<std::string> hits;
    for (const auto& row : csvRows(csv)) {
        // Rows with fewer fields or without a label in front are not hits and are left out.
        if (row.size() >= 5 && row[0].starts_with("["))
            hits.push_back(row[0] + "|" + row[1] + "|" + row[2]);
    }
    return hits;
}

std::set<std::string> csvListingRows(const std::string& csv)
{
    std::set<std::string> rows;
    for (const auto& row : csvRows(csv)) {
        if (row.size() < 4 || !row[0].starts_with("["))
            continue;
        // A second field of digits alone is taken for a size, so the row is a copy's, with its
        // whole path in the first field. Names in such a listing must therefore not consist of
        // digits only. The cast keeps isdigit defined for the bytes of names that are not ASCII.
        const bool copy = !row[1].empty() && std::all_of(row[1].begin(), row[1].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        rows.insert(copy ? row[0] + "|" + row[1] : row[0] + "/" + row[1] + "|" + row[2]);
    }
    return rows;
}

std::set<std::string> printedListingRows(const std::string& text)
{
    // The name is matched as short as possible, but size, date and time must fill the line to its
    // end. In "song 12  4,000  03/14/2024 14:05" the 12 is not followed by a date, so it stays
    // part of the name.
    static const std::regex row(R"(^\s*(\S.*?)\s+(\d[\d,]*)\s+\d\d/\d\d/\d{4}\s+\d{1,2}:\d\d\s*$)");
    std::set<std::string> rows;
    std::string folder;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_match(line, found, row)) {
            const std::string name = found[1];
            std::string size = found[2];
            // "4,000" becomes 4000, so that printed rows can be compared with those from CSV.
            std::erase(size, ',');
            // A copy's row carries its label and path itself; another row takes them from the last
            // folder line above it.
            rows.insert((name.starts_with("[") ? name : folder + "/" + name) + "|" + size);
        } else if (const auto start = line.find_first_not_of(' '); start != std::string::npos && line[start] == '[') {
            folder = line.substr(start, line.find_last_not_of(' ') + 1 - start);
        }
    }
    return rows;
}

} // namespace lw::test
