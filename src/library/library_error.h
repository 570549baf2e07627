#pragma once

#include <stdexcept>

namespace lw {

// A library that cannot be used as asked: unreachable, damaged, of a newer schema, or a
// statement that failed. What the library held stays as it was.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library itself failed (damaged, or a statement it refused): every catalogue would fail
// alike, so a run of several stops at the first rather than blame each catalogue.
class LibraryFailure : public LibraryError {
public:
    using LibraryError::LibraryError;
};

// A PostgreSQL server that asks for a password which nothing gave (neither the address, nor
// libpq's PGPASSWORD or password file): the window asks the user for one.
class LibraryPasswordNeeded : public LibraryError {
public:
    using LibraryError::LibraryError;
};

// Thrown when the caller asked to stop, while an import ran or while it waited for another
// writer: nothing of it was kept.
struct ImportCancelled {};

} // namespace lw
