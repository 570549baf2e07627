#include <gtest/gtest.h>

#include <tuple>

#include "library/library_location.h"

namespace {

// What an address keeps, shows and hands to libpq: the password only the last, and the
// address kept gives the same library again.
TEST(LibraryLocation, AnAddressIsKeptAndShownWithoutItsPassword)
{
    struct Case {
        const char* given;
        const char* address; // kept, and shown alike where nothing in it is encoded
        const char* password;
        const char* host;
        int port;
        const char* user;
        const char* database;
    } cases[] = {
        {"postgresql://lw:secret@db.example:5433/team", "postgresql://lw@db.example:5433/team", "secret", "db.example", 5433, "lw", "team"},
        {"postgresql://lw@localhost/team?host=/run/pg&port=5999&password=s%26cret", "postgresql://lw@localhost/team?host=/run/pg&port=5999",
         "s&cret", "/run/pg", 5999, "lw", "team"},
        {"postgres://us%40er:p%3Aw@host/db%20name", "postgres://us%40er@host/db%20name", "p:w", "host", -1, "us@er", "db name"},
        {"postgresql://host/plain", "postgresql://host/plain", "", "host", -1, "", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string problem;
        const auto location = lw::libraryLocationFrom(c.given, problem);
        ASSERT_TRUE(location) << problem;
        EXPECT_EQ(location->address, c.address);
        if (*c.password) {
            EXPECT_EQ(location->shown.find(c.password), std::string::npos) << location->shown;
        }
        EXPECT_EQ(location->password, c.password);
        EXPECT_EQ(location->host, c.host);
        EXPECT_EQ(location->port, c.port);
        EXPECT_EQ(location->user, c.user);
        EXPECT_EQ(location->database, c.database);

        const auto again = lw::libraryLocationFrom(location->address, problem);
        ASSERT_TRUE(again) << problem;
        EXPECT_EQ(again->address, location->address);
        EXPECT_EQ(again->password, "");
        EXPECT_EQ(std::tie(again->host, again->port, again->user, again->database),
                  std::tie(location->host, location->port, location->user, location->database));
    }
}

} // namespace
