#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <string>

#include "library/library_location.h"

namespace lw {

// An open library: one connection, its schema checked and brought up to date. Every
// statement goes through prepare() and bound values; the only difference between SQLite and
// PostgreSQL is in the few places that ask postgres().
class LibraryDatabase {
public:
    // Says on stderr-like `notice` when it has to wait for another writer.
    using Notice = std::function<void(const std::string&)>;

    // Opens the library, making it (and an SQLite file's folder, private) on first use.
    // Throws LibraryError when it is unreachable, damaged, no library, or of a newer schema;
    // nothing of what it holds is changed then.
    LibraryDatabase(const LibraryLocation& location, Notice notice);
    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase&) = delete;
    LibraryDatabase& operator=(const LibraryDatabase&) = delete;

    bool postgres() const { return location_.postgres; }
    const std::string& shown() const { return location_.shown; }

    // A statement ready for its values; throws LibraryError when it does not prepare.
    QSqlQuery prepare(const QString& sql);
    // Runs a prepared statement; throws LibraryError when it fails.
    void run(QSqlQuery& query);
    void execute(const QString& sql);
    // After the last row: throws LibraryError when the rows ended on an error, not at their end.
    void checkRowsEnded(const QSqlQuery& query) const;

    // A write transaction that other writers wait for (one waits with a notice, and throws
    // ImportCancelled when `stopRequested` says so meanwhile); what it does is seen by others,
    // and kept, only once commit() has returned.
    void beginWriting();
    void setStopRequest(std::function<bool()> stopRequested) { stopRequested_ = std::move(stopRequested); }
    void commit();
    void rollback() noexcept;

    // The SQLite connection itself (sqlite3*) for the import's bulk inserts, which Qt's
    // binding would slow several times over; null for PostgreSQL.
    void* sqliteHandle() const;

    // The newest schema this program knows.
    static int newestSchema();

private:
    void openSqlite();
    void openPostgres();
    void bringSchemaUpToDate();
    void useWriteAheadLog();
    [[noreturn]] void fail(const std::string& what, const QString& detail) const;

    LibraryLocation location_;
    Notice notice_;
    std::function<bool()> stopRequested_;
    QString connectionName_;
    QSqlDatabase db_;
    bool inTransaction_ = false;
};

} // namespace lw
