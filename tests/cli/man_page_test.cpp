#include <gtest/gtest.h>

#include <sstream>

#include "app/man_page.h"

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
                        request == "I" || request == "BR" || request == "IR" || request == "RI" || request == "br")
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

} // namespace
