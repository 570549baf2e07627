/*
 * Sets the language first, then runs the window or the command line and returns its result.
 */
#include "app/command_line.h"
#include "app/command_line_language.h"
#include "app/window_mode.h"

int main(int argc, char** argv)
{
    lw::useCommandLineLanguage();
    if (lw::wantsMainWindow(argc, argv))
        return lw::runMainWindow(argc, argv);
    return lw::runCommandLine(argc, argv);
}
