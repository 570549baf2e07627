#include "library/library_duplicates.h"

#include <QVariant>
#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "library/library_database.h"

namespace lw {
namespace {

// Each row: the group's key in two parts, the size, then the copy's volume, folder, name and
// time; each group's rows together. The hashes held more than once are found from the index
// of their heads alone: asking there for files of some bytes too would read every entry's row.
// A head whose other copies are no such files, or whose other copies have other tails, makes
// groups of one below, which are no groups. The copies of a group are put in order here, and
// their folders' paths looked up here: sorting every copy by its path in the database, with
// the path joined to each, took a third of the time.
const char* const kByContent =
    "SELECT sha256_head, sha256_tail, size, volume_id, folder_id, name, modified_ns FROM entries"
    " WHERE type = 'file' AND size > 0 AND sha256_head IN"
    " (SELECT sha256_head FROM entries WHERE sha256_head IS NOT NULL GROUP BY sha256_head HAVING COUNT(*) > 1)"
    " ORDER BY size DESC, sha256_head, sha256_tail";
const char* const kByNameAndSize =
    "SELECT name, NULL, size, volume_id, folder_id, name, modified_ns FROM entries"
    " WHERE type = 'file' AND size > 0 AND sha256_head IS NULL AND (name, size) IN"
    " (SELECT name, size FROM entries WHERE sha256_head IS NULL AND type = 'file' AND size > 0 GROUP BY name, size HAVING COUNT(*) > 1)"
    " ORDER BY size DESC, name";

std::unordered_map<std::int64_t, std::string> folderPaths(LibraryDatabase& db)
{
    QSqlQuery query = db.prepare(QStringLiteral("SELECT id, path FROM folders"));
    db.run(query);
    std::unordered_map<std::int64_t, std::string> paths;
    while (query.next())
        paths.emplace(query.value(0).toLongLong(), query.value(1).toByteArray().toStdString());
    db.checkRowsEnded(query);
    return paths;
}

void groupsOf(LibraryDatabase& db, const char* sql, bool byContent, const std::unordered_map<std::int64_t, std::string>& folders,
              const std::function<void(const DuplicateGroup&)>& found)
{
    QSqlQuery query = db.prepare(QString::fromLatin1(sql));
    db.run(query);
    DuplicateGroup group;
    group.byContent = byContent;
    QByteArray groupKey;
    const auto endGroup = [&] {
        if (group.copies.size() > 1) {
            // By volume, then folder and name by their bytes.
            std::sort(group.copies.begin(), group.copies.end(), [](const LibraryHit& a, const LibraryHit& b) {
                return std::tie(a.volumeId, a.folder, a.name) < std::tie(b.volumeId, b.folder, b.name);
            });
            found(group);
        }
        group.copies.clear();
    };
    while (query.next()) {
        const QByteArray key = query.value(0).toByteArray() + query.value(1).toByteArray();
        const std::uint64_t size = query.value(2).toULongLong();
        if (group.copies.empty() || key != groupKey || size != group.size) {
            endGroup();
            groupKey = key;
            group.size = size;
        }
        LibraryHit copy;
        copy.volumeId = query.value(3).toLongLong();
        const auto folder = folders.find(query.value(4).toLongLong());
        if (folder != folders.end())
            copy.folder = folder->second;
        copy.name = query.value(5).toByteArray().toStdString();
        copy.type = "file";
        copy.size = size;
        copy.modifiedNs = query.value(6).toLongLong();
        if (byContent)
            copy.sha256 = key.toHex().toStdString();
        group.copies.push_back(std::move(copy));
    }
    db.checkRowsEnded(query);
    endGroup();
}

} // namespace

void findDuplicates(LibraryDatabase& db, const std::function<void(const DuplicateGroup&)>& found)
{
    const std::unordered_map<std::int64_t, std::string> folders = folderPaths(db);
    groupsOf(db, kByContent, true, folders, found);
    groupsOf(db, kByNameAndSize, false, folders, found);
}

} // namespace lw
