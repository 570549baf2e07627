#pragma once

#include <stdexcept>

namespace lw {

// A library that cannot be used as asked: unreachable, damaged, of a newer schema, or a
// statement that failed. What the library held stays as it was.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lw
