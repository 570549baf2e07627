/*
 * Stores a catalogue as one volume: a volumes row, a folders row for each folder line and an
 * entries row for each file line. importCatalogue opens the transaction and runs the steps in
 * order; fileLines turns lines into rows and hands files to EntryBatch, which writes them through
 * SqliteEntryInsert or through statements of many rows. Either way each new entry's number goes
 * with its folder to one shared FolderSpans, which is written at the end and then bounds what is
 * added to the name index. A file line belongs to the last folder line before it, so the order of
 * lines matters. An exception inside the transaction rolls everything back.
 */
#include "library/library_import.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "export/catalogue_format.h"
#include "library/catalogue_lines.h"
#include "library/catalogue_lines_ahead.h"
#include "library/folder_spans.h"
#include "library/library_database.h"
#include "library/library_error.h"
#include "library/library_schema.h"
#include "library/library_volume.h"
#include "library/name_key.h"
#include "library/sqlite_entry_insert.h"
#include "library/stored_sha256.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// Rows per insert statement: few enough for any driver's count of values, many enough that
// a million files take a few thousand statements.
constexpr int kRowsPerInsert = 256;
// Must match the columns and question marks in insertStatement() and the values add() pushes for a
// row, as flush() divides by it to count rows. A full statement binds 256 * 13 = 3328 values.
constexpr int kEntryColumns = 13;
// How often a long import looks whether it is to stop.
constexpr std::int64_t kLinesPerCheck = 4096;

// The length is passed along, so the bytes arrive unchanged even where they hold a zero byte or
// are not UTF-8.
QByteArray blob(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// For text columns only: bytes that are not valid UTF-8 turn into replacement characters here, so
// names and paths that must stay exact go through blob().
QString qtext(const std::string& value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// A null of the byte array type, bound where a file has no hash. The column is then NULL, which
// the partial index on sha256_head leaves out.
const QVariant kNoBytes {QMetaType(QMetaType::QByteArray)};

// The fields that have columns of their own, and the local-time texts the nanoseconds beside
// them say exactly: the rest of a line is kept as its facts.
const char* const kEntryColumnFields[] = {"kind", "path", "pathBytes", "name", "nameBytes", "type", "size", "modified",
                                          "modifiedNs", "accessed", "accessedNs", "mode", "sha256", "created"};
// The position is the bit: readOnly 1, hidden 2, system 4, archive 8. Another order would change
// what the rows already stored mean.
const char* const kAttributeNames[] = {"readOnly", "hidden", "system", "archive"};
const char* const kFolderColumnFields[] = {"kind", "path", "pathBytes"};

// The attributes as their bits, when the line has exactly the four; otherwise they stay in its facts.
std::optional<int> attributeBits(const QJsonObject& line)
{
    const QJsonValue value = line.value(QLatin1String("attributes"));
    const QJsonObject flags = value.toObject();
    // Exactly four members here, and each of the four names found below, leave no room for a fifth
    // flag that the bits would lose.
    if (!value.isObject() || flags.size() != 4)
        return std::nullopt;
    int bits = 0;
    for (int i = 0; i < 4; ++i) {
        const QJsonValue flag = flags.value(QLatin1String(kAttributeNames[i]));
        // A missing name reads as undefined, which is no bool either, so it too sends the whole
        // object to the facts.
        if (!flag.isBool())
            return std::nullopt;
        // readOnly and system true, the other two false, gives 1 | 4 = 5.
        bits |= flag.toBool() ? 1 << i : 0;
    }
    return bits;
}

// A field that is missing, null or not a number gives no value, and the column becomes NULL
// instead of a misleading 0.
std::optional<std::int64_t> optionalWhole(const QJsonObject& line, const char* field)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (!value.isDouble())
        return std::nullopt;
    return value.toInteger();
}

// What is left of a line once the fields with columns of their own (and, where given, one more)
// are taken out; null when nothing is.
QVariant factsOf(const QJsonObject& line, std::span<const char* const> kept, const char* alsoKept = nullptr)
{
    // Most lines hold nothing else: told without copying the line.
    qsizetype columns = alsoKept && line.contains(QLatin1String(alsoKept)) ? 1 : 0;
    // Keys in an object are unique, so when the columns found are as many as the line's fields,
    // nothing is left over. A folder line with "kind", "path" and "mode" counts 2 of 3, so its
    // facts become the object holding "mode" alone.
    for (const char* field : kept)
        columns += line.contains(QLatin1String(field)) ? 1 : 0;
    if (columns == line.size())
        return QVariant(QMetaType(QMetaType::QString));
    // The removals work on a copy, so the caller's line keeps its fields.
    QJsonObject rest = line;
    for (const char* field : kept)
        rest.remove(QLatin1String(field));
    if (alsoKept)
        rest.remove(QLatin1String(alsoKept));
    return QString::fromUtf8(QJsonDocument(rest).toJson(QJsonDocument::Compact));
}

// For fields a line must have: throws when the number is missing, and fileLines puts the line's
// number before the message.
std::int64_t wholeField(const QJsonObject& line, const char* field)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (!value.isDouble())
        throw LibraryError(withArguments(translate("lw::Catalogue", "no number \"%1\""), {field}));
    // Times beyond what 64 bits of nanoseconds hold count as the nearest end.
    constexpr double kBeyond = 9.2e18;
    // Compared as a double first, because toInteger() falls back to 0 for a number outside 64
    // bits. 1e19 becomes INT64_MAX, not 0.
    if (value.toDouble() >= kBeyond)
        return INT64_MAX;
    if (value.toDouble() <= -kBeyond)
        return INT64_MIN;
    return value.toInteger();
}

