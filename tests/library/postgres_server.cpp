/*
 * Runs a throwaway PostgreSQL cluster by building shell commands around the server's own tools.
 * The constructor makes a temporary folder, runs initdb in it and starts the server, leaving a
 * text in problem_ where a step fails, so callers look at that before they ask for databases. The
 * folder holds the data, the logs and the socket, and both kinds of database address point into
 * it. The destructor stops the server and deletes the folder.
 */
#include "library/postgres_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"

namespace lw::test {
namespace {

// TCP is switched off in start(), so the number only names the socket file inside folder_: servers
// in different folders do not collide.
constexpr int kPort = 5432;

// Debian keeps each major version's server programs in a folder of its own: the newest is used.
std::string serverBinaries()
{
    std::string newest;
    int newestVersion = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        // A name that is no number gives 0 and is passed over. Comparing as numbers puts 15 above
        // 9, which comparing as text would not.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > newestVersion && ::access((entry.path() / "bin/initdb").c_str(), X_OK) == 0) {
            newestVersion = version;
            newest = (entry.path() / "bin").string();
        }
    }
    return newest;
}

std::string tool(const char* name)
{
    // The folders are searched once per process. Where none fits, the path becomes "/initdb",
    // which installed() then does not find.
    static const std::string binaries = serverBinaries();
    return binaries + "/" + name;
}

bool succeeded(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool PostgresServer::installed()
{
    return ::access(tool("initdb").c_str(), X_OK) == 0 && ::access(tool("pg_ctl").c_str(), X_OK) == 0;
}

std::string PostgresServer::asServerUser() const
{
    // initdb and the server refuse to run as root.
    return ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " : "";
}

PostgresServer::PostgresServer()
{
    if (!installed()) {
        problem_ = "the PostgreSQL server binaries are not installed";
        return;
    }
    char pattern[] = "/tmp/listwright-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        problem_ = "no temporary folder";
        return;
    }
    // Set only once the folder exists and before the steps that may fail: the destructor takes an
    // empty folder_ to mean there is nothing to clean up.
    folder_ = pattern;
    // mkdtemp leaves the folder open to its owner alone, so nobody could not enter root's.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem_ = "cannot give the server's folder to nobody";
            return;
        }
    }
    const int made = runShell(asServerUser() + lw::test::quoted(tool("initdb")) + " -D " + lw::test::quoted(folder_ + "/data") +
                              " -U lw --auth=trust -E UTF8 --no-sync >" + lw::test::quoted(folder_ + "/initdb.log") + " 2>&1");
    if (!succeeded(made)) {
        problem_ = "initdb failed (see " + folder_ + "/initdb.log)";
        return;
    }
    if (!start())
        problem_ = "the server did not start (see " + folder_ + "/server.log)";
}

PostgresServer::~PostgresServer()
{
    if (folder_.empty())
        return;
    // The server has to be down before its files go. After a failed start this just fails, and the
    // result is ignored.
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool PostgresServer::start()
{
    // The data is thrown away, so fsync would only cost time.
    const std::string options = "-c listen_addresses='' -k " + folder_ + " -p " + std::to_string(kPort) + " -c fsync=off";
    // With -w the call returns once the server takes connections, or fails after 60 seconds.
    return succeeded(runShell(asServerUser() + lw::test::quoted(tool("pg_ctl")) + " -D " + lw::test::quoted(folder_ + "/data") + " -l " +
                              lw::test::quoted(folder_ + "/server.log") + " -o " + lw::test::quoted(options) + " -w -t 60 start >/dev/null 2>&1"));
}

bool PostgresServer::stop()
{
    // Fast mode disconnects clients instead of waiting for them to leave.
    return succeeded(runShell(asServerUser() + lw::test::quoted(tool("pg_ctl")) + " -D " + lw::test::quoted(folder_ + "/data") +
                              " -m fast -w -t 60 stop >/dev/null 2>&1"));
}

std::string PostgresServer::newDatabase()
{
    // Shared with newPasswordDatabase and counted up even when createdb fails, so no name comes
    // twice.
    const std::string name = "library" + std::to_string(++databases_);
    const int made = runShell(asServerUser() + lw::test::quoted(tool("createdb")) + " -h " + lw::test::quoted(folder_) + " -p " + std::to_string(kPort) +
                              " -U lw " + name + " >/dev/null 2>&1");
    if (!succeeded(made))
        return {};
    // The host parameter overrides localhost, and a path there means a socket folder.
    return "postgresql://lw@localhost/" + name + "?host=" + folder_ + "&port=" + std::to_string(kPort);
}

} // namespace lw::test

namespace lw::test {

std::string PostgresServer::newPasswordDatabase(const std::string& user, const std::string& password)
{
    const std::string server = " -h " + lw::test::quoted(folder_) + " -p " + std::to_string(kPort);
    const std::string role = "CREATE ROLE " + user + " LOGIN PASSWORD '" + password + "'";
    const std::string name = "library" + std::to_string(++databases_);
    if (!succeeded(runShell(asServerUser() + lw::test::quoted(tool("psql")) + server + " -U lw -d postgres -q -c " + lw::test::quoted(role) +
                            " >/dev/null 2>&1")) ||
        !succeeded(runShell(asServerUser() + lw::test::quoted(tool("createdb")) + server + " -U lw -O " + user + " " + name + " >/dev/null 2>&1")))
        return {};
    // The role's own rule goes before the one that trusts every local connection.
    const std::string rules = folder_ + "/data/pg_hba.conf";
    std::stringstream before;
    // Read in full before the next line truncates the same file.
    before << std::ifstream(rules).rdbuf();
    // The server applies the first rule that matches, so this one must stand on top; lw still
    // falls through to the trusting rule.
    std::ofstream(rules, std::ios::trunc) << "local all " << user << " scram-sha-256\n" << before.str();
    if (!succeeded(runShell(asServerUser() + lw::test::quoted(tool("pg_ctl")) + " -D " + lw::test::quoted(folder_ + "/data") + " reload >/dev/null 2>&1")))
        return {};
    // The server takes the rules in as it gets to its signal: until a connection without the
    // password is refused.
    const std::string withoutPassword = "env -u PGPASSWORD PGPASSFILE=/dev/null " + lw::test::quoted(tool("psql")) + server + " -U " + user +
                                        " -d " + name + " -w -q -c 'SELECT 1' >/dev/null 2>&1";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (succeeded(runShell(withoutPassword)))
        if (std::chrono::steady_clock::now() > deadline)
            return {};
    return "postgresql://" + user + "@localhost/" + name + "?host=" + folder_ + "&port=" + std::to_string(kPort);
}

} // namespace lw::test
