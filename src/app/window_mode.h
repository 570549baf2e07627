#pragma once

namespace lw {

// Whether the arguments ask for the main window: none of the command line's options, only
// folders (the first is the start folder) and Qt's own options. With any option of the
// command line, the command line runs (and gives its usage message when incomplete).
bool wantsMainWindow(int argc, char** argv);

// Runs the program with its main window until the window closes; the exit status. The
// window is in the module (app/gui_module_loader.h): 1 when it cannot be loaded.
int runMainWindow(int argc, char** argv);

} // namespace lw