std::string defaultLabel(const CatalogueRun& run)
{
    if (!run.volumeLabel.empty())
        return run.volumeLabel;
    const std::string& folder = run.startFolder;
    // The root has no last name to take, and the search below needs at least two characters, so it
    // is settled here.
    if (folder == "/")
        return run.host.empty() ? "/" : run.host;
    // Relies on the folder ending in a slash, and starts the search just before it.
    // "/data/photos/" has 13 characters: the slash found is at 5, and 13 - 5 - 2 = 6 characters
    // from position 6 give "photos".
    const std::size_t slash = folder.rfind('/', folder.size() - 2);
    return folder.substr(slash + 1, folder.size() - slash - 2);
}

std::int64_t nowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Widened to 64 bits before the multiplication, so the product does not depend on the width of
    // time_t.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Entries gathered and written a statement of many rows at a time.
class EntryBatch {
public:
    // db and spans are held by reference and must outlive the batch. Nothing is written on
    // destruction: the caller has to call flush() after its last add().
    EntryBatch(LibraryDatabase& db, std::int64_t volumeId, FolderSpans& spans) : db_(db), volumeId_(volumeId), spans_(spans)
    {
        // With an SQLite handle each entry is inserted at once and values_ stays empty, which
        // makes flush() do nothing.
        if (void* connection = db.sqliteHandle())
            sqlite_ = std::make_unique<SqliteEntryInsert>(static_cast<sqlite3*>(connection), db.shown());
        else
            values_.reserve(kRowsPerInsert * kEntryColumns);
    }

