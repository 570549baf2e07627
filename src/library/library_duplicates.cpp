#include "library/library_duplicates.h"

#include <QVariant>

#include "library/library_database.h"

namespace lw {
namespace {

// The members of every group in one pass, each group's rows together.
const char* const kByContent =
    "SELECT e.sha256, e.size, e.volume_id, f.path, e.name, e.modified_ns FROM entries e JOIN folders f ON f.id = e.folder_id"
    " WHERE e.type = 'file' AND e.size > 0 AND e.sha256 IN"
    " (SELECT sha256 FROM entries WHERE sha256 IS NOT NULL AND type = 'file' AND size > 0 GROUP BY sha256 HAVING COUNT(*) > 1)"
    " ORDER BY e.size DESC, e.sha256, e.volume_id, f.path, e.name";
const char* const kByNameAndSize =
    "SELECT e.name, e.size, e.volume_id, f.path, e.name, e.modified_ns FROM entries e JOIN folders f ON f.id = e.folder_id"
    " WHERE e.type = 'file' AND e.size > 0 AND e.sha256 IS NULL AND (e.name, e.size) IN"
    " (SELECT name, size FROM entries WHERE sha256 IS NULL AND type = 'file' AND size > 0 GROUP BY name, size HAVING COUNT(*) > 1)"
    " ORDER BY e.size DESC, e.name, e.volume_id, f.path";

void groupsOf(LibraryDatabase& db, const char* sql, bool byContent, const std::function<void(const DuplicateGroup&)>& found)
{
    QSqlQuery query = db.prepare(QString::fromLatin1(sql));
    db.run(query);
    DuplicateGroup group;
    group.byContent = byContent;
    QByteArray groupKey;
    const auto endGroup = [&] {
        if (group.copies.size() > 1)
            found(group);
        group.copies.clear();
    };
    while (query.next()) {
        const QByteArray key = query.value(0).toByteArray();
        const std::uint64_t size = query.value(1).toULongLong();
        if (group.copies.empty() || key != groupKey || size != group.size) {
            endGroup();
            groupKey = key;
            group.size = size;
        }
        LibraryHit copy;
        copy.volumeId = query.value(2).toLongLong();
        copy.folder = query.value(3).toByteArray().toStdString();
        copy.name = query.value(4).toByteArray().toStdString();
        copy.type = "file";
        copy.size = size;
        copy.modifiedNs = query.value(5).toLongLong();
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
    groupsOf(db, kByContent, true, found);
    groupsOf(db, kByNameAndSize, false, found);
}

} // namespace lw
