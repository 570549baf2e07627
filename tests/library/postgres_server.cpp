#include "library/postgres_server.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"

namespace lw::test {
namespace {

constexpr int kPort = 5432;

// Debian keeps each major version's server programs in a folder of its own: the newest is used.
std::string serverBinaries()
{
    std::string newest;
    int newestVersion = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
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
    folder_ = pattern;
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
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool PostgresServer::start()
{
    const std::string options = "-c listen_addresses='' -k " + folder_ + " -p " + std::to_string(kPort) + " -c fsync=off";
    return succeeded(runShell(asServerUser() + lw::test::quoted(tool("pg_ctl")) + " -D " + lw::test::quoted(folder_ + "/data") + " -l " +
                              lw::test::quoted(folder_ + "/server.log") + " -o " + lw::test::quoted(options) + " -w -t 60 start >/dev/null 2>&1"));
}

bool PostgresServer::stop()
{
    return succeeded(runShell(asServerUser() + lw::test::quoted(tool("pg_ctl")) + " -D " + lw::test::quoted(folder_ + "/data") +
                              " -m fast -w -t 60 stop >/dev/null 2>&1"));
}

std::string PostgresServer::newDatabase()
{
    const std::string name = "library" + std::to_string(++databases_);
    const int made = runShell(asServerUser() + lw::test::quoted(tool("createdb")) + " -h " + lw::test::quoted(folder_) + " -p " + std::to_string(kPort) +
                              " -U lw " + name + " >/dev/null 2>&1");
    if (!succeeded(made))
        return {};
    return "postgresql://lw@localhost/" + name + "?host=" + folder_ + "&port=" + std::to_string(kPort);
}

} // namespace lw::test