    // A file line read field by field, for a line that is not plain.
    void add(std::int64_t folderId, const QJsonObject& line)
    {
        // Reused from line to line to spare allocations, so each field has to be set or cleared
        // below, or the last line's value would carry over into this one.
        PlainFileLine& file = slowLine_;
        file.name = exactBytesOf(line, "name");
        checkName(file.name);
        file.size = wholeField(line, "size");
        checkSize(file.size);
        file.sha256.clear();
        const QJsonValue sha = line.value(QLatin1String("sha256"));
        // Only an absent field means no hash. A null or a number gives an empty string, which
        // fails the length test and is refused.
        if (!sha.isUndefined()) {
            const std::string hex = sha.toString().toStdString();
            const bool valid = hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            });
            if (!valid)
                throw LibraryError(translate("lw::Catalogue", "\"sha256\" is not 64 lowercase hexadecimal digits"));
            file.sha256 = hex;
        }
        file.type = line.value(QLatin1String("type")).toString().toStdString();
        file.modifiedNs = wholeField(line, "modifiedNs");
        file.accessedNs = optionalWhole(line, "accessedNs");
        file.mode = optionalWhole(line, "mode");
        file.attributes = attributeBits(line);
        // "attributes" leaves the facts only when it became bits; otherwise the column is NULL and
        // the object stays in the JSON.
        add(folderId, file, factsOf(line, kEntryColumnFields, file.attributes ? "attributes" : nullptr));
    }

    // `nameKey` the name's folded search text where already known.
    void add(std::int64_t folderId, const PlainFileLine& file, const QVariant& facts, const std::string* nameKey = nullptr)
    {
        // Plain lines come straight here, so the checks stand here too and not just in the other
        // add().
        checkName(file.name);
        checkSize(file.size);
        if (sqlite_) {
            // Null facts are passed on as empty text, which real facts cannot be, as they are a
            // JSON object.
            const std::string text = facts.isNull() ? std::string() : facts.toString().toStdString();
            if (!nameKey) {
                // Kept in a member so that nameKey still points at a living string when the insert
                // reads it.
                key_ = nameSearchKey(file.name);
                nameKey = &key_;
            }
            // Kept empty where it is the name itself.
            static const std::string kNone;
            spans_.add(folderId, sqlite_->insert(volumeId_, folderId, file, *nameKey == file.name ? kNone : *nameKey, text));
            return;
        }
        // Values are bound by position, so this order has to follow the column list of
        // insertStatement().
        values_.push_back(static_cast<qlonglong>(volumeId_));
        values_.push_back(static_cast<qlonglong>(folderId));
        values_.push_back(blob(file.name));
        values_.push_back(qtext(nameKey ? *nameKey : nameSearchKey(file.name)));
        values_.push_back(qtext(file.type));
        values_.push_back(static_cast<qlonglong>(file.size));
        values_.push_back(static_cast<qlonglong>(file.modifiedNs));
        // An absent value is bound as a null, so a stored 0 still means that the catalogue said 0.
        values_.push_back(file.accessedNs ? QVariant(static_cast<qlonglong>(*file.accessedNs)) : QVariant(QMetaType(QMetaType::LongLong)));
        values_.push_back(file.mode ? QVariant(static_cast<qlonglong>(*file.mode)) : QVariant(QMetaType(QMetaType::LongLong)));
        values_.push_back(file.attributes ? QVariant(*file.attributes) : QVariant(QMetaType(QMetaType::Int)));
        if (file.sha256.empty()) {
            values_.push_back(kNoBytes);
            values_.push_back(kNoBytes);
        } else {
            // The 64 digits are 32 bytes: the head is the indexed 8, the tail the other 24.
            const StoredSha256 hash = storedSha256(file.sha256);
            values_.push_back(hash.head);
            values_.push_back(hash.tail);
        }
        values_.push_back(facts);
        if (values_.size() == kRowsPerInsert * kEntryColumns)
            flush();
    }

    // Writes the gathered rows and empties the list. With nothing gathered it returns at once, so
    // calling it at the totals line and again after the loop does no harm.
    void flush()
    {
        const int rows = static_cast<int>(values_.size()) / kEntryColumns;
        if (rows == 0)
            return;
        QSqlQuery& insert = rows == kRowsPerInsert ? full_ : partial_;
        // The full statement is prepared once and run again with new values; a smaller one has a
        // text of its own and is prepared each time. 600 files on this path take two runs of the
        // full statement and one partial of 600 - 512 = 88 rows.
        if (rows != kRowsPerInsert || !fullPrepared_) {
            insert = db_.prepare(insertStatement(rows));
            fullPrepared_ = fullPrepared_ || rows == kRowsPerInsert;
        }
        for (std::size_t i = 0; i < values_.size(); ++i)
            insert.bindValue(static_cast<int>(i), values_[i]);
        db_.run(insert);
        // Each new entry's number with its folder, whatever order they come back in.
        while (insert.next())
            spans_.add(insert.value(1).toLongLong(), insert.value(0).toLongLong());
        // next() also returns false when fetching fails, so the end of the loop alone does not
        // prove that every row came back.
        db_.checkRowsEnded(insert);
        values_.clear();
    }

