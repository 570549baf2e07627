/*
 * Tries one connection with libpq and reports whether it failed for lack of a password. The
 * functions needed are looked up once, on the first call, and kept for the process. Each call then
 * makes its own connection, waits for the outcome and closes it again.
 */
#include "library/postgres_password_probe.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <string>
#include <vector>

namespace lw {
namespace {

struct Libpq {
    decltype(&PQconnectdbParams) connect = nullptr;
    decltype(&PQconnectionNeedsPassword) needsPassword = nullptr;
    decltype(&PQfinish) finish = nullptr;
};

const Libpq* libpq()
{
    static const Libpq loaded = [] {
        Libpq functions;
        void* library = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return functions;
        functions.connect = reinterpret_cast<decltype(&PQconnectdbParams)>(::dlsym(library, "PQconnectdbParams"));
        functions.needsPassword = reinterpret_cast<decltype(&PQconnectionNeedsPassword)>(::dlsym(library, "PQconnectionNeedsPassword"));
        functions.finish = reinterpret_cast<decltype(&PQfinish)>(::dlsym(library, "PQfinish"));
        return functions;
    }();
    // One missing symbol makes the whole set unusable, so the caller needs only a single null
    // check.
    return loaded.connect && loaded.needsPassword && loaded.finish ? &loaded : nullptr;
}

} // namespace

bool postgresAsksForPassword(const LibraryLocation& location)
{
    const Libpq* pq = libpq();
    if (!pq)
        return false;
    // The same parameters Qt's driver hands over; what is left out, libpq takes from its
    // environment and password file, as it does there.
    const std::string port = location.port > 0 ? std::to_string(location.port) : std::string();
    const std::string timeout = "10";
    std::vector<const char*> keys, values;
    // Only pointers are kept, so the strings must live until connect returns; port and timeout are
    // named locals for that reason.
    const auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
    };
    add("dbname", location.database);
    add("host", location.host);
    add("port", port);
    add("user", location.user);
    add("password", location.password);
    add("connect_timeout", timeout);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The 0 keeps the database name from being parsed as a connection string. A refused connection
    // still comes back as an object to query and then finish; null means libpq could not allocate
    // one.
    PGconn* connection = pq->connect(keys.data(), values.data(), 0);
    if (!connection)
        return false;
    const bool asks = pq->needsPassword(connection) != 0;
    pq->finish(connection);
    return asks;
}

} // namespace lw
