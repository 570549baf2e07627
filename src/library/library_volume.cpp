/*
 * Reads volume rows into LibraryVolume values and deletes a volume with everything filed under it.
 * Both lookups select the same column list and run through one helper, which fills the fields by
 * column position. Removal has two layers: one function issues the deletes in the order their
 * subqueries need, the other wraps it in a transaction for callers that hold none.
 */
#include "library/library_volume.h"

#include <QVariant>
#include <charconv>

#include "library/library_database.h"
#include "library/library_schema.h"

namespace lw {
namespace {

std::string text(const QVariant& value)
{
    return value.toString().toUtf8().toStdString();
}

// For columns that hold exact bytes: going through QString, as text() does, would replace bytes
// that are not UTF-8.
std::string bytes(const QVariant& value)
{
    return value.toByteArray().toStdString();
}

// The order is tied to the positions 0 to 13 read in volumeFrom; a column added in the middle
// shifts every later one.
const char* const kColumns = "id, label, host, start_folder, made, added_ns, program_version, catalogue_format, options,"
                             " folders, files, bytes, read_errors, unread_folders";

LibraryVolume volumeFrom(const QSqlQuery& query)
{
    LibraryVolume volume;
    volume.id = query.value(0).toLongLong();
    volume.label = text(query.value(1));
    volume.host = text(query.value(2));
    volume.startFolder = bytes(query.value(3));
    volume.made = text(query.value(4));
    volume.addedNs = query.value(5).toLongLong();
    volume.programVersion = text(query.value(6));
    volume.catalogueFormat = query.value(7).toInt();
    volume.optionsJson = text(query.value(8));
    volume.folders = query.value(9).toULongLong();
    volume.files = query.value(10).toULongLong();
    volume.bytes = text(query.value(11));
    volume.readErrors = query.value(12).toULongLong();
    volume.unreadFolders = query.value(13).toULongLong();
    return volume;
}

std::vector<LibraryVolume> volumesOf(LibraryDatabase& db, QSqlQuery& query)
{
    db.run(query);
    std::vector<LibraryVolume> volumes;
    while (query.next())
        volumes.push_back(volumeFrom(query));
    return volumes;
}

} // namespace

std::vector<LibraryVolume> libraryVolumes(LibraryDatabase& db)
{
    QSqlQuery query = db.prepare(QStringLiteral("SELECT %1 FROM volumes ORDER BY id").arg(QLatin1String(kColumns)));
    return volumesOf(db, query);
}

std::vector<LibraryVolume> volumesNamed(LibraryDatabase& db, const std::string& given)
{
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), id);
    QSqlQuery query = db.prepare(QStringLiteral("SELECT %1 FROM volumes WHERE id = ? OR label = ? ORDER BY id").arg(QLatin1String(kColumns)));
    // Text that is not wholly a number, such as "12a", binds -1 instead of the 12 parsed from its
    // start. "12" binds 12 and can find both volume 12 and volumes labelled "12".
    query.addBindValue(error == std::errc() && end == given.data() + given.size() ? static_cast<qlonglong>(id) : -1LL);
    query.addBindValue(QString::fromUtf8(given.data(), static_cast<qsizetype>(given.size())));
    std::vector<LibraryVolume> volumes = volumesOf(db, query);
    // An id names one volume, even where another's label is that number.
    for (const LibraryVolume& volume : volumes) {
        if (volume.id == id && error == std::errc())
            return {volume};
    }
    return volumes;
}

void removeVolumeRows(LibraryDatabase& db, std::int64_t id)
{
    // A volume's entries are those of its folders' spans of entry numbers.
    const QString volumeEntries = QStringLiteral(
        "FROM entries WHERE id BETWEEN (SELECT MIN(first_entry) FROM folders WHERE volume_id = ?)"
        " AND (SELECT MAX(last_entry) FROM folders WHERE volume_id = ?) AND volume_id = ?");
    // The name index keeps no copy of the names: it is told which ones leave.
    const QString statements[] = {
        db.postgres() ? QString()
                      : QStringLiteral("INSERT INTO entries_names (entries_names, rowid, name_key) SELECT 'delete', id, %1 ")
                                .arg(QLatin1String(library_schema::kSqliteNameKeyOfEntries)) +
                            volumeEntries,
        QStringLiteral("DELETE ") + volumeEntries,
        QStringLiteral("DELETE FROM folders WHERE volume_id = ?"),
        QStringLiteral("DELETE FROM volumes WHERE id = ?"),
    };
    // The order matters: the name index is told what leaves while entries still holds the names,
    // and entries go before folders because their span is read from folders. A volume without
    // folders gives a NULL span, which matches no entry.
    for (const QString& sql : statements) {
        if (sql.isEmpty())
            continue;
        QSqlQuery query = db.prepare(sql);
        // Every placeholder takes the same id: three in the statements over entries, one in each
        // of the last two.
        for (int i = 0; i < static_cast<int>(sql.count(QLatin1Char('?'))); ++i)
            query.bindValue(i, static_cast<qlonglong>(id));
        db.run(query);
    }
}

void removeVolume(LibraryDatabase& db, std::int64_t id)
{
    db.beginWriting();
    // A failure in any delete or in the commit undoes them all, and the caller still sees the
    // exception.
    try {
        removeVolumeRows(db, id);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

std::string volumeTag(const LibraryVolume& volume)
{
    return "[" + volume.label + "]";
}

} // namespace lw
