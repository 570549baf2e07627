#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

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

} // namespace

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
    // The first schema's name index, with positions, filled as its imports filled it; and
    // every folded text kept, as then.
    onTheFile(library, {QStringLiteral("UPDATE entries SET name_key = CAST(name AS TEXT) WHERE name_key = ''"),
                        QStringLiteral("DROP TABLE entries_names"),
                        QStringLiteral("CREATE VIRTUAL TABLE entries_names USING fts5 (name_key, content='entries', content_rowid='id',"
                                       " columnsize=0, tokenize='trigram case_sensitive 1')"),
                        QStringLiteral("INSERT INTO entries_names (rowid, name_key) SELECT id, name_key FROM entries"),
                        QStringLiteral("DELETE FROM schema_version WHERE version > 1")});
    ASSERT_EQ(schemaOf(library).substr(0, 2), "1 ");

    const ProgramRun found = runListwright(scratch.root(), "--library " + quoted(library) + " --find '*holiday*' --format csv -o -");
    EXPECT_EQ(found.exitCode, 0) << found.errors;
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[old] /media/old|holiday 4242.jpg|10", "[old] /media/old/trip|Holiday.txt|20"}));
    const std::string migrated = schemaOf(library);
    EXPECT_EQ(migrated.substr(0, 2), "2 ") << migrated;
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
