/*
 * Writes one row of the entries table per call, through a statement compiled in the constructor
 * and finalized in the destructor. Each insert binds all thirteen parameters, steps, resets and
 * returns the new row id. The connection is borrowed and must outlive the object. A failed prepare
 * or step becomes an exception carrying SQLite's own message.
 */
#include "library/sqlite_entry_insert.h"

#include <sqlite3.h>

#include "library/library_error.h"
#include "library/library_schema.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

using library_schema::kSha256HeadBytes;

// Takes lowercase digits only: '7' gives 7 and 'c' gives 12, so the pair "c7" becomes 12 << 4 | 7
// = 199.
unsigned char nibble(char c)
{
    return static_cast<unsigned char>(c <= '9' ? c - '0' : c - 'a' + 10);
}

} // namespace

SqliteEntryInsert::SqliteEntryInsert(sqlite3* connection, std::string shown) : connection_(connection), shown_(std::move(shown))
{
    constexpr std::string_view sql = "INSERT INTO entries (volume_id, folder_id, name, name_key, type, size, modified_ns,"
                                     " accessed_ns, mode, attributes, sha256_head, sha256_tail, facts) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // On failure SQLite leaves statement_ null, so throwing from the constructor, which skips the
    // destructor, leaks no statement.
    if (sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) !=
        SQLITE_OK)
        fail();
}

SqliteEntryInsert::~SqliteEntryInsert()
{
    sqlite3_finalize(statement_);
}

void SqliteEntryInsert::fail() const
{
    throw LibraryFailure(withArguments(translate("lw::Library", "the library %1: %2"), {shown_, translate("lw::Library", "a statement failed")}) +
                         ": " + sqlite3_errmsg(connection_));
}

std::int64_t SqliteEntryInsert::insert(std::int64_t volumeId, std::int64_t folderId, const PlainFileLine& file, const std::string& nameKey,
                               std::string_view facts)
{
    sqlite3_stmt* s = statement_;
    // The texts are bound without a copy: they outlive the step below.
    sqlite3_bind_int64(s, 1, volumeId);
    sqlite3_bind_int64(s, 2, folderId);
    sqlite3_bind_blob(s, 3, file.name.data(), static_cast<int>(file.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 4, nameKey.data(), static_cast<int>(nameKey.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 5, file.type.data(), static_cast<int>(file.type.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 6, file.size);
    sqlite3_bind_int64(s, 7, file.modifiedNs);
    // Bindings survive a reset, so an absent value must be bound as null or the previous row's
    // would be stored again.
    file.accessedNs ? sqlite3_bind_int64(s, 8, *file.accessedNs) : sqlite3_bind_null(s, 8);
    file.mode ? sqlite3_bind_int64(s, 9, *file.mode) : sqlite3_bind_null(s, 9);
    file.attributes ? sqlite3_bind_int(s, 10, *file.attributes) : sqlite3_bind_null(s, 10);
    // Declared outside the branch because the blobs are bound by pointer and read only in the
    // step.
    unsigned char hash[32];
    if (file.sha256.size() == 64) {
        for (int i = 0; i < 32; ++i)
            hash[i] = static_cast<unsigned char>(nibble(file.sha256[2 * i]) << 4 | nibble(file.sha256[2 * i + 1]));
        sqlite3_bind_blob(s, 11, hash, kSha256HeadBytes, SQLITE_STATIC);
        sqlite3_bind_blob(s, 12, hash + kSha256HeadBytes, sizeof hash - kSha256HeadBytes, SQLITE_STATIC);
    } else {
        sqlite3_bind_null(s, 11);
        sqlite3_bind_null(s, 12);
    }
    facts.empty() ? sqlite3_bind_null(s, 13) : sqlite3_bind_text(s, 13, facts.data(), static_cast<int>(facts.size()), SQLITE_STATIC);
    const int stepped = sqlite3_step(s);
    // Reset before the check, so the statement can be bound again even after a failed row; the
    // connection keeps the message for fail().
    sqlite3_reset(s);
    if (stepped != SQLITE_DONE)
        fail();
    return sqlite3_last_insert_rowid(connection_);
}

} // namespace lw
