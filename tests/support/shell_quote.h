#pragma once

#include <string>

namespace lw::test {

// `text` in single quotes for a shell command line.
std::string quoted(const std::string& text);

} // namespace lw::test
