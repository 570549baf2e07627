#include "library/library_schema.h"

namespace lw::library_schema {
namespace {

// Names are kept as their exact bytes (a file system's name need not be UTF-8) beside a
// folded text the name index is built over. Sizes and times are 64-bit numbers; a total of
// bytes, which can pass 64 bits, is kept as its decimal text. Facts without a column of
// their own are kept as the catalogue line's JSON, so nothing the catalogue said is lost.
// An entry's attributes are bits: 1 read-only, 2 hidden, 4 system, 8 archive. An entry's
// folder is no foreign key: checking it would want an index of every entry by folder for each
// folder removed, and entries and their folders are only ever filed and removed together.
const char* const kVersion1[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "CREATE TABLE volumes ("
    " id {ID},"
    " label TEXT NOT NULL,"
    " host TEXT NOT NULL,"
    " start_folder {BLOB} NOT NULL,"
    " start_folder_text TEXT NOT NULL,"
    " made TEXT NOT NULL,"
    " made_ns BIGINT NOT NULL,"
    " added_ns BIGINT NOT NULL,"
    " program_version TEXT NOT NULL,"
    " catalogue_format INTEGER NOT NULL,"
    " options TEXT NOT NULL,"
    " folders BIGINT NOT NULL,"
    " files BIGINT NOT NULL,"
    " bytes TEXT NOT NULL,"
    " read_errors BIGINT NOT NULL,"
    " unread_folders BIGINT NOT NULL)",
    "CREATE INDEX volumes_identity ON volumes (host, start_folder, label)",
    "CREATE TABLE folders ("
    " id {ID},"
    " volume_id BIGINT NOT NULL REFERENCES volumes (id),"
    " path {BLOB} NOT NULL,"
    " facts TEXT)",
    "CREATE INDEX folders_volume ON folders (volume_id)",
    "CREATE TABLE entries ("
    " id {ID},"
    " volume_id BIGINT NOT NULL REFERENCES volumes (id),"
    " folder_id BIGINT NOT NULL,"
    " name {BLOB} NOT NULL,"
    " name_key TEXT NOT NULL,"
    " type TEXT NOT NULL,"
    " size BIGINT NOT NULL,"
    " modified_ns BIGINT NOT NULL,"
    " accessed_ns BIGINT,"
    " mode INTEGER,"
    " attributes INTEGER,"
    " sha256 {BLOB},"
    " facts TEXT)",
};

// The entries' other indexes as the first schema made them.
const char* const kVersion1EntryIndexes[] = {
    "CREATE INDEX entries_volume ON entries (volume_id)",
    "CREATE INDEX entries_sha256 ON entries (sha256) WHERE sha256 IS NOT NULL",
};

// From schema 3 on, the entries of one folder are found through the index of a volume's
// entries, which now keeps each one's folder too: a folder opened in the Library window read
// every entry of the library before. It replaces the index by volume alone, whose every use
// (removing a volume, filling the name index after an import) it serves as well.
const char* const kFolderIndex[] = {
    "DROP INDEX IF EXISTS entries_volume",
    "CREATE INDEX entries_volume_folder ON entries (volume_id, folder_id)",
};

// From schema 4 on, a library is some 40 bytes an entry smaller:
// - A hash is kept as its first 8 bytes and its other 24, and only the first 8 are indexed:
//   enough to tell apart the hashes of any library (two that share them are told apart by the
//   rest, read from the entry), in under half the index the whole hash took. They are a column
//   of their own, not an index of an expression over the hash, as SQLite answers a question of
//   the indexed values alone from the index only when they are a column.
// - A folder keeps the span of its entries' numbers, which an import gives out in the order of
//   the catalogue, folder by folder: its entries, and a volume's, are found through the
//   entries' own numbers, and the index by volume and folder goes.
const char* const kVersion4[] = {
    "DROP INDEX entries_sha256",
    "ALTER TABLE entries ADD COLUMN sha256_head {BLOB}",
    "ALTER TABLE entries ADD COLUMN sha256_tail {BLOB}",
    "UPDATE entries SET sha256_head = substr(sha256, 1, 8), sha256_tail = substr(sha256, 9) WHERE sha256 IS NOT NULL",
    "ALTER TABLE entries DROP COLUMN sha256",
    "CREATE INDEX entries_sha256_head ON entries (sha256_head) WHERE sha256_head IS NOT NULL",
    "ALTER TABLE folders ADD COLUMN first_entry BIGINT",
    "ALTER TABLE folders ADD COLUMN last_entry BIGINT",
    "UPDATE folders SET"
    " first_entry = (SELECT MIN(id) FROM entries WHERE entries.volume_id = folders.volume_id AND entries.folder_id = folders.id),"
    " last_entry = (SELECT MAX(id) FROM entries WHERE entries.volume_id = folders.volume_id AND entries.folder_id = folders.id)",
    "DROP INDEX entries_volume_folder",
};

// What the newest schema has; an import making them afresh makes these.
const EntryIndex kEntryIndexes[] = {
    {"CREATE INDEX entries_sha256_head ON entries (sha256_head) WHERE sha256_head IS NOT NULL", "DROP INDEX entries_sha256_head"},
};

// The name index: substrings of three characters and more, found without reading every name.
const char* const kSqliteNameIndex[] = {
    "CREATE VIRTUAL TABLE entries_names USING fts5"
    " (name_key, content='entries', content_rowid='id', columnsize=0, tokenize='trigram case_sensitive 1')",
};
// From schema 2 on, an SQLite library keeps the folded search text of a name empty where it
// is the name itself (kSqliteNameKeyOfEntries): an older library's full texts read the same.
// The name index keeps only which names hold each trigram, not where: a search looks up every
// trigram of its literal text and checks the names it gets against the mask itself, and the
// positions would more than double what the index takes.
const char* const kSqliteNameIndexWithoutPositions[] = {
    "DROP TABLE entries_names",
    "CREATE VIRTUAL TABLE entries_names USING fts5"
    " (name_key, content='entries', content_rowid='id', columnsize=0, detail=none, tokenize='trigram case_sensitive 1')",
    "INSERT INTO entries_names (entries_names) VALUES ('rebuild')",
};
// From schema 4 on, the name index gathers up to 64 MiB of new names in memory before it
// writes them out (1 MiB before): a large import writes it in far fewer pieces, which it then
// merges, and is filed in half the time.
const char* const kSqliteNameIndexGathersMore[] = {
    "INSERT INTO entries_names (entries_names, rank) VALUES ('hashsize', 67108864)",
};
const char* const kPostgresNameIndex[] = {
    "CREATE EXTENSION IF NOT EXISTS pg_trgm",
    "CREATE INDEX entries_names ON entries USING gin (name_key gin_trgm_ops)",
};

QString inDialect(const char* statement, bool postgres)
{
    QString sql = QString::fromLatin1(statement);
    sql.replace(QLatin1String("{ID}"), postgres ? QLatin1String("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY")
                                                : QLatin1String("INTEGER PRIMARY KEY"));
    sql.replace(QLatin1String("{BLOB}"), postgres ? QLatin1String("BYTEA") : QLatin1String("BLOB"));
    return sql;
}

} // namespace

std::span<const EntryIndex> entryIndexes()
{
    return kEntryIndexes;
}

int newestVersion()
{
    return 4;
}

QStringList migrationTo(int version, bool postgres)
{
    QStringList statements;
    if (version == 1) {
        for (const char* statement : kVersion1)
            statements << inDialect(statement, postgres);
        for (const char* statement : kVersion1EntryIndexes)
            statements << QString::fromLatin1(statement);
        if (postgres) {
            for (const char* statement : kPostgresNameIndex)
                statements << QString::fromLatin1(statement);
        } else {
            for (const char* statement : kSqliteNameIndex)
                statements << QString::fromLatin1(statement);
        }
    }
    if (version == 2 && !postgres) {
        for (const char* statement : kSqliteNameIndexWithoutPositions)
            statements << QString::fromLatin1(statement);
    }
    if (version == 3) {
        for (const char* statement : kFolderIndex)
            statements << QString::fromLatin1(statement);
    }
    if (version == 4) {
        for (const char* statement : kVersion4)
            statements << inDialect(statement, postgres);
        if (!postgres) {
            for (const char* statement : kSqliteNameIndexGathersMore)
                statements << QString::fromLatin1(statement);
        }
    }
    return statements;
}

} // namespace lw::library_schema
