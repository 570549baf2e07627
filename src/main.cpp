/*
 * Hands the process to the main window or the command line and returns that mode's exit code.
 */
#include "app/command_line.h"
#include "app/window_mode.h"

int main(int argc, char** argv)
{
    if (lw::wantsMainWindow(argc, argv))
        return lw::runMainWindow(argc, argv);
    return lw::runCommandLine(argc, argv);
}
