#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "library/catalogue_lines.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lw {

// Files entries into an SQLite library through one statement prepared once and bound with
// SQLite's own calls: going through Qt's values for every column took most of an import.
// Runs inside the caller's transaction on the caller's connection.
class SqliteEntryInsert {
public:
    // `shown` names the library in errors. Throws LibraryError when the statement does not prepare.
    SqliteEntryInsert(sqlite3* connection, std::string shown);
    ~SqliteEntryInsert();
    SqliteEntryInsert(const SqliteEntryInsert&) = delete;
    SqliteEntryInsert& operator=(const SqliteEntryInsert&) = delete;

    // `nameKey` the name's folded search text; `facts` empty for none. Returns the entry's
    // number. Throws LibraryError.
    std::int64_t insert(std::int64_t volumeId, std::int64_t folderId, const PlainFileLine& file, const std::string& nameKey,
                std::string_view facts);

private:
    [[noreturn]] void fail() const;

    sqlite3* connection_;
    std::string shown_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace lw
