#pragma once

#include <optional>
#include <string>

namespace lw {

// Where the library lives: an SQLite file, or a PostgreSQL database a team shares.
struct LibraryLocation {
    bool postgres = false;
    std::string file; // SQLite: the database file
    // PostgreSQL: what the URL gave; empty parts are left to libpq (its environment, ~/.pgpass).
    std::string host; // a name, an address, or a socket folder beginning with "/"
    int port = -1;
    std::string database;
    std::string user;
    std::string password;
    std::string shown; // for messages: the file, or the URL without its password
    // What names the library again, to be kept: the file, or the URL, fully encoded, without
    // its password (neither the user's part nor a "password" query item).
    std::string address;
};

// The default library: $XDG_DATA_HOME/listwright/library.sqlite, else under ~/.local/share.
// Empty when neither the variable nor a home folder gives a place.
std::string defaultLibraryFile();

// `given` as --library has it: "postgresql://[user[:password]@][host][:port]/database"
// (also "postgres://"; "?host=/socket/folder&port=N" for a local socket, "?password=" as libpq
// takes it), or a file name.
// Empty `given`: the default file. Sets `problem` and returns nothing for a URL it cannot read.
std::optional<LibraryLocation> libraryLocationFrom(const std::string& given, std::string& problem);

} // namespace lw
