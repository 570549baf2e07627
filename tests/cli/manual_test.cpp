#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::quoted;

std::string helpText()
{
    return lw::test::shellOutput(quoted(LW_BINARY) + " --help").output;
}

// The manual that Help > Contents opens (beside the executable) names every option that
// --help offers.
TEST(Manual, DescribesEveryCommandLineOption)
{
    const std::string manual =
        lw::test::readWholeFile((std::filesystem::path(LW_BINARY).parent_path() / "TABULIST.html").string());
    ASSERT_FALSE(manual.empty());
    const std::string help = helpText();
    const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    ASSERT_GT(options.size(), 10u) << help;
    for (const std::string& name : options)
        EXPECT_NE(manual.find("<code>" + name), std::string::npos) << name;
}

// Every picture the manual shows is beside it, where the build puts the manual, and says in
// words what it shows, for a reader who cannot see it.
TEST(Manual, ItsPicturesAreBesideItAndDescribed)
{
    const std::filesystem::path folder = std::filesystem::path(LW_BINARY).parent_path();
    const std::string manual = lw::test::readWholeFile((folder / "TABULIST.html").string());
    const std::regex image(R"(<img\s[^>]*>)", std::regex::icase);
    const std::regex source(R"re(src="([^"]+)")re"), words(R"re(alt="[^"]{20,}")re");
    int pictures = 0;
    for (auto it = std::sregex_iterator(manual.begin(), manual.end(), image); it != std::sregex_iterator(); ++it, ++pictures) {
        const std::string tag = it->str();
        std::smatch found;
        ASSERT_TRUE(std::regex_search(tag, found, source)) << tag;
        const std::filesystem::path picture = folder / found[1].str();
        EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
        EXPECT_EQ(lw::test::readWholeFile(picture.string()).substr(0, 8), "\x89PNG\r\n\x1a\n") << picture;
        EXPECT_TRUE(std::regex_search(tag, words)) << "no description: " << tag;
    }
    EXPECT_GT(pictures, 0) << "the Library window is shown";
}

} // namespace