private:
    static QString insertStatement(int rows)
    {
        QString sql = QStringLiteral("INSERT INTO entries (volume_id, folder_id, name, name_key, type, size, modified_ns,"
                                     " accessed_ns, mode, attributes, sha256_head, sha256_tail, facts) VALUES ");
        // Each row adds one group of 13 marks, so three rows bind 39 values.
        for (int row = 0; row < rows; ++row)
            sql += row == 0 ? QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?,?,?,?,?,?,?,?,?)");
        return sql + QStringLiteral(" RETURNING id, folder_id");
    }

    LibraryDatabase& db_;
    std::int64_t volumeId_;
    FolderSpans& spans_;
    // A slash inside a name would point into another folder once the name is joined to its own.
    static void checkName(const std::string& name)
    {
        if (name.empty() || name.find('/') != std::string::npos)
            throw LibraryError(translate("lw::Catalogue", "a file name must be one name, not a path"));
    }

    // Also catches sizes far below zero, which wholeField() turns into INT64_MIN.
    static void checkSize(std::int64_t size)
    {
        if (size < 0)
            throw LibraryError(translate("lw::Catalogue", "a size below zero"));
    }

    // The rows not yet written, one after another, kEntryColumns values each.
    std::vector<QVariant> values_;
    PlainFileLine slowLine_;
    std::string key_;
    std::unique_ptr<SqliteEntryInsert> sqlite_;
    QSqlQuery full_;
    QSqlQuery partial_;
    bool fullPrepared_ = false;
};

// More than one may match, since the index over these three columns is not unique; the caller
// removes them all.
std::vector<std::int64_t> sameVolumes(LibraryDatabase& db, const CatalogueRun& run, const std::string& label)
{
    QSqlQuery query = db.prepare(QStringLiteral("SELECT id FROM volumes WHERE host = ? AND start_folder = ? AND label = ?"));
    query.addBindValue(qtext(run.host));
    query.addBindValue(blob(run.startFolder));
    query.addBindValue(qtext(label));
    db.run(query);
    std::vector<std::int64_t> ids;
    while (query.next())
        ids.push_back(query.value(0).toLongLong());
    return ids;
}

// The totals start at zero and are filled in when fileLines reaches the totals line. Returns the
// new volume's number, which the folders and entries need, so it has to run before them.
std::int64_t insertVolume(LibraryDatabase& db, const CatalogueRun& run, const std::string& label)
{
    QSqlQuery query = db.prepare(QStringLiteral(
        "INSERT INTO volumes (label, host, start_folder, start_folder_text, made, made_ns, added_ns, program_version,"
        " catalogue_format, options, folders, files, bytes, read_errors, unread_folders)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '0', 0, 0) RETURNING id"));
    query.addBindValue(qtext(label));
    query.addBindValue(qtext(run.host));
    query.addBindValue(blob(run.startFolder));
    // The search text of the start folder, beside its exact bytes in start_folder.
    query.addBindValue(qtext(nameSearchKey(run.startFolder)));
    query.addBindValue(qtext(run.started));
    query.addBindValue(static_cast<qlonglong>(run.startedNs));
    query.addBindValue(static_cast<qlonglong>(nowNs()));
    query.addBindValue(qtext(run.programVersion));
    query.addBindValue(run.format);
    query.addBindValue(qtext(run.optionsJson));
    db.run(query);
    if (!query.next())
        throw LibraryError(translate("lw::Catalogue", "the new volume got no number"));
    return query.value(0).toLongLong();
}

// The totals line's "bytes": an exact decimal of any size, kept as written.
std::string decimalField(const QJsonObject& line, const char* field)
{
    const QJsonValue value = line.value(QLatin1String(field));
    if (value.isDouble()) {
        // Qt keeps a whole number exactly while it fits 64 bits.
        const qint64 whole = value.toInteger(-1);
        if (whole >= 0 && static_cast<double>(whole) == value.toDouble())
            return std::to_string(whole);
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", value.toDouble());
        return text;
    }
    // A missing total of bytes counts as 0, while missing totals of folders or files make
    // wholeField() throw.
    return "0";
}

