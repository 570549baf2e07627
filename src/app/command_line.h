#pragma once

namespace lw {

// The program's entry: parses the arguments and runs the headless export.
// Returns the process exit status.
int runCommandLine(int argc, char** argv);

} // namespace lw
