#pragma once

#include <string>

namespace lw {

// The module's side of the window mode: runs the program with its main window until the
// window closes; the exit status (2 for an option neither the command line nor Qt takes).
int startMainWindow(int& argc, char** argv, const std::string& helpFile);

} // namespace lw
