#pragma once

#include <string>

namespace lw {

// The name this machine gives itself; empty when it has none to give.
std::string hostName();

} // namespace lw
