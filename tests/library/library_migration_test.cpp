#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <regex>

#include "library/library_browse.h"
#include "library/library_database.h"
#include "library/library_support.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

using lw::test::CatalogueFile;
using lw::test::hitRows;
using lw::test::ProgramRun;
using lw::test::quoted;
using lw::test::runListwright;
using lw::test::TempTree;
using lw::test::writeCatalogue;

namespace {

// Runs statements on an SQLite file directly, as an older listwright would have left it.
void onTheFile(const std::string& file, const std::vector<QString>& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by hand"));
        db.setDatabaseName(QString::fromStdString(file));
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements)
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("by hand"));
}

// The first value of a query on the file.
std::string answerOf(const std::string& file, const QString& sql)
{
    std::string answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ask"));
        db.setDatabaseName(QString::fromStdString(file));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        if (query.next())
            answer = query.value(0).toString().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ask"));
    return answer;
}

std::string schemaOf(const std::string& file)
{
    std::string answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(QString::fromStdString(file));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT (SELECT MAX(version) FROM schema_version) || ' ' ||"
                                              " (SELECT sql FROM sqlite_schema WHERE name = 'entries_names')")));
        if (query.next())
            answer = query.value(0).toString().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return answer;
}

// Every folder of every volume with the names it holds, as "volume path: name name", read
// through the library's own browsing.
std::vector<std::string> browsed(const std::string& file)
{
    std::string problem;
    lw::LibraryDatabase db(*lw::libraryLocationFrom(file, problem), [](const std::string&) {});
    std::vector<std::string> lines;
    for (const std::int64_t volume : {1, 2}) {
        for (const lw::LibraryFolder& folder : lw::volumeFolders(db, volume)) {
            std::string line = std::to_string(volume) + " " + folder.path + ":";
            for (const lw::LibraryHit& entry : lw::folderEntries(db, folder, volume))
                line += " " + entry.name;
            lines.push_back(line);
        }
    }
    return lines;
}

// The indexes of the entries besides their names, by name.
std::string entryIndexesOf(const std::string& file)
{
    return answerOf(file, QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema"
                                         " WHERE type = 'index' AND tbl_name = 'entries' AND sql IS NOT NULL ORDER BY name)"));
}

// A library with two volumes whose folders share their paths, so that a folder's entries
// read from the wrong volume would show.
std::string twoVolumeLibrary(TempTree& scratch)
{
    writeCatalogue(scratch.path("first.json"), "/media/first/", {{"", "top.txt", 1}, {"docs/", "b.txt", 2}, {"docs/", "a.txt", 3}});
    writeCatalogue(scratch.path("second.json"), "/media/second/", {{"docs/", "c.txt", 4}, {"docs/deep/", "d.txt", 5}});
    const std::string library = scratch.path("library.sqlite");
    for (const char* catalogue : {"first.json", "second.json"})
        EXPECT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path(catalogue))).exitCode, 0);
    return library;
}

// What takes a library of the newest schema back to the third, as a listwright of then left
// it: the whole hash in one indexed column, the entries indexed by volume and folder, no span
// of entry numbers in the folders, and the name index's own settings.
const std::vector<QString> kBackToTheThirdSchema = {
    QStringLiteral("ALTER TABLE entries ADD COLUMN sha256 BLOB"),
    QStringLiteral("UPDATE entries SET sha256 = CAST(sha256_head || sha256_tail AS BLOB)"),
    QStringLiteral("DROP INDEX entries_sha256_head"),
    QStringLiteral("ALTER TABLE entries DROP COLUMN sha256_head"),
    QStringLiteral("ALTER TABLE entries DROP COLUMN sha256_tail"),
    QStringLiteral("CREATE INDEX entries_sha256 ON entries (sha256) WHERE sha256 IS NOT NULL"),
    QStringLiteral("ALTER TABLE folders DROP COLUMN first_entry"),
    QStringLiteral("ALTER TABLE folders DROP COLUMN last_entry"),
    QStringLiteral("CREATE INDEX entries_volume_folder ON entries (volume_id, folder_id)"),
    QStringLiteral("DELETE FROM entries_names_config WHERE k = 'hashsize'"),
    QStringLiteral("DELETE FROM schema_version WHERE version > 3"),
};

std::vector<QString> thenAlso(std::vector<QString> statements, const std::vector<QString>& more)
{
    statements.insert(statements.end(), more.begin(), more.end());
    return statements;
}

const std::vector<std::string> kTwoVolumesBrowsed = {"1 : top.txt", "1 docs/: a.txt b.txt", "2 docs/: c.txt", "2 docs/deep/: d.txt"};

} // namespace

