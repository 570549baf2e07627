#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/man_page.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

// The page goes through roff: every line must be either a known request or text that roff
// cannot take for one, and option names must be real minus signs so they can be searched for.
TEST(ManPage, EveryLineIsARequestOrSafeText)
{
    const std::string page = lw::manPage("9.9");
    std::istringstream lines(page);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty())
            continue;
        if (line[0] == '.') {
            const std::string request = line.substr(1, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 1);
            EXPECT_TRUE(request == "TH" || request == "SH" || request == "SS" || request == "TP" || request == "B" ||
                        request == "I" || request == "BR" || request == "IR" || request == "RI" || request == "RB" || request == "br")
                << "line " << lineNumber << ": " << line;
        }
        EXPECT_NE(line[0], '\'') << "line " << lineNumber << ": " << line;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '-') {
                EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << "a bare hyphen on line " << lineNumber << ": " << line;
            }
            if (line[i] == '\\' && i + 1 < line.size()) {
                EXPECT_NE(std::string("-e&(").find(line[i + 1]), std::string::npos) << "line " << lineNumber << ": " << line;
            }
        }
    }
    EXPECT_NE(page.find(".TH LISTWRIGHT 1 \"\" \"Listwright 9.9\""), std::string::npos);
    EXPECT_NE(page.find(".B \\-o, \\-\\-output FILE\n"), std::string::npos);
    EXPECT_NE(page.find(".B \\-\\-sort short|long|ext|type|size|date|attr\n"), std::string::npos);
}

// The page as man renders it (plain ASCII, 80 columns), with roff's warnings: each section's
// text by its heading.
std::map<std::string, std::string> renderedSections(std::string& warnings)
{
    lw::test::TempTree scratch;
    const std::string page = scratch.path("listwright.1");
    std::ofstream(page) << lw::manPage("9.9");
    const std::string command = "MANWIDTH=80 man -E ascii --warnings -l " + lw::test::quoted(page) + " 2>" +
        lw::test::quoted(scratch.path("warnings.txt"));
    std::map<std::string, std::string> sections;
    const std::string text = lw::test::shellOutput(command).output;
    warnings = lw::test::readWholeFile(scratch.path("warnings.txt"));
    std::istringstream lines(text);
    std::string heading;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z' && line.find("LISTWRIGHT(1)") == std::string::npos)
            heading = line;
        else if (!heading.empty())
            sections[heading] += line + "\n";
    }
    return sections;
}

// What a user looks for in a manual page: how to call each mode, every exit status with what
// it means, and the environment the program reads.
TEST(ManPage, RendersTheSynopsisExitStatusesAndEnvironment)
{
    std::string warnings;
    const auto sections = renderedSections(warnings);
    EXPECT_EQ(warnings, "");
    const struct {
        const char* section;
        std::vector<std::string> says;
    } cases[] = {
        {"SYNOPSIS", {"listwright [FOLDER]", "listwright FOLDER -o FILE [options]", "listwright FOLDER --pdf FILE [options]",
                      "listwright --compare CATALOGUE [FOLDER] [-o REPORT]"}},
        {"EXIT STATUS", {" 0 done", " 1 done, but some folders or files could not be read", "1 when the tree differs from the catalogue",
                         " 2 bad usage", " 130 cancelled with Ctrl-C", " 143, 129 cancelled by SIGTERM or SIGHUP"}},
        {"ENVIRONMENT", {" LANG the locale", " TZ the time zone", " PAPERSIZE the paper", " PAPERCONF the file",
                         " CUPS_SERVER the print server", " XDG_CONFIG_HOME the folder", " XDG_RUNTIME_DIR the folder",
                         " DISPLAY the X display"}},
        {"FILES", {"~/.config/Quillon/Tabulist.conf", "/usr/share/listwright/TABULIST.html"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sections.count(c.section)) << c.section;
        // Words as man filled them, whatever the line breaks.
        std::istringstream words(sections.at(c.section));
        std::string text;
        for (std::string word; words >> word;)
            text += " " + word;
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << c.section << ": " << part << "\n" << text;
    }
}

} // namespace