void fileLines(LibraryDatabase& db, CatalogueLines& lines, std::int64_t volumeId, ImportOutcome& outcome,
               FolderSpans& spans, const std::function<bool(double)>& stopRequested)
{
    EntryBatch entries(db, volumeId, spans);
    QSqlQuery folderInsert = db.prepare(QStringLiteral("INSERT INTO folders (volume_id, path, facts) VALUES (?, ?, ?) RETURNING id"));
    std::int64_t folderId = 0;
    const QVariant noFacts(QMetaType(QMetaType::QString));
    CatalogueLinesAhead ahead(lines);
    while (const ReadLine* read = ahead.next()) {
        const QJsonObject& line = read->line;
        const std::string& kind = read->kind;
        // An empty function must not be called, hence the test before the call. A catalogue of
        // fewer than 4096 lines is not asked about here, only by importCatalogue before its
        // commit.
        if (read->number % kLinesPerCheck == 0 && stopRequested && stopRequested(read->progress))
            throw ImportCancelled {};
        try {
            // A plain line comes with its fields and its name's search key already worked out, and
            // has no facts, so its JSON is not looked at.
            if (read->isPlain) {
                entries.add(folderId, read->plain, noFacts, &read->nameKey);
                ++outcome.files;
            } else if (kind == catalogue::kFileKind) {
                entries.add(folderId, line);
                ++outcome.files;
            } else if (kind == catalogue::kFolderKind) {
                const std::string path = exactBytesOf(line, "path");
                if (!catalogue::isRelativeFolder(path))
                    throw LibraryError(translate("lw::Catalogue", "a folder path outside the start folder"));
                folderInsert.bindValue(0, static_cast<qlonglong>(volumeId));
                folderInsert.bindValue(1, blob(path));
                folderInsert.bindValue(2, factsOf(line, kFolderColumnFields));
                db.run(folderInsert);
                if (!folderInsert.next())
                    throw LibraryError(translate("lw::Catalogue", "the folder got no number"));
                // The file lines that follow are filed under this number until the next folder
                // line.
                folderId = folderInsert.value(0).toLongLong();
                // Ends the read of the returned row, so the same prepared statement can run for
                // the next folder.
                folderInsert.finish();
                ++outcome.folders;
            } else if (kind == catalogue::kTotalsKind) {
                // Writing the rest inside the try gives a LibraryError from it this line's number.
                // Lines of a kind not named in this chain are passed over.
                entries.flush();
                QSqlQuery totals = db.prepare(QStringLiteral(
                    "UPDATE volumes SET folders = ?, files = ?, bytes = ?, read_errors = ?, unread_folders = ? WHERE id = ?"));
                // The volume keeps the totals the catalogue states; the counts in outcome are
                // those of the lines filed here.
                totals.addBindValue(static_cast<qlonglong>(wholeField(line, "folders")));
                totals.addBindValue(static_cast<qlonglong>(wholeField(line, "files")));
                totals.addBindValue(QString::fromStdString(decimalField(line, "bytes")));
                totals.addBindValue(static_cast<qlonglong>(line.value(QLatin1String("readErrors")).toInteger(0)));
                totals.addBindValue(static_cast<qlonglong>(line.value(QLatin1String("unreadFolders")).toInteger(0)));
                totals.addBindValue(static_cast<qlonglong>(volumeId));
                db.run(totals);
            }
        } catch (const LibraryFailure&) {
            // It is a LibraryError as well, so it has to be caught first. Rethrown as it is, it
            // still tells the caller that the library failed and not this catalogue.
            throw;
        } catch (const LibraryError& error) {
            throw LibraryError(withArguments(translate("lw::Catalogue", "line %1: %2"), {std::to_string(read->number), error.what()}));
        }
    }
    // Has to come before the spans are written, because the last entries get their numbers only
    // now.
    entries.flush();
    spans.write(db);
}

