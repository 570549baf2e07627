#pragma once

#include <string>
#include <string_view>

namespace lw {

// The manual page listwright(1) in roff, made from the command-line option table so that it
// lists exactly the options --help lists.
std::string manPage(std::string_view version);

} // namespace lw
