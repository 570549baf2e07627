/*
 * Runs the listwright program against SQLite and PostgreSQL libraries while things go wrong:
 * imports killed or interrupted, two writers at once, damaged or foreign files, a server that
 * stops. The usual course is to fill a library, record what it answers with contentsOf, cause the
 * fault, and require the same answer afterwards. Commands that run to their end go through
 * runListwright as one shell string, so paths in it are quoted; those that must be signalled or
 * overlap go through startListwright as separate, unquoted arguments. The LibraryFaultsOn tests
 * run once for each backend, the LibraryFaults tests only once.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "library/library_backends.h"
#include "library/library_support.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"

namespace lw::test {
namespace {

using lw::test::quoted;
using namespace std::chrono_literals;

// Two files in two folders, with blanks in their names, so that the names must survive quoting,
// import and search unbroken.
std::vector<CatalogueFile> smallVolume()
{
    return {{"", "keep me.txt", 10}, {"sub/", "and me.txt", 20}};
}

// What the library answers about itself: its volumes and every entry.
std::string contentsOf(const std::string& scratch, const std::string& library)
{
    const ProgramRun volumes = runListwright(scratch, "--library " + library + " --volumes");
    const ProgramRun entries = runListwright(scratch, "--library " + library + " --find '*' --format csv -o -");
    // The exit codes are part of the answer, so a library that can no longer be read differs from
    // its earlier state even if nothing is printed.
    std::string contents = volumes.out + "exit " + std::to_string(volumes.exitCode) + "\n";
    for (const std::string& row : hitRows(entries.out))
        contents += row + "\n";
    return contents + "exit " + std::to_string(entries.exitCode) + "\n";
}

// A library of the backend, unquoted; empty (and the test skipped or failed) when there is none.
std::string libraryOn(Backend backend, const TempTree& scratch)
{
    if (backend == Backend::Sqlite)
        return scratch.path("library.sqlite");
    std::string skip;
    // This call only finds out whether a server can be had. Its result is quoted for the shell,
    // while callers here also need the bare form for startListwright and for opening the database
    // themselves, so a new database is asked for below.
    if (newLibrary(backend, scratch.root(), skip).empty()) {
        // An empty reason means the server is installed but did not work. The failure recorded
        // here stands even though the caller then skips the rest of the test.
        if (skip.empty())
            ADD_FAILURE() << sharedPostgresServer().problem();
        return {};
    }
    return sharedPostgresServer().newDatabase();
}

// The parameter is the backend; libraryOn turns it into a library for the test.
class LibraryFaultsOn : public ::testing::TestWithParam<Backend> {};

TEST_P(LibraryFaultsOn, AnImportStoppedHalfWayLeavesTheLibraryAsItWas)
{
    TempTree scratch;
    const std::string library = libraryOn(GetParam(), scratch);
    if (library.empty())
        GTEST_SKIP() << "no PostgreSQL server here";
    writeCatalogue(scratch.path("small.json"), "/media/small/", smallVolume());
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("small.json"))).exitCode, 0);
    // Taken with one small volume already filed, so the test can tell an untouched library from
    // one that was merely emptied.
    const std::string before = contentsOf(scratch.root(), quoted(library));
    const std::string large = scratch.path("large.json");
    // Large enough for the import to be still running when a third of the file has been read,
    // which is when the signal is sent.
    writeLargeCatalogue(large, "/media/large/", 150000);
    struct stat info {};
    ASSERT_EQ(::stat(large.c_str(), &info), 0);

    // SIGKILL cannot be caught, so the program has no chance to roll back and the database itself
    // must drop the open transaction. SIGINT lets the program end in its own way, with 130, which
    // is 128 plus signal number 2.
    struct Case {
        int signal;
        int exitCode; // -1: killed
    };
    for (const Case c : {Case {SIGKILL, -1}, Case {SIGINT, 130}}) {
        SCOPED_TRACE(c.signal);
        const pid_t child = startListwright({"--library", library, "--add-to-library", large}, scratch.path("import.err"));
        // Stopped once a third of the catalogue is read: the volume and many entries are in
        // the transaction by then.
        ASSERT_TRUE(waitUntil(60s, [&] { return readPosition(child, large) > info.st_size / 3; }));
        ::kill(child, c.signal);
        const int status = waitForExit(child);
        if (c.exitCode < 0)
            EXPECT_TRUE(WIFSIGNALED(status));
        else
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << readWholeFile(scratch.path("import.err"));
        // Checked after each signal, so the second import also starts from the library as it was.
        EXPECT_EQ(contentsOf(scratch.root(), quoted(library)), before);
    }
    // And it takes the next import whole.
    const ProgramRun again = runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(large));
    // Nothing left by the stopped imports, neither a lock nor half a volume, may stand in the way
    // of the same catalogue.
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(runListwright(scratch.root(), "--library " + quoted(library) + " --volumes").out.find("150,000 files"), std::string::npos);
}

TEST_P(LibraryFaultsOn, TwoImportsAtOnceBothArriveWhole)
{
    TempTree scratch;
    const std::string library = libraryOn(GetParam(), scratch);
    if (library.empty())
        GTEST_SKIP() << "no PostgreSQL server here";
    writeLargeCatalogue(scratch.path("a.json"), "/media/a/", 30000);
    writeLargeCatalogue(scratch.path("b.json"), "/media/b/", 30000);
    const pid_t first = startListwright({"--library", library, "--add-to-library", scratch.path("a.json")}, scratch.path("a.err"));
    // Started before the first is waited for, so that both can be writing at the same time.
    const pid_t second = startListwright({"--library", library, "--add-to-library", scratch.path("b.json")}, scratch.path("b.err"));
    const int firstStatus = waitForExit(first);
    const int secondStatus = waitForExit(second);
    // Finding the library busy is no reason to fail: the import that comes second has to wait its
    // turn, so both must end with 0.
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << readWholeFile(scratch.path("a.err"));
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << readWholeFile(scratch.path("b.err"));
    const std::string volumes = runListwright(scratch.root(), "--library " + quoted(library) + " --volumes").out;
    // The full count for each volume shows that no entries were lost or filed under the other one.
    EXPECT_NE(volumes.find("testhost:/media/a/  made 2024-03-14T14:05:00Z  30,000 files"), std::string::npos) << volumes;
    EXPECT_NE(volumes.find("testhost:/media/b/  made 2024-03-14T14:05:00Z  30,000 files"), std::string::npos) << volumes;
}

// Holds the library's write lock as another writer would, until it is destroyed.
class WriterHoldingTheLibrary {
public:
    // Opens a connection of its own and leaves a transaction open on it. BEGIN IMMEDIATE takes
    // SQLite's write lock at once, where a plain BEGIN would wait for the first write.
    // PostgreSQL's BEGIN locks no table, so the volumes table is locked separately, in a mode that
    // shuts out other writers but still allows plain reads.
    WriterHoldingTheLibrary(Backend backend, const std::string& library)
    {
        if (backend == Backend::Sqlite) {
            db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
            db_.setDatabaseName(QString::fromStdString(library));
        } else {
            const QUrl url(QString::fromStdString(library));
            const QUrlQuery query(url);
            db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kName);
            // The path of the URL starts with a slash that is not part of the database name:
            // "/abc" gives "abc".
            db_.setDatabaseName(url.path().mid(1));
            db_.setUserName(url.userName());
            // Host and port are read from the query part of the URL, not from its usual place for
            // them.
            db_.setHostName(query.queryItemValue(QStringLiteral("host")));
            db_.setPort(query.queryItemValue(QStringLiteral("port")).toInt());
        }
        // Stops at the first step that fails, so held_ is true only when the connection is open
        // and the lock is really taken. Tests must check held() before they rely on it.
        held_ = db_.open() && QSqlQuery(db_).exec(QString::fromLatin1(backend == Backend::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN")) &&
                (backend == Backend::Sqlite || QSqlQuery(db_).exec(QStringLiteral("LOCK TABLE volumes IN SHARE ROW EXCLUSIVE MODE")));
    }
    ~WriterHoldingTheLibrary()
    {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        db_.close();
        // Lets go of the last handle to the connection. Qt warns when removeDatabase is called
        // while a handle still uses the connection.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kName);
    }
    bool held() const { return held_; }

private:
    // Qt keeps connections by name, so only one of these objects may exist at a time.
    static constexpr const char* kName = "holder";
    QSqlDatabase db_;
    bool held_ = false;
};

TEST_P(LibraryFaultsOn, AnImportWaitingForAnotherWriterSaysSoAndCanBeCancelled)
{
    TempTree scratch;
    const std::string library = libraryOn(GetParam(), scratch);
    if (library.empty())
        GTEST_SKIP() << "no PostgreSQL server here";
    writeCatalogue(scratch.path("small.json"), "/media/small/", smallVolume());
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("small.json"))).exitCode, 0);
    const std::string before = contentsOf(scratch.root(), quoted(library));
    scratch.file("tree/a.txt", "a");
    // A catalogue filed, and a folder listed into the library: both wait, and stop when asked.
    for (const std::string& source : {scratch.path("small.json"), scratch.path("tree")}) {
        SCOPED_TRACE(source);
        {
            // Lives only in this block, so the lock is gone before the contents are compared.
            WriterHoldingTheLibrary writer(GetParam(), library);
            ASSERT_TRUE(writer.held());
            // A file of its own each time: the last one's notice must not be taken for this one's.
            const std::string errors = source + ".err";
            const pid_t child = startListwright({"--library", library, "--label", "other", "--add-to-library", source}, errors);
            // The notice shows that the import has reached the lock. A signal sent earlier might
            // only test how the program stops while starting up.
            ASSERT_TRUE(waitUntil(60s, [&] { return readWholeFile(errors).find("waiting for it to finish") != std::string::npos; }));
            ::kill(child, SIGINT);
            // The lock is still held here, so the import cannot end by finishing its work; it has
            // to leave the wait because of the signal, and within 30 seconds.
            const int status = waitForExit(child, 30s);
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 130) << "status " << status << ": " << readWholeFile(errors);
        }
        EXPECT_EQ(contentsOf(scratch.root(), quoted(library)), before);
    }
}

// The second argument names the runs, so a failure ends in /Sqlite or /Postgres instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Backends, LibraryFaultsOn, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

TEST(LibraryFaults, ADamagedForeignOrNewerLibraryIsRefusedAndLeftAsItIs)
{
    TempTree scratch;
    writeCatalogue(scratch.path("small.json"), "/media/small/", smallVolume());
    writeLargeCatalogue(scratch.path("large.json"), "/media/large/", 5000);
    // Makes a sound library under the given name. 5000 entries fill enough of the file for cutting
    // it in half to take away real data.
    const auto filled = [&](const std::string& name) {
        const std::string library = scratch.path(name);
        EXPECT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("large.json"))).exitCode, 0);
        return library;
    };
    const std::string cut = filled("cut.sqlite");
    // The start of the file stays, so it still looks like an SQLite database, but its second half
    // is missing.
    ASSERT_EQ(::truncate(cut.c_str(), static_cast<off_t>(readWholeFile(cut).size() / 2)), 0);
    const std::string newer = filled("newer.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(QString::fromStdString(newer));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = 99")));
        db.close();
    }
    // Comes after the block so that `db` is already gone, as Qt wants no handle left on a
    // connection that is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const std::string foreign = scratch.path("notes.txt");
    scratch.file("notes.txt", "not a database at all, but a note that must survive\n");
    const std::string otherTables = scratch.path("other.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(QString::fromStdString(otherTables));
        ASSERT_TRUE(db.open());
        // A sound SQLite database with someone else's table: it opens without error, so only its
        // contents can show that it is no library.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE accounts (name TEXT)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    struct Case {
        std::string library;
        std::string message;
    };
    const Case cases[] = {
        {cut, "is damaged: it is cut short"},
        {newer, "was made by a newer listwright (schema 99"},
        {foreign, "is no library (not an SQLite database, or damaged)"},
        {otherTables, "it is no listwright library"},
    };
    for (const Case& c : cases) {
        // Read once before the three commands, so that a change made by one of them is noticed,
        // whichever it is.
        const std::string bytes = readWholeFile(c.library);
        // Two questions and one import. The questions must not repair or create anything, and the
        // import must be refused before it writes.
        for (const std::string& question : {std::string("--find '*'"), std::string("--volumes"),
                                            "--add-to-library " + quoted(scratch.path("small.json"))}) {
            SCOPED_TRACE(c.library + " " + question);
            const ProgramRun run = runListwright(scratch.root(), "--library " + quoted(c.library) + " " + question);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
            // Compared inside EXPECT_TRUE, so a failure prints the short message and not two whole
            // database files.
            EXPECT_TRUE(readWholeFile(c.library) == bytes) << "the library was changed";
        }
    }
}

TEST(LibraryFaults, ACatalogueCutShortIsNotFiledAndTheOthersAre)
{
    TempTree scratch;
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    writeCatalogue(scratch.path("whole.json"), "/media/whole/", smallVolume());
    // The last argument leaves the catalogue without its totals, which is how the program can tell
    // that it was cut short.
    writeCatalogue(scratch.path("cut.json"), "/media/cut/", smallVolume(), false);
    // The bad catalogue is named first, so the test shows that the run goes on to the good one
    // after refusing it. The exit code is still 2, although one volume was filed.
    const ProgramRun run = runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("cut.json")) + " " +
                                                             quoted(scratch.path("whole.json")));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("cut.json: the catalogue has no totals"), std::string::npos) << run.errors;
    const std::string volumes = runListwright(scratch.root(), library + " --volumes").out;
    EXPECT_EQ(volumes.find("/media/cut/"), std::string::npos) << volumes;
    EXPECT_NE(volumes.find("/media/whole/"), std::string::npos) << volumes;
    const ProgramRun found = runListwright(scratch.root(), library + " --find '*' --format csv -o -");
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[whole] /media/whole|keep me.txt|10", "[whole] /media/whole/sub|and me.txt|20"}));
}

TEST(LibraryFaults, AStoppedServerIsReportedAndItsLibraryKept)
{
    if (!PostgresServer::installed())
        GTEST_SKIP() << "the PostgreSQL server binaries (Debian package postgresql) are not installed";
    TempTree scratch;
    // A server of its own: stopping the shared one would take the library away from the other
    // tests.
    PostgresServer server;
    ASSERT_EQ(server.problem(), "");
    const std::string library = lw::test::quoted(server.newDatabase());
    writeCatalogue(scratch.path("small.json"), "/media/small/", smallVolume());
    ASSERT_EQ(runListwright(scratch.root(), "--library " + library + " --add-to-library " + quoted(scratch.path("small.json"))).exitCode, 0);
    const std::string before = contentsOf(scratch.root(), library);
    ASSERT_TRUE(server.stop());
    for (const std::string question : {"--find '*'", "--volumes", "--duplicates"}) {
        const ProgramRun run = runListwright(scratch.root(), "--library " + library + " " + question);
        EXPECT_EQ(run.exitCode, 2) << question;
        EXPECT_NE(run.errors.find("cannot be reached"), std::string::npos) << run.errors;
    }
    // The same library address is used again after the restart, so the server must come back where
    // it was, with its data.
    ASSERT_TRUE(server.start());
    EXPECT_EQ(contentsOf(scratch.root(), library), before);
}

} // namespace
} // namespace lw::test
