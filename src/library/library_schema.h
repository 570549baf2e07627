#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace lw::library_schema {

// The statements that take a library from schema `version - 1` to `version` (1 makes it),
// in the dialect asked for. The tables are the same in both; only column types and the
// name index differ.
QStringList migrationTo(int version, bool postgres);

// The indexes of the entries besides their names, each as the statement that makes it and
// the one that drops it: a large import into a small library drops them and makes them again
// afterwards, which is several times faster than keeping them up to date row by row and
// leaves them packed.
struct EntryIndex {
    const char* create;
    const char* drop;
};
std::span<const EntryIndex> entryIndexes();

// An entry's folded search text in SQLite, where it is kept empty for the many names whose
// folded text is the name itself, as an expression over `entries`.
constexpr const char* kSqliteNameKeyOfEntries = "CASE WHEN name_key = '' THEN CAST(name AS TEXT) ELSE name_key END";

// How many of a SHA-256's 32 bytes are kept in the indexed column `sha256_head`; the rest are
// in `sha256_tail`.
constexpr int kSha256HeadBytes = 8;

// The newest schema version there is.
int newestVersion();

} // namespace lw::library_schema