// A library of the second schema, whose entries were indexed by volume alone, gets the index
// by volume and folder on opening, and browses and finds what it did before.
TEST(LibraryMigration, ASecondSchemaLibraryIsMigratedAndStillBrowsesAndFinds)
{
    TempTree scratch;
    const std::string library = twoVolumeLibrary(scratch);
    onTheFile(library, thenAlso(kBackToTheThirdSchema, {QStringLiteral("DROP INDEX entries_volume_folder"),
                                                        QStringLiteral("CREATE INDEX entries_volume ON entries (volume_id)"),
                                                        QStringLiteral("DELETE FROM schema_version WHERE version > 2")}));
    ASSERT_EQ(schemaOf(library).substr(0, 2), "2 ");

    EXPECT_EQ(browsed(library), kTwoVolumesBrowsed);
    EXPECT_EQ(schemaOf(library).substr(0, 2), "4 ");
    EXPECT_EQ(entryIndexesOf(library), "entries_sha256_head");
    const ProgramRun found = runListwright(scratch.root(), "--library " + quoted(library) + " --find '*.txt' --format csv -o -");
    EXPECT_EQ(found.exitCode, 0) << found.errors;
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[first] /media/first|top.txt|1", "[first] /media/first/docs|a.txt|3",
                                                              "[first] /media/first/docs|b.txt|2", "[second] /media/second/docs|c.txt|4",
                                                              "[second] /media/second/docs/deep|d.txt|5"}));
}

// Opening a folder looks its entries up by the span of entry numbers it keeps, whatever the
// library holds, also after a large import into a small library, which drops the indexes and
// makes them afresh.
TEST(LibraryMigration, AFolderIsBrowsedThroughItsSpanOfEntryNumbers)
{
    TempTree scratch;
    const std::string library = scratch.path("library.sqlite");
    lw::test::writeLargeCatalogue(scratch.path("large.json"), "/media/large/", 3000);
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("large.json"))).exitCode, 0);
    EXPECT_EQ(entryIndexesOf(library), "entries_sha256_head");

    std::string plan;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
        db.setDatabaseName(QString::fromStdString(library));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(lw::kFolderEntriesSql)));
        query.addBindValue(2);
        query.addBindValue(2);
        query.addBindValue(1);
        query.addBindValue(2);
        ASSERT_TRUE(query.exec());
        while (query.next())
            plan += query.value(3).toString().toStdString() + "\n";
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plan"));
    EXPECT_NE(plan.find("SEARCH entries USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN entries"), std::string::npos) << plan;
}
// A library of the first schema, whose name index kept where each trigram stands, is brought
// up to date on opening and finds what it found before; and a name holding a literal's
// trigrams only apart is no hit.
TEST(LibraryMigration, AFirstSchemaLibraryIsMigratedAndStillFindsByName)
{
    TempTree scratch;
    writeCatalogue(scratch.path("volume.json"), "/media/old/",
                   {{"", "holiday 4242.jpg", 10}, {"trip/", "Holiday.txt", 20}, {"trip/", "holid iday.txt", 30}, {"", "notes.txt", 40}});
    const std::string library = scratch.path("old.sqlite");
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("volume.json"))).exitCode, 0);
    // The first schema's name index, with positions, filled as its imports filled it; every
    // folded text kept, as then; and its index of the entries by volume alone.
    onTheFile(library, thenAlso(kBackToTheThirdSchema, {QStringLiteral("UPDATE entries SET name_key = CAST(name AS TEXT) WHERE name_key = ''"),
                        QStringLiteral("DROP TABLE entries_names"),
                        QStringLiteral("CREATE VIRTUAL TABLE entries_names USING fts5 (name_key, content='entries', content_rowid='id',"
                                       " columnsize=0, tokenize='trigram case_sensitive 1')"),
                        QStringLiteral("INSERT INTO entries_names (rowid, name_key) SELECT id, name_key FROM entries"),
                        QStringLiteral("DROP INDEX entries_volume_folder"), QStringLiteral("CREATE INDEX entries_volume ON entries (volume_id)"),
                        QStringLiteral("DELETE FROM schema_version WHERE version > 1")}));
    ASSERT_EQ(schemaOf(library).substr(0, 2), "1 ");

    const ProgramRun found = runListwright(scratch.root(), "--library " + quoted(library) + " --find '*holiday*' --format csv -o -");
    EXPECT_EQ(found.exitCode, 0) << found.errors;
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[old] /media/old|holiday 4242.jpg|10", "[old] /media/old/trip|Holiday.txt|20"}));
    const std::string migrated = schemaOf(library);
    EXPECT_EQ(migrated.substr(0, 2), "4 ") << migrated;
    EXPECT_NE(migrated.find("detail=none"), std::string::npos) << migrated;

    // The migrated index keeps track of what later imports add and take out.
    writeCatalogue(scratch.path("volume.json"), "/media/old/", {{"", "holidays.txt", 50}});
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("volume.json"))).exitCode, 0);
    const ProgramRun again = runListwright(scratch.root(), "--library " + quoted(library) + " --find '*holiday*' --format csv -o -");
    EXPECT_EQ(hitRows(again.out), (std::vector<std::string> {"[old] /media/old|holidays.txt|50"}));
    // The names taken out left the index too, whichever way their folded text was kept.
    ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("volume.json"))).exitCode, 0);
    EXPECT_EQ(answerOf(library, QStringLiteral("SELECT COUNT(*) FROM entries_names WHERE entries_names MATCH '\"hol\"'")), "1");
}

