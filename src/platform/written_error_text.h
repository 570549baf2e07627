#pragma once

#include <string>

namespace lw {

// The C library's name for `error` as listings, catalogues and reports write it: the English
// one whatever the user's language, so that what scripts read of a file does not change with
// it. Messages to the user take std::strerror, which speaks the user's language.
std::string writtenErrorText(int error);

} // namespace lw
