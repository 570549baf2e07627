#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <fstream>

#include "library/library_support.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

using lw::test::quoted;
using lw::test::runListwright;
using lw::test::TempTree;

namespace {

std::vector<std::string> entryRows(const std::string& file)
{
    std::vector<std::string> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(QString::fromStdString(file));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral(
            "SELECT CAST(name AS TEXT) || '|' || name_key || '|' || type || '|' || size || '|' || modified_ns || '|' ||"
            " IFNULL(accessed_ns, '-') || '|' || IFNULL(mode, '-') || '|' || IFNULL(attributes, '-') || '|' ||"
            " CASE WHEN sha256_head IS NULL THEN '-' ELSE lower(hex(sha256_head) || hex(sha256_tail)) END || '|' || IFNULL(facts, '-') FROM entries ORDER BY id")));
        while (query.next())
            rows.push_back(query.value(0).toString().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    return rows;
}

} // namespace

// Lines that hold only what has columns are read by a fast path, any other line field by
// field: both must file the same columns, and whatever has no column of its own is kept.
TEST(LibraryImport, PlainAndUnusualFileLinesFileTheSameColumns)
{
    TempTree scratch;
    const std::string hash = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    const std::string common = "\"type\":\"file\",\"size\":1234,\"mode\":33188,\"modified\":\"2024-03-14T14:05:00Z\","
                               "\"modifiedNs\":1710425100000000001,\"accessedNs\":1710425100000000002,\"sha256\":\"" + hash + "\"";
    const std::string flags = "\"attributes\":{\"readOnly\":true,\"hidden\":false,\"system\":false,\"archive\":true}";
    std::ofstream(scratch.path("mixed.json"))
        << "{\"kind\":\"run\",\"format\":1,\"program\":\"listwright\",\"version\":\"4.1\",\"startFolder\":\"/media/m/\","
           "\"host\":\"h\",\"started\":\"2024-03-14T14:05:00Z\",\"startedNs\":0,\"options\":{}}\n"
        << "{\"kind\":\"folder\",\"path\":\"\"}\n"
        << "{\"kind\":\"file\",\"path\":\"Plain.txt\",\"name\":\"Plain.txt\"," << common << "," << flags << "}\n"
        << "{\"kind\":\"file\",\"path\":\"Linked.txt\",\"name\":\"Linked.txt\"," << common << "," << flags << ",\"linkTarget\":\"x\"}\n"
        << "{\"kind\":\"file\",\"path\":\"Odd.txt\",\"name\":\"Odd.txt\"," << common << ",\"attributes\":{\"hidden\":true}}\n"
        << "{\"kind\":\"file\",\"path\":\"Bare\",\"name\":\"Bare\",\"type\":\"file\",\"size\":0,\"modifiedNs\":-5}\n"
        << "{\"kind\":\"folderEnd\",\"path\":\"\",\"files\":4,\"bytes\":3702}\n"
        << "{\"kind\":\"totals\",\"folders\":1,\"files\":4,\"bytes\":3702,\"readErrors\":0,\"unreadFolders\":0}\n";
    const std::string library = scratch.path("library.sqlite");
    const auto run = runListwright(scratch.root(), "--library " + quoted(library) + " --add-to-library " + quoted(scratch.path("mixed.json")));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string columns = "file|1234|1710425100000000001|1710425100000000002|33188|";
    EXPECT_EQ(entryRows(library), (std::vector<std::string> {
                                      "Plain.txt|plain.txt|" + columns + "9|" + hash + "|-",
                                      "Linked.txt|linked.txt|" + columns + "9|" + hash + "|{\"linkTarget\":\"x\"}",
                                      "Odd.txt|odd.txt|" + columns + "-|" + hash + "|{\"attributes\":{\"hidden\":true}}",
                                      "Bare|bare|file|0|-5|-|-|-|-|-",
                                  }));
}

// The lines are read a few thousand ahead of the filing: a fault far into a catalogue is still
// reported at its own line, the first fault before a later one, and the library keeps nothing.
TEST(LibraryImport, AFaultFarIntoACatalogueIsReportedAtItsLineAndNothingIsFiled)
{
    TempTree scratch;
    const auto fileLine = [](const std::string& name) {
        return "{\"kind\":\"file\",\"path\":\"" + name + "\",\"name\":\"" + name + "\",\"type\":\"file\",\"size\":1,\"modifiedNs\":0}\n";
    };
    const auto write = [&](const std::string& path, int badNameAt, int brokenAt) {
        std::ofstream out(path);
        out << "{\"kind\":\"run\",\"format\":1,\"program\":\"listwright\",\"version\":\"4.1\",\"startFolder\":\"/media/m/\","
               "\"host\":\"h\",\"started\":\"2024-03-14T14:05:00Z\",\"startedNs\":0,\"options\":{}}\n"
            << "{\"kind\":\"folder\",\"path\":\"\"}\n";
        // Lines 3 to 9002 are files.
        for (int line = 3; line <= 9002; ++line) {
            if (line == badNameAt)
                out << fileLine("a/b");
            else if (line == brokenAt)
                out << "{\"kind\":\"file\",\n";
            else
                out << fileLine(std::string("f").append(std::to_string(line)));
        }
        out << "{\"kind\":\"folderEnd\",\"path\":\"\",\"files\":9000,\"bytes\":9000}\n"
            << "{\"kind\":\"totals\",\"folders\":1,\"files\":9000,\"bytes\":9000,\"readErrors\":0,\"unreadFolders\":0}\n";
    };
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    struct Case {
        int badNameAt;
        int brokenAt;
        std::string said;
    };
    for (const Case& fault : {Case {7001, 0, "line 7001: a file name must be one name"}, Case {0, 6500, "line 6500: no JSON object"},
                              Case {6000, 6001, "line 6000: a file name must be one name"},
                              Case {8001, 8000, "line 8000: no JSON object"}}) {
        write(scratch.path("faulty.json"), fault.badNameAt, fault.brokenAt);
        const auto run = runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("faulty.json")));
        EXPECT_EQ(run.exitCode, 2) << fault.said;
        EXPECT_NE(run.errors.find(fault.said), std::string::npos) << run.errors;
        EXPECT_EQ(runListwright(scratch.root(), library + " --volumes").out.find("[m]"), std::string::npos) << fault.said;
    }
    write(scratch.path("whole.json"), 0, 0);
    ASSERT_EQ(runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("whole.json"))).exitCode, 0);
    const auto found = runListwright(scratch.root(), library + " --find 'f9002;f3' --format csv -o -");
    EXPECT_EQ(lw::test::hitRows(found.out), (std::vector<std::string> {"[m] /media/m|f3|1", "[m] /media/m|f9002|1"})) << found.errors;
}
