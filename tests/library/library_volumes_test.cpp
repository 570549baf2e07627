/*
 * Runs the program on whole libraries and checks how volumes are filed, replaced, labelled and
 * removed, what counts as a duplicate, and which command lines are refused. One test asks
 * libraries of both backends the same questions and compares the answers as text; the others use a
 * SQLite file. Most expected results are literal program output, with volume numbers, sizes and
 * totals that follow from the files in diskOne and diskTwo and from the order in which the
 * catalogues are added.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include "library/library_backends.h"
#include "library/library_support.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace lw::test {
namespace {

using lw::test::quoted;

const std::string kHash(64, '7');
// The same first 8 bytes as kHash, which are all the library indexes of a hash, and other content.
const std::string kHashLikeIt = std::string(16, '7') + std::string(48, '8');

std::vector<CatalogueFile> diskOne()
{
    // Six files of 2 × 4,000 + 2 × 300 = 8,600 bytes. The expected answers spell out these
    // figures, so a change here has to be carried over to them.
    return {{"", "song.mp3", 4000, 1'700'000'000'000'000'000, kHash}, {"a/", "song copy.mp3", 4000, 1'700'000'000'000'000'000, kHash},
            {"a/", "notes.txt", 300}, {"b/", "notes.txt", 300}, {"b/", "empty.txt", 0}, {"b/", "empty2.txt", 0}};
}

std::vector<CatalogueFile> diskTwo()
{
    // Four files of 8,601 bytes. The notes.txt of 301 bytes shares its name with the others but
    // not its size, and the remix shares size and time with the song but not its whole hash.
    return {{"", "song.mp3", 4000, 1'700'000'000'000'000'000, kHash}, {"", "notes.txt", 301}, {"x/", "notes.txt", 300},
            {"", "song remix.mp3", 4000, 1'700'000'000'000'000'000, kHashLikeIt}};
}

// What a library says of itself, with the parts that name the library itself left out.
std::string answersOf(const std::string& scratch, const std::string& library)
{
    std::string answers;
    for (const char* question : {"--volumes", "--duplicates", "--find '*.mp3;notes*' --format csv -o -", "--find '*' --size 300 -o -"}) {
        const ProgramRun run = runListwright(scratch, "--library " + library + " " + question);
        // The exit code is part of the answer, so backends that print the same but end differently
        // are told apart.
        answers += std::string(question) + " exit " + std::to_string(run.exitCode) + "\n";
        for (std::size_t start = 0; start < run.out.size();) {
            // Without the min, a last line that has no line break would give npos, the next start
            // would wrap round to 0 and the loop would never end.
            const std::size_t end = std::min(run.out.find('\n', start), run.out.size());
            const std::string line = run.out.substr(start, end - start);
            if (!line.starts_with("Directory of:") && line.find("Sorted by") == std::string::npos)
                answers += line + "\n";
            start = end + 1;
        }
    }
    return answers;
}

TEST(LibraryVolumes, SqliteAndPostgresqlGiveTheSameAnswers)
{
    TempTree scratch;
    writeCatalogue(scratch.path("one.json"), "/media/one/", diskOne());
    writeCatalogue(scratch.path("two.json"), "/media/two/", diskTwo(), true, "otherhost");
    std::string answers[2];
    for (const Backend backend : {Backend::Sqlite, Backend::Postgres}) {
        std::string skip;
        const std::string library = newLibrary(backend, scratch.root(), skip);
        if (library.empty()) {
            // Skipping leaves the whole test, so without PostgreSQL the SQLite answers are not
            // checked here either.
            if (!skip.empty())
                GTEST_SKIP() << skip;
            FAIL() << sharedPostgresServer().problem();
        }
        const ProgramRun added = runListwright(scratch.root(), "--library " + library + " --add-to-library " + quoted(scratch.path("one.json")) +
                                                                   " " + quoted(scratch.path("two.json")));
        ASSERT_EQ(added.exitCode, 0) << added.errors;
        answers[backend == Backend::Sqlite ? 0 : 1] = answersOf(scratch.root(), library);
    }
    // Once the two are known to be equal, checking the text of one is enough.
    EXPECT_EQ(answers[0], answers[1]);
    // The duplicates as worked out by hand: the song three times by its hash, the unhashed
    // notes of 300 bytes three times by name and size; empty files, the 301-byte notes and the
    // remix, whose hash differs from the song's only after the part that is indexed, not.
    const std::string& sqlite = answers[0];
    EXPECT_NE(sqlite.find("Same content (SHA-256 7777777777777777...): 3 copies of 4,000 bytes, 8,000 bytes beyond one\n"
                          "  [one] /media/one/song.mp3\n  [one] /media/one/a/song copy.mp3\n  [two] /media/two/song.mp3\n"),
              std::string::npos) << sqlite;
    EXPECT_NE(sqlite.find("Same name and size (not hashed): 3 copies of 300 bytes, 600 bytes beyond one\n"
                          "  [one] /media/one/a/notes.txt\n  [one] /media/one/b/notes.txt\n  [two] /media/two/x/notes.txt\n"),
              std::string::npos) << sqlite;
    // Counts only the extra copies: 2 × 4,000 for the song and 2 × 300 for the notes. That volume
    // one also holds 8,600 bytes is chance.
    EXPECT_NE(sqlite.find("2 files kept more than once: 6 copies, 8,600 bytes beyond one copy of each"), std::string::npos) << sqlite;
    // This covers the answers to all four questions, so it holds only while none of the searches
    // selects the empty files either.
    EXPECT_EQ(sqlite.find("empty"), std::string::npos) << sqlite;
    // The two leading blanks are those of the list of duplicates. They matter because the remix is
    // a proper hit of the search for *.mp3 and so may appear elsewhere in the answers.
    EXPECT_EQ(sqlite.find("  [two] /media/two/song remix.mp3"), std::string::npos) << sqlite;
    EXPECT_NE(sqlite.find("1  [one]  testhost:/media/one/  made 2024-03-14T14:05:00Z  6 files  8,600 bytes\n"
                          "2  [two]  otherhost:/media/two/  made 2024-03-14T14:05:00Z  4 files  8,601 bytes\n"),
              std::string::npos) << sqlite;
}

TEST(LibraryVolumes, AVolumeFiledAgainReplacesItselfAndIsRemovedByNumberOrLabel)
{
    TempTree scratch;
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    const std::string one = quoted(scratch.path("one.json"));
    writeCatalogue(scratch.path("one.json"), "/media/one/", diskOne());
    // Runs the program anew at each call, so it shows the library as it is at that moment.
    const auto volumes = [&] { return runListwright(scratch.root(), library + " --volumes").out; };

    ASSERT_EQ(runListwright(scratch.root(), library + " --add-to-library " + one).exitCode, 0);
    const ProgramRun again = runListwright(scratch.root(), library + " --add-to-library " + one);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(again.errors.find("replacing its older copy"), std::string::npos) << again.errors;
    // The second filing gets number 2 and number 1 is gone. The numbers go on from there: the
    // catalogue from the other host becomes 3 and the one with its own label 4.
    EXPECT_TRUE(volumes().starts_with("2  [one]  testhost:/media/one/")) << volumes();
    EXPECT_EQ(volumes().find("1  [one]"), std::string::npos) << volumes();
    // Another host's catalogue of the same folder, or another label, is another volume.
    writeCatalogue(scratch.path("elsewhere.json"), "/media/one/", diskTwo(), true, "elsewhere");
    ASSERT_EQ(runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("elsewhere.json"))).exitCode, 0);
    // A label that reads as SQL has to be stored and shown as plain text, and later has to work
    // for removing the volume.
    const std::string hostile = "spare'); DROP TABLE volumes; --";
    ASSERT_EQ(runListwright(scratch.root(), library + " --label " + quoted(hostile) + " --add-to-library " + one).exitCode, 0);
    EXPECT_NE(volumes().find("4  [" + hostile + "]  testhost:/media/one/"), std::string::npos) << volumes();

    // Volumes 2 and 3 both take the label "one" from their folder. The command is refused with
    // their numbers, and neither is removed, as the steps below rely on.
    const ProgramRun ambiguous = runListwright(scratch.root(), library + " --remove-from-library one");
    EXPECT_EQ(ambiguous.exitCode, 2);
    EXPECT_NE(ambiguous.errors.find("several volumes are labelled \"one\" (2, 3)"), std::string::npos) << ambiguous.errors;
    EXPECT_EQ(runListwright(scratch.root(), library + " --remove-from-library " + quoted(hostile)).exitCode, 0);
    EXPECT_EQ(runListwright(scratch.root(), library + " --remove-from-library 3").exitCode, 0);
    // The number is no longer there the second time, which gives exit code 1 rather than the 2 of
    // a refused command.
    EXPECT_EQ(runListwright(scratch.root(), library + " --remove-from-library 3").exitCode, 1);
    EXPECT_TRUE(volumes().starts_with("2  [one]")) << volumes();
    EXPECT_EQ(volumes().find("\n3"), std::string::npos) << volumes();
    // What a removed volume held is found no more.
    const ProgramRun found = runListwright(scratch.root(), library + " --find 'notes.txt' --format csv -o -");
    // hitRows keeps the order of the listing, so a/ has to come before b/. The removed volumes
    // held files of this name too, among them the one of 301 bytes.
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[one] /media/one/a|notes.txt|300", "[one] /media/one/b|notes.txt|300"}));
    // As an HTML page: each folder headed with its volume, each file linked where its volume has it.
    const ProgramRun page = runListwright(scratch.root(), library + " --find 'notes.txt' -o " + quoted(scratch.path("hits.html")));
    EXPECT_EQ(page.exitCode, 0) << page.errors;
    const std::string html = readWholeFile(scratch.path("hits.html"));
    EXPECT_NE(html.find("<B>[one] /media/one/b</B>"), std::string::npos) << html;
    EXPECT_NE(html.find("/media/one/b/notes.txt"), std::string::npos) << html;
}

TEST(LibraryVolumes, AFolderListedStraightIntoTheLibraryIsFoundWithItsHashes)
{
    TempTree tree;
    tree.file("photos/beach.jpg", "sand");
    // The same content under another name, so the two can be paired only by their hash, not by
    // name and size.
    tree.file("photos/again/beach copy.jpg", "sand");
    tree.file("notes.txt", "plain");
    // The library lies beside photos, not in it, so it is not among the files being listed.
    const std::string library = "--library " + quoted(tree.path("library.sqlite"));
    const ProgramRun listed = runListwright(tree.root(), quoted(tree.path("photos")) + " --add-to-library --hash sha256 --quiet " + library);
    ASSERT_EQ(listed.exitCode, 0) << listed.errors;
    const ProgramRun found = runListwright(tree.root(), library + " --find 'beach*' --format csv -o -");
    // No label was given, so the volume is named after the listed folder, photos. Each file has
    // the 4 bytes of "sand".
    EXPECT_EQ(hitRows(found.out), (std::vector<std::string> {"[photos] " + tree.path("photos") + "|beach.jpg|4",
                                                             "[photos] " + tree.path("photos/again") + "|beach copy.jpg|4"}));
    // sha256sum of "sand"
    const ProgramRun duplicates = runListwright(tree.root(), library + " --duplicates");
    EXPECT_NE(duplicates.out.find("Same content (SHA-256 f79d7d24558304d8...): 2 copies of 4 bytes"), std::string::npos) << duplicates.out;
}

TEST(LibraryVolumes, TheDefaultLibraryIsMadePrivateUnderTheDataFolder)
{
    TempTree scratch;
    writeCatalogue(scratch.path("one.json"), "/media/one/", diskOne());
    // Run through the shell directly because the variable has to stand before the program's name,
    // where runListwright leaves no room. It applies to this one command only.
    const int status = runShell("XDG_DATA_HOME=" + quoted(scratch.path("data")) + " " + quoted(LW_BINARY) + " --add-to-library " +
                                quoted(scratch.path("one.json")) + " --quiet");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat folder {}, file {};
    ASSERT_EQ(::stat(scratch.path("data/listwright").c_str(), &folder), 0);
    ASSERT_EQ(::stat(scratch.path("data/listwright/library.sqlite").c_str(), &file), 0);
    // The mask keeps the set-id and sticky bits along with the permissions, so the modes must be
    // exactly these: access for the owner and nobody else.
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
}

TEST(LibraryVolumes, UsageErrorsAreRefused)
{
    TempTree scratch;
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    // A command line to be refused and a piece of the message that has to explain why.
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Some values have the right form and are still wrong: 2024-02-30 looks like a date, but
    // February has no such day. Others are options that are valid alone and refused together, such
    // as --find with --volumes.
    const Case cases[] = {
        {"--find x --size 10..5x", "--size takes"},
        {"--find x --newer 2024-02-30", "--newer takes a date"},
        {"--find x --sha256 abc", "--sha256 takes 64 hexadecimal digits"},
        {"--find x --volumes", "give one of"},
        {quoted(scratch.root()) + " --add-to-library --duplicates", "give one of"},
        {quoted(scratch.root()) + " --add-to-library -o list.txt", "either into the library or into a file"},
        {"--find x -o hits.json", "not a catalogue"},
        {"--duplicates --format json -o -", "not a catalogue"},
        {"--duplicates -o dups.csv --pdf dups.pdf", "not both"},
        {"--volumes --pdf volumes.pdf", "--pdf prints"},
        {"--add-to-library", "needs catalogues"},
        {"a.json b.json", "only one folder can be listed"},
        {"--library postgresql://host/ --volumes", "--library takes"},
    };
    for (const Case& c : cases) {
        // Each case is put after a --library option, so the last one gives that option twice and
        // expects the complaint about its own value.
        const ProgramRun run = runListwright(scratch.root(), library + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << ": " << run.errors;
    }
}

} // namespace
} // namespace lw::test
