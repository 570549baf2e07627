#pragma once

#include <string>

#include "library/postgres_server.h"

namespace lw::test {

enum class Backend { Sqlite, Postgres };

// The one server of this test program, started when a test first asks for it.
PostgresServer& sharedPostgresServer();

// A new empty library on `backend` as --library takes it, quoted for the shell; empty with
// `skipReason` set when the backend cannot be had here.
std::string newLibrary(Backend backend, const std::string& scratch, std::string& skipReason);

} // namespace lw::test
