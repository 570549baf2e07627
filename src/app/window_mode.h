#pragma once

namespace lw {

// Whether the arguments ask for the main window: nothing but an optional start folder.
// Everything else is the command line's (and gets its usage message when incomplete).
bool wantsMainWindow(int argc, char** argv);

// Runs the program with its main window until the window closes; the exit status.
int runMainWindow(int argc, char** argv);

} // namespace lw
