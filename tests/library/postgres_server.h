#pragma once

#include <string>

namespace lw::test {

// A PostgreSQL server of the test's own: a cluster made by initdb in a temporary folder,
// listening on a socket there only, run as a normal user (nobody when the tests run as root).
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Whether the server binaries are installed; without them nothing is started.
    static bool installed();
    // Empty when it is running; otherwise what went wrong.
    const std::string& problem() const { return problem_; }
    // A new empty database on the server, as --library takes it.
    std::string newDatabase();
    // A new empty database owned by a new role that must give `password` (the server asks for
    // it from then on), as --library takes it: without the password.
    std::string newPasswordDatabase(const std::string& user, const std::string& password);
    bool stop();
    bool start();

private:
    std::string asServerUser() const;

    std::string folder_;
    std::string problem_;
    int databases_ = 0;
};

} // namespace lw::test
