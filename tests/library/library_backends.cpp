/*
 * Gives tests an SQLite path in their scratch folder or a new database on one shared PostgreSQL
 * server.
 */
#include "library/library_backends.h"

#include <memory>

#include "support/shell_quote.h"

namespace lw::test {

PostgresServer& sharedPostgresServer()
{
    static const auto server = std::make_unique<PostgresServer>();
    return *server;
}

std::string newLibrary(Backend backend, const std::string& scratch, std::string& skipReason)
{
    if (backend == Backend::Sqlite)
        return lw::test::quoted(scratch + "/library.sqlite");
    if (!PostgresServer::installed()) {
        skipReason = "the PostgreSQL server binaries (Debian package postgresql) are not installed";
        return {};
    }
    PostgresServer& server = sharedPostgresServer();
    if (!server.problem().empty()) {
        // Empty result and empty reason together mean the server is installed but has a problem,
        // which callers can report as a failure, not a skip.
        skipReason.clear();
        return {};
    }
    return lw::test::quoted(server.newDatabase());
}

} // namespace lw::test
