/*
 * Reads a volume's folders, then the entries of one of them, as plain lists in memory. A
 * LibraryFolder from volumeFolders() is what folderEntries() needs: its id selects the rows, and
 * its path is copied into each hit. A failing statement throws, so an empty list means no rows.
 */
#include "library/library_browse.h"

#include <QVariant>

#include "library/library_database.h"
#include "library/stored_sha256.h"

namespace lw {

std::vector<LibraryFolder> volumeFolders(LibraryDatabase& db, std::int64_t volumeId)
{
    QSqlQuery query = db.prepare(QStringLiteral("SELECT id, path FROM folders WHERE volume_id = ? ORDER BY path"));
    query.bindValue(0, static_cast<qlonglong>(volumeId));
    db.run(query);
    std::vector<LibraryFolder> folders;
    while (query.next())
        folders.push_back({query.value(0).toLongLong(), query.value(1).toByteArray().toStdString()});
    // next() returns false on an error as well as after the last row; without this check a list
    // cut short would pass for a whole one.
    db.checkRowsEnded(query);
    return folders;
}

std::vector<LibraryHit> folderEntries(LibraryDatabase& db, const LibraryFolder& folder, std::int64_t volumeId)
{
    QSqlQuery query = db.prepare(QString::fromLatin1(kFolderEntriesSql));
    query.bindValue(0, static_cast<qlonglong>(folder.id));
    query.bindValue(1, static_cast<qlonglong>(folder.id));
    // Rows must match both volume and folder, so pairing a folder with another volume's id finds
    // nothing.
    query.bindValue(2, static_cast<qlonglong>(volumeId));
    query.bindValue(3, static_cast<qlonglong>(folder.id));
    db.run(query);
    std::vector<LibraryHit> entries;
    while (query.next()) {
        LibraryHit entry;
        entry.volumeId = volumeId;
        entry.folder = folder.path;
        entry.name = query.value(0).toByteArray().toStdString();
        entry.type = query.value(1).toString().toStdString();
        entry.size = query.value(2).toULongLong();
        entry.modifiedNs = query.value(3).toLongLong();
        entry.sha256 = sha256Text(query.value(4), query.value(5));
        entries.push_back(std::move(entry));
    }
    db.checkRowsEnded(query);
    return entries;
}

} // namespace lw
