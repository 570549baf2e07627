#include <gtest/gtest.h>

#include <string>

#include "platform/settings_backend.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using namespace std::string_literals;

// A settings file is taken in only when every line is one a settings file holds: a line the
// reader would pass over unseen (and the next write drop) makes the whole file suspect.
TEST(SettingsFile, IsTakenInOnlyWhenEveryLineIsASettingAGroupOrAComment)
{
    struct Case {
        const char* name;
        std::string text;
        bool wellFormed;
    } cases[] = {
        {"as written", "[General]\nIncludeFiles=*.txt\nFontSize=2\n\n[frmPrintTreeView]\nchkSize.Checked=1\n", true},
        {"comments, blanks around names, CR LF", "; kept by hand\r\n# too\r\n[General]\r\n IncludeFiles = *.txt \r\n", true},
        {"a text in UTF-8", "[General]\nIncludeFiles=caf\xc3\xa9*.txt\n", true},
        {"an empty value", "[General]\nExcludeFiles=\n", true},
        {"a junk line", "[General]\nIncludeFiles=*.txt\njunk line\n", false},
        {"a value without a name", "[General]\nIncludeFiles=*.txt\n=novalue\n", false},
        {"an unclosed group", "[General\nIncludeFiles=*.txt\n", false},
        {"control bytes", "[General]\nIncludeFiles=*.txt\x01\x02\n"s, false},
        {"a NUL byte", "[General]\nIncludeFiles=*.txt\0\n"s, false},
        {"bytes that are not UTF-8", "[General]\nIncludeFiles=\xff\xfe*.txt\n", false},
    };
    for (const Case& c : cases) {
        TempTree scratch;
        scratch.file("Tabulist.conf", c.text);
        const std::string file = scratch.path("Tabulist.conf");
        lw::QSettingsBackend settings(file);
        EXPECT_EQ(settings.readProblem(), c.wellFormed ? "" : "The settings file " + file + " is malformed.") << c.name;
        // Nothing of a suspect file is used; a sound one is read as it stands.
        const auto include = settings.read("IncludeFiles");
        if (c.wellFormed && c.text.find("IncludeFiles") != std::string::npos) {
            EXPECT_TRUE(include && lw::storedText(*include).find("*.txt") != std::string::npos) << c.name;
        }
        if (!c.wellFormed) {
            EXPECT_FALSE(include.has_value()) << c.name;
        }
    }
}

} // namespace
