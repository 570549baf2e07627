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

} // namespace
