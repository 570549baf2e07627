/*
 * Checks which language the program's messages come in and how far that choice reaches. The first
 * tests call the language choice and the argument filling directly, inside the test process. The
 * others start the built binary through a shell, with locale variables set for that one run, and
 * compare its exit code, standard output and standard error. Runs of one test share a scratch
 * folder and overwrite each other's captured output, so each run's texts are read into its result
 * before the next begins.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/command_line_language.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;

// The first variable that is set decides, in the order LC_ALL, LC_MESSAGES, LANG, and its codeset
// and modifier are cut off. With LC_MESSAGES "de_AT.UTF-8@euro" and LANG "ja_JP.UTF-8" the result
// is "de_AT". An empty result means the built-in English.
TEST(CommandLineLanguage, ChosenAsGettextChoosesIt)
{
    // A null pointer stands for a variable that is not set.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "de_AT.UTF-8@euro", "ja_JP.UTF-8", "de_AT"},
        {"pt_BR", "de_DE.UTF-8", "de_DE.UTF-8", "pt_BR"},
        {"C", nullptr, "de_DE.UTF-8", ""}, // LC_ALL outranks LANG, even to say English
        {"C.UTF-8", "de_DE.UTF-8", nullptr, ""},
        {nullptr, "POSIX", "de_DE.UTF-8", ""},
        {nullptr, nullptr, "en_GB.UTF-8", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    // The label prints "-" for a null pointer, because streaming a null const char* is undefined
    // behaviour.
    for (const Case& c : cases)
        EXPECT_EQ(lw::messagesLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// A file name holding "%2" is shown as it is, not filled with the next argument.
TEST(CommandLineLanguage, ArgumentsAreFilledInOnePass)
{
    // Replacing %1 first and then %2 over the whole text would also fill the "%2" inside the file
    // name and give "aPermission deniedb".
    EXPECT_EQ(lw::withArguments("\"%1\" cannot be read: %2", {"a%2b", "Permission denied"}),
              "\"a%2b\" cannot be read: Permission denied");
    // The number picks the argument, not the place where it stands in the text.
    EXPECT_EQ(lw::withArguments("%2 before %1", {"one", "two"}), "two before one");
    // The "%5" brought in by the first argument stays, while an argument that stands unused in the
    // text, here "e", leaves no trace.
    EXPECT_EQ(lw::withArguments("%1 [%3] %4 %5 %2", {"a%5", "b", "c", "d", "e"}), "a%5 [c] d e b");
    // A percent sign without a digit is plain text, and a number beyond the arguments given stays
    // as written.
    EXPECT_EQ(lw::withArguments("100% of %1, not %2", {"x"}), "100% of x, not %2");
}

// An exit code of -1 means the child did not end by exiting, for instance because a signal ended
// it.
struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The child's locale is set here, whatever the test program pinned for itself.
ChildRun runIn(const TempTree& scratch, const std::string& environment, const std::string& arguments)
{
    const std::string out = scratch.path("stdout.txt");
    const std::string err = scratch.path("stderr.txt");
    // LANGUAGE is removed too, since gettext lets it outrank the locale variables. LANG is not
    // removed, so each caller sets it. Environment and arguments go into the shell line as they
    // are, so callers quote paths themselves.
    const int status = lw::test::runShell("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE " + environment + " " + quoted(LW_BINARY) +
                                          " " + arguments + " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null");
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out), readWholeFile(err)};
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "für" is the
// bytes 66 C3 BC 72; BC masked with C0 gives 80 and is skipped, so the result is 3.
std::size_t columns(const std::string& line)
{
    std::size_t count = 0;
    for (const unsigned char byte : line)
        count += (byte & 0xC0) != 0x80; // German needs no wide characters: one column each
    return count;
}

TEST(CommandLineLanguage, HelpIsGermanWithinEightyColumns)
{
    TempTree scratch;
    const ChildRun german = runIn(scratch, "LANG=de_DE.UTF-8", "--help");
    ASSERT_EQ(german.exitCode, 0) << german.err;
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the heading.
    EXPECT_EQ(german.out.rfind("Aufruf:\n", 0), 0u) << german.out;
    for (const char* word : {"Welche Dateien:", "Ausschlussmasken", "Exit-Status: 0 fertig"})
        EXPECT_NE(german.out.find(word), std::string::npos) << word;
    // The line end is not part of what getline returns, so a line of exactly 80 columns passes.
    std::istringstream lines(german.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(columns(line), 80u) << line;
}

// Takes the order of the variables through the real environment, where the test of
// messagesLanguage passes them as arguments.
TEST(CommandLineLanguage, PrecedenceOfTheLocaleVariables)
{
    TempTree scratch;
    struct Case {
        std::string environment;
        bool german;
    };
    const Case cases[] = {
        {"LC_MESSAGES=de_DE.UTF-8 LANG=C.UTF-8", true},
        {"LC_ALL=de_DE.UTF-8 LANG=C.UTF-8", true},
        {"LC_ALL=C LANG=de_DE.UTF-8", false},
        {"LC_MESSAGES=POSIX LANG=de_DE.UTF-8", false},
        {"LANG=fr_FR.UTF-8", false}, // no French yet: English, not an empty help
    };
    for (const Case& c : cases) {
        const ChildRun run = runIn(scratch, c.environment, "--help");
        // The English rows expect the English heading rather than merely no German, so an empty
        // help fails as well.
        EXPECT_EQ(run.out.rfind(c.german ? "Aufruf:\n" : "Usage:\n", 0), 0u) << c.environment << "\n" << run.out;
    }
}

TEST(CommandLineLanguage, MessagesAreGermanAndTheListingIsNot)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "abc");
    const ChildRun bad = runIn(scratch, "LANG=de_DE.UTF-8", "--levels=99 " + quoted(scratch.path("tree")) + " -o x.txt");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "listwright: --levels nimmt eine Zahl von 1 bis 10 oder „all“ (siehe listwright --help)\n");
    const ChildRun missing = runIn(scratch, "LANG=de_DE.UTF-8", quoted(scratch.path("missing")) + " -o x.txt");
    EXPECT_EQ(missing.err, "listwright: „" + scratch.path("missing") + "“ ist kein Ordner, der sich auflisten lässt\n");

    // Only the messages change with LC_MESSAGES: what a listing holds is read by scripts.
    // The heading's second line is the time of the run, which may pass a minute between the two.
    const auto withoutRunTime = [](std::string listing) {
        // Empties the second line but keeps its line end: in "A\nB\nC" second is 2 and the next
        // line end is at 3, so one character goes and "A\n\nC" remains.
        const auto second = listing.find('\n') + 1;
        return listing.erase(second, listing.find('\n', second) - second);
    };
    const std::string tree = quoted(scratch.path("tree"));
    for (const std::string format : {"txt", "csv"}) {
        const ChildRun english = runIn(scratch, "LANG=C.UTF-8", tree + " --format " + format + " -o -");
        // LANG is the same in both runs, so a difference in the listings can come only from
        // LC_MESSAGES.
        const ChildRun german = runIn(scratch, "LANG=C.UTF-8 LC_MESSAGES=de_DE.UTF-8", tree + " --format " + format + " -o -");
        ASSERT_EQ(english.exitCode, 0) << english.err;
        EXPECT_NE(english.out.find("Sorted by Long Name"), std::string::npos) << english.out;
        EXPECT_EQ(withoutRunTime(german.out), withoutRunTime(english.out)) << format;
    }
}

// Messages composed below the command line (the settings, the output, the library, a
// catalogue) follow the language as the command line's own do, and stay word for word the
// English ones without it.
TEST(CommandLineLanguage, MessagesFromTheLayersBelowFollowTheLanguage)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "abc");
    scratch.file("config/Quillon/Tabulist.conf", "[General]\njunk line\n");
    scratch.file("notes.sqlite", "not a database at all");
    scratch.file("catalogue.json", "{\"kind\":\"run\"}\n");
    const std::string tree = quoted(scratch.path("tree"));
    const std::string settings = scratch.path("config/Quillon/Tabulist.conf");
    const std::string missing = scratch.path("missing/list.txt");
    const std::string link = scratch.path("listing.pdf");
    // The target is never created, so the link dangles.
    ASSERT_EQ(::symlink("nowhere.pdf", link.c_str()), 0);
    // Qt warns about a runtime folder that others can enter, and such a warning would break the
    // exact comparison of standard error.
    scratch.folder("runtime");
    ::chmod(scratch.path("runtime").c_str(), 0700);
    struct Case {
        const char* name;
        std::string arguments;
        std::string english;
        std::string german;
    };
    // The system's own error texts are fetched for each locale instead of being spelled out here.
    const Case cases[] = {
        {"a malformed settings file", tree + " --use-settings -o " + quoted(scratch.path("list.txt")),
         "listwright: The settings file " + settings + " is malformed. The defaults are used instead.\n",
         "listwright: Die Einstellungsdatei " + settings + " ist fehlerhaft. Stattdessen gelten die Voreinstellungen.\n"},
        {"an export into a folder that does not exist", tree + " -o " + quoted(missing),
         "listwright: " + missing + ": " + lw::test::systemErrorText(ENOENT, "C.UTF-8") + "\n",
         "listwright: " + missing + ": " + lw::test::systemErrorText(ENOENT, "de_DE.UTF-8") + "\n"},
        {"a damaged library", "--library " + quoted(scratch.path("notes.sqlite")) + " --volumes",
         "listwright: " + scratch.path("notes.sqlite") + " is no library (not an SQLite database, or damaged); it is left as it is\n",
         "listwright: " + scratch.path("notes.sqlite") +
             " ist keine Bibliothek (keine SQLite-Datenbank oder beschädigt); die Datei bleibt, wie sie ist\n"},
        // Drawn in the module, which holds its own copy of the layers below.
        {"a PDF through a link that leads nowhere", tree + " --pdf " + quoted(link),
         "listwright: " + link + ": the link leads to no file, and none is made through it\n",
         "listwright: " + link + ": der Link führt zu keiner Datei, und durch ihn wird keine angelegt\n"},
        {"a file that is no catalogue", "--compare " + quoted(scratch.path("catalogue.json")) + " " + tree,
         "listwright: " + scratch.path("catalogue.json") + ": line 1: this is no listwright catalogue\n",
         "listwright: " + scratch.path("catalogue.json") + ": Zeile 1: das ist kein listwright-Katalog\n"},
    };
    // The malformed settings are in reach of every case, yet only the case with --use-settings
    // expects to hear of them.
    const std::string configHome =
        "XDG_CONFIG_HOME=" + quoted(scratch.path("config")) + " XDG_RUNTIME_DIR=" + quoted(scratch.path("runtime"));
    for (const Case& c : cases) {
        const ChildRun english = runIn(scratch, configHome + " LANG=C.UTF-8", c.arguments);
        EXPECT_EQ(english.err, c.english) << c.name;
        const ChildRun german = runIn(scratch, configHome + " LANG=de_DE.UTF-8", c.arguments);
        EXPECT_EQ(german.err, c.german) << c.name;
        EXPECT_EQ(german.exitCode, english.exitCode) << c.name;
    }
    // Two runs have tried to open the file as a library by now, and its bytes must be unchanged.
    EXPECT_EQ(readWholeFile(scratch.path("notes.sqlite")), "not a database at all");
}

} // namespace
