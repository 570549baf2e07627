#pragma once

#include <string>

namespace lw {

// The module's side of the window mode: runs the program with its main window until the
// window closes; the exit status (2 for an option neither the command line nor Qt takes). The
// window speaks the system locale's language when `translationsFolder` holds it.
int startMainWindow(int& argc, char** argv, const std::string& helpFile, const std::string& translationsFolder);

} // namespace lw
