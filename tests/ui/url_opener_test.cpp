#include <gtest/gtest.h>

#include <QUrl>
#include <cstdlib>
#include <string>

#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/widgets/url_opener.h"

namespace {

using lw::test::quoted;
using lw::test::TempTree;

// Puts only `folder` on the search path while it lives.
class SearchPathOf {
public:
    explicit SearchPathOf(const std::string& folder) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~SearchPathOf() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

// The desktop's opener is xdg-open; stand-ins for it answer as the real one does: 0 when
// a handler took the address, 3 when none was found, 4 when the handler failed. Some
// handlers keep xdg-open until they close.
TEST(DesktopUrlOpener, ReportsWhetherAHandlerTookTheAddress)
{
    lw::test::testApplication();
    struct Case {
        const char* what;
        const char* script; // none: no xdg-open at all
        bool opened;
    } cases[] = {
        {"a handler took it", "exit 0", true},
        {"no handler", "exit 3", false},
        {"the handler failed", "exit 4", false},
        {"the handler keeps xdg-open", "exec /bin/sleep 3", true},
        {"no xdg-open", nullptr, false},
    };
    const QUrl page(QStringLiteral("https://example.org/help update?x=1"));
    for (const Case& c : cases) {
        TempTree scratch;
        scratch.folder("bin");
        if (c.script) {
            const std::string script = "#!/bin/sh\nprintf '%s' \"$1\" > " + quoted(scratch.path("argument")) + "\n" + c.script + "\n";
            scratch.file("bin/xdg-open", script, TempTree::defaultTime(), 0755);
        }
        const SearchPathOf onlyThere(scratch.path("bin"));
        const lw::UrlOpener open = lw::desktopUrlOpener(std::chrono::milliseconds(1000));
        EXPECT_EQ(open(page), c.opened) << c.what;
        if (c.script) {
            EXPECT_EQ(lw::test::readWholeFile(scratch.path("argument")), "https://example.org/help%20update?x=1") << c.what;
        }
    }
}

} // namespace