// A library of the third schema, which kept a hash whole in one indexed column and found a
// folder's entries through an index by volume and folder, is migrated on opening and answers
// as it did: hostile and invalid UTF-8 names, hashes found and grouped, two hashes that share
// the indexed first bytes told apart.
TEST(LibraryMigration, AThirdSchemaLibraryIsMigratedAndAnswersAsItDid)
{
    TempTree scratch;
    constexpr std::int64_t kMade = CatalogueFile::kDefaultModifiedNs;
    const std::string song(64, '5');
    const std::string likeSong = std::string(16, '5') + std::string(48, '6');
    writeCatalogue(scratch.path("first.json"), "/media/first/",
                   {{"", "song.mp3", 40, kMade, song}, {"docs/", "it's'); DROP TABLE entries; --.txt", 2}, {"docs/", "bad\xff\xfe.txt", 3}});
    writeCatalogue(scratch.path("second.json"), "/media/second/",
                   {{"", "song copy.mp3", 40, kMade, song}, {"", "remix.mp3", 40, kMade, likeSong}, {"deep/", "a.txt", 5}});
    const std::string library = scratch.path("library.sqlite");
    for (const char* catalogue : {"first.json", "second.json"})
        ASSERT_EQ(runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path(catalogue))).exitCode, 0);
    const auto answers = [&] {
        std::vector<std::string> said;
        for (const std::string& question : {std::string("--find '*' --format csv -o -"), std::string("--duplicates"),
                                            "--find '*' --sha256 " + song + " --format csv -o -", std::string("--find '*.txt' --format csv -o -")}) {
            const ProgramRun run = runListwright(scratch.root(), "--library " + quoted(library) + " " + question);
            // The heading carries the minute of the run, which may turn between the two rounds.
            static const std::regex runTime(R"(\d\d/\d\d/\d{4}  \d\d:\d\d)");
            said.push_back(question + " exit " + std::to_string(run.exitCode) + "\n" + std::regex_replace(run.out, runTime, "(run time)"));
        }
        for (const std::string& line : browsed(library))
            said.push_back(line);
        return said;
    };
    const std::vector<std::string> before = answers();

    onTheFile(library, kBackToTheThirdSchema);
    ASSERT_EQ(schemaOf(library).substr(0, 2), "3 ");
    ASSERT_EQ(entryIndexesOf(library), "entries_sha256 entries_volume_folder");

    const std::vector<std::string> after = answers();
    EXPECT_EQ(schemaOf(library).substr(0, 2), "4 ");
    EXPECT_EQ(entryIndexesOf(library), "entries_sha256_head");
    EXPECT_EQ(after, before);
    // And what they say, worked out by hand.
    const ProgramRun byHash = runListwright(scratch.root(), "--library " + quoted(library) + " --find '*' --sha256 " + song + " --format csv -o -");
    EXPECT_EQ(hitRows(byHash.out), (std::vector<std::string> {"[first] /media/first|song.mp3|40", "[second] /media/second|song copy.mp3|40"}));
    const ProgramRun duplicates = runListwright(scratch.root(), "--library " + quoted(library) + " --duplicates");
    EXPECT_NE(duplicates.out.find("Same content (SHA-256 5555555555555555...): 2 copies of 40 bytes, 40 bytes beyond one\n"
                                  "  [first] /media/first/song.mp3\n  [second] /media/second/song copy.mp3\n"),
              std::string::npos)
        << duplicates.out;
    EXPECT_EQ(duplicates.out.find("remix"), std::string::npos) << duplicates.out;
    EXPECT_EQ(browsed(library), (std::vector<std::string> {"1 : song.mp3", "1 docs/: bad\xff\xfe.txt it's'); DROP TABLE entries; --.txt",
                                                           "2 : remix.mp3 song copy.mp3", "2 deep/: a.txt"}));
}
