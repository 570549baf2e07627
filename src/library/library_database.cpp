#include "library/library_database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/library_error.h"
#include "library/library_schema.h"
#include "library/postgres_password_probe.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// How long a writer waits for another one before it gives up.
constexpr int kWriterWaitMilliseconds = 10 * 60 * 1000;
// Readers wait for a writer's commit only for the moment SQLite takes to apply it.
constexpr int kReaderWaitMilliseconds = 30 * 1000;

std::string text(const QString& value)
{
    return value.toUtf8().toStdString();
}

QString qtext(const std::string& value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The folders on the way to a new library file, made private as the data folder should be.
void makeFolders(const std::string& file)
{
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw LibraryError(withArguments(translate("lw::Library", "cannot make the library's folder %1: %2"), {folder, std::strerror(errno)}));
    }
}

unsigned bigEndian(const unsigned char* bytes, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// What an SQLite file's header says of itself, read before SQLite touches it: a file that is
// no database, or one cut shorter than the pages its header counts, is left alone.
void checkSqliteHeader(const std::string& file, off_t size)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw LibraryError(withArguments(translate("lw::Library", "cannot read the library %1: %2"), {file, std::strerror(errno)}));
    unsigned char header[100] = {};
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        throw LibraryError(
            withArguments(translate("lw::Library", "%1 is no library (not an SQLite database, or damaged); it is left as it is"), {file}));
    unsigned pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const unsigned pages = bigEndian(header + 28, 4);
    const bool pagesCounted = bigEndian(header + 24, 4) == bigEndian(header + 92, 4);
    if (pagesCounted && static_cast<off_t>(pages) * pageSize > size)
        throw LibraryFailure(withArguments(translate("lw::Library", "the library %1 is damaged: it is cut short (%2 of %3 bytes); it "
                                                                 "is left as it is"),
                                           {file, std::to_string(size), std::to_string(static_cast<off_t>(pages) * pageSize)}));
}

} // namespace

int LibraryDatabase::newestSchema()
{
    return library_schema::newestVersion();
}

LibraryDatabase::LibraryDatabase(const LibraryLocation& location, Notice notice)
    : location_(location), notice_(std::move(notice))
{
    static std::atomic<int> connections {0};
    connectionName_ = QStringLiteral("listwright-library-%1").arg(++connections);
    if (location_.postgres)
        openPostgres();
    else
        openSqlite();
    bringSchemaUpToDate();
}

LibraryDatabase::~LibraryDatabase()
{
    rollback();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void LibraryDatabase::fail(const std::string& what, const QString& detail) const
{
    const std::string failure = withArguments(translate("lw::Library", "the library %1: %2"), {location_.shown, what});
    throw LibraryFailure(detail.isEmpty() ? failure : failure + ": " + text(detail.trimmed()));
}

void LibraryDatabase::openSqlite()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw LibraryError(translate("lw::Library", "Qt's SQLite driver is not installed (the Debian package libqt6sql6-sqlite)"));
    const std::string& file = location_.file;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno != ENOENT)
            throw LibraryError(withArguments(translate("lw::Library", "cannot use the library %1: %2"), {file, std::strerror(errno)}));
        makeFolders(file);
        // Made by hand, so that it is private from the first byte; an empty file is an empty database.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            throw LibraryError(withArguments(translate("lw::Library", "cannot make the library %1: %2"), {file, std::strerror(errno)}));
        if (fd >= 0)
            ::close(fd);
    } else if (!S_ISREG(info.st_mode)) {
        throw LibraryError(withArguments(translate("lw::Library", "%1 is no library file"), {file}));
    } else if (info.st_size > 0) {
        checkSqliteHeader(file, info.st_size);
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(qtext(file));
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kReaderWaitMilliseconds));
    if (!db_.open())
        fail(translate("lw::Library", "cannot be opened"), db_.lastError().text());
    // An import touches the indexes all over: with a small cache each page would be written
    // to the log many times over.
    execute(QStringLiteral("PRAGMA cache_size = -65536"));
    // Pages read straight from the file's mapping rather than copied in one by one: finding
    // the duplicates of ten million entries reads a million of them here and there.
    execute(QStringLiteral("PRAGMA mmap_size = 2147418112"));
    // Sorting for an index made afresh after a large import, on four threads: half the time.
    execute(QStringLiteral("PRAGMA threads = 4"));
}

void LibraryDatabase::openPostgres()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw LibraryError(translate("lw::Library", "Qt's PostgreSQL driver is not installed (the Debian package libqt6sql6-psql)"));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    db_.setDatabaseName(qtext(location_.database));
    if (!location_.host.empty())
        db_.setHostName(qtext(location_.host));
    if (location_.port > 0)
        db_.setPort(location_.port);
    if (!location_.user.empty())
        db_.setUserName(qtext(location_.user));
    if (!location_.password.empty())
        db_.setPassword(qtext(location_.password));
    db_.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db_.open()) {
        // A password given and refused is told as the server tells it; one missing is asked for.
        if (location_.password.empty() && postgresAsksForPassword(location_))
            throw LibraryPasswordNeeded(withArguments(
                translate("lw::Library", "the library %1 asks for a password, and neither ~/.pgpass nor PGPASSWORD gives one"),
                {location_.shown}));
        fail(translate("lw::Library", "cannot be reached"), db_.lastError().text());
    }
    // Names in the folded search text are UTF-8 whatever the server's own setting.
    execute(QStringLiteral("SET client_encoding = 'UTF8'"));
}