// Rough bytes of a catalogue per entry, for guessing from its size how many entries it holds.
constexpr std::int64_t kCatalogueBytesPerEntry = 400;

// Whether the import brings more entries than the library already holds, so that making its
// indexes afresh afterwards costs less than keeping them up to date entry by entry.
bool remakesIndexes(LibraryDatabase& db, const CatalogueLines& lines)
{
    // Without a size there is nothing to guess the entries from, so the indexes are kept.
    if (db.postgres() || lines.byteSize() == 0)
        return false;
    // The span of entry numbers: no count of every entry, and never less than their number.
    QSqlQuery held = db.prepare(QStringLiteral("SELECT COALESCE(MAX(id) - MIN(id) + 1, 0) FROM entries"));
    db.run(held);
    // A catalogue of 400,000,000 bytes is taken for 1,000,000 entries: a library whose numbers run
    // from 1 to 300,000 has its indexes remade, one that spans 2,000,000 keeps them. An empty
    // library counts as 0.
    return held.next() && held.value(0).toLongLong() < lines.byteSize() / kCatalogueBytesPerEntry;
}

// Dropping and creating go through the same list, so whatever was dropped is made again.
void runEach(LibraryDatabase& db, bool create)
{
    for (const library_schema::EntryIndex& index : library_schema::entryIndexes())
        db.execute(QString::fromLatin1(create ? index.create : index.drop));
}

} // namespace

ImportOutcome importCatalogue(LibraryDatabase& db, const std::string& cataloguePath, const std::string& label,
                              const std::function<bool(double)>& stopRequested)
{
    // Opened before the transaction begins, so a failure here has nothing to roll back.
    CatalogueLines lines(cataloguePath);
    ImportOutcome outcome;
    outcome.label = label.empty() ? defaultLabel(lines.run()) : label;
    db.beginWriting();
    try {
        // Looked up before the new volume is inserted: afterwards it would match itself and be
        // removed with the older copies.
        const std::vector<std::int64_t> older = sameVolumes(db, lines.run(), outcome.label);
        outcome.volumeId = insertVolume(db, lines.run(), outcome.label);
        // Dropped inside the transaction: an import that fails or is killed leaves them as they were.
        const bool remake = remakesIndexes(db, lines);
        // Decided and done before the first entry goes in, as the decision compares the entries
        // already held with those to come.
        if (remake)
            runEach(db, false);
        FolderSpans spans;
        fileLines(db, lines, outcome.volumeId, outcome, spans, stopRequested);
        if (remake)
            runEach(db, true);
        // PostgreSQL keeps its name index up to date by itself, but on SQLite entries_names is a
        // separate table over the entries and has to be given the new rows. The span of new
        // numbers keeps the query from reading the whole library, and the volume's number shuts
        // out others within it. Without entries there is no span.
        if (!db.postgres() && !spans.empty()) {
            QSqlQuery index = db.prepare(QStringLiteral("INSERT INTO entries_names (rowid, name_key) SELECT id, %1 FROM entries"
                                                        " WHERE id BETWEEN ? AND ? AND volume_id = ?")
                                             .arg(QLatin1String(library_schema::kSqliteNameKeyOfEntries)));
            index.addBindValue(static_cast<qlonglong>(spans.lowest()));
            index.addBindValue(static_cast<qlonglong>(spans.highest()));
            index.addBindValue(static_cast<qlonglong>(outcome.volumeId));
            db.run(index);
        }
        for (const std::int64_t id : older)
            removeVolumeRows(db, id);
        outcome.replaced = static_cast<int>(older.size());
        // The last chance to stop: once committed, the older copies are gone for good.
        if (stopRequested && stopRequested(1.0))
            throw ImportCancelled {};
        db.commit();
    } catch (...) {
        // Catches everything, as ImportCancelled is no std::exception, and rethrows it so that the
        // caller can tell a stop from an error.
        db.rollback();
        throw;
    }
    return outcome;
}

} // namespace lw