void LibraryDatabase::bringSchemaUpToDate()
{
    const QStringList tables = db_.tables();
    int version = 0;
    if (tables.contains(QStringLiteral("schema_version"))) {
        QSqlQuery query = prepare(QStringLiteral("SELECT MAX(version) FROM schema_version"));
        run(query);
        if (!query.next() || query.value(0).isNull())
            fail(translate("lw::Library", "has no schema version"), {});
        version = query.value(0).toInt();
    } else if (!tables.isEmpty()) {
        fail(translate("lw::Library", "holds tables of something else: it is no listwright library, and is left as it is"), {});
    }
    if (version > newestSchema())
        fail(withArguments(translate("lw::Library", "was made by a newer listwright (schema %1; this listwright %2 knows up "
                                                    "to %3); it is left as it is"),
                           {std::to_string(version), LISTWRIGHT_VERSION, std::to_string(newestSchema())}),
             {});
    // Readers go on while one writer writes; a writer killed half-way leaves its pages unused.
    // Set only on a library: it changes the file's header.
    if (!postgres())
        useWriteAheadLog();
    if (version == newestSchema())
        return;
    beginWriting();
    try {
        // Another process may have made the schema while this one waited to write.
        QSqlQuery again(db_);
        if (db_.tables().contains(QStringLiteral("schema_version")) && again.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) &&
            again.next())
            version = again.value(0).toInt();
        again = QSqlQuery();
        for (int next = version + 1; next <= newestSchema(); ++next) {
            for (const QString& statement : library_schema::migrationTo(next, postgres()))
                execute(statement);
            QSqlQuery mark = prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
            mark.addBindValue(next);
            run(mark);
        }
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

void LibraryDatabase::useWriteAheadLog()
{
    QSqlQuery query(db_);
    if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next() && query.value(0).toString() == QLatin1String("wal"))
        return;
    // The change needs the file to itself, and SQLite does not wait for it: another listwright
    // making the same new library holds it for a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriterWaitMilliseconds);
    while (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        if (query.lastError().nativeErrorCode() != QLatin1String("5") || std::chrono::steady_clock::now() > deadline)
            fail(translate("lw::Library", "cannot be opened for writing"), query.lastError().text());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void* LibraryDatabase::sqliteHandle() const
{
    if (postgres())
        return nullptr;
    const QVariant handle = db_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

QSqlQuery LibraryDatabase::prepare(const QString& sql)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(translate("lw::Library", "a statement failed"), query.lastError().text());
    return query;
}

void LibraryDatabase::run(QSqlQuery& query)
{
    if (!query.exec())
        fail(translate("lw::Library", "a statement failed"), query.lastError().text());
}

void LibraryDatabase::checkRowsEnded(const QSqlQuery& query) const
{
    if (query.lastError().isValid())
        fail(translate("lw::Library", "reading it failed"), query.lastError().text());
}

void LibraryDatabase::execute(const QString& sql)
{
    QSqlQuery query(db_);
    if (!query.exec(sql))
        fail(translate("lw::Library", "a statement failed"), query.lastError().text());
}

void LibraryDatabase::beginWriting()
{
    // One writer at a time: the second is told why it waits, and waits in short turns, so
    // that a request to stop is heard while it waits.
    // Shorter than the grace a cancelled run has to end by itself.
    constexpr int kTurnMilliseconds = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriterWaitMilliseconds);
    bool told = false;
    const auto waitAnotherTurn = [&](const QSqlError& error) {
        if (stopRequested_ && stopRequested_())
            throw ImportCancelled {};
        if (std::chrono::steady_clock::now() > deadline)
            fail(translate("lw::Library", "cannot be written: another listwright kept writing it"), error.text());
        if (!told && notice_)
            notice_(translate("lw::Library", "the library is being written by another listwright; waiting for it to finish"));
        told = true;
    };
    QSqlQuery query(db_);
    if (!postgres()) {
        execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        while (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            const QSqlError error = query.lastError();
            if (error.nativeErrorCode() != QLatin1String("5")) {
                execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kReaderWaitMilliseconds));
                fail(translate("lw::Library", "cannot be written"), error.text());
            }
            try {
                waitAnotherTurn(error);
            } catch (...) {
                execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kReaderWaitMilliseconds));
                throw;
            }
            execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kTurnMilliseconds));
        }
        execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kReaderWaitMilliseconds));
        inTransaction_ = true;
        return;
    }
    // Writers take their turns on the volumes, so that two imports of one volume cannot both
    // see it missing; readers are not held up. A new library is made under a lock of its own.
    const bool made = db_.tables().contains(QStringLiteral("volumes"));
    for (;;) {
        if (!query.exec(QStringLiteral("BEGIN")))
            fail(translate("lw::Library", "cannot be written"), query.lastError().text());
        inTransaction_ = true;
        if (!made) {
            execute(QStringLiteral("SELECT pg_advisory_xact_lock(7412)"));
            return;
        }
        execute(QStringLiteral("SET LOCAL lock_timeout = %1").arg(kTurnMilliseconds));
        if (query.exec(QStringLiteral("LOCK TABLE volumes IN SHARE ROW EXCLUSIVE MODE")))
            return;
        const QSqlError error = query.lastError();
        rollback();
        // 55P03: the lock was not had in time.
        if (error.nativeErrorCode() != QLatin1String("55P03"))
            fail(translate("lw::Library", "cannot be written"), error.text());
        waitAnotherTurn(error);
    }
}

void LibraryDatabase::commit()
{
    QSqlQuery query(db_);
    const bool committed = query.exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
    if (!committed)
        fail(translate("lw::Library", "the changes could not be kept"), query.lastError().text());
}

void LibraryDatabase::rollback() noexcept
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));
}

} // namespace lw
