#include "app/window_mode.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/command_line_options.h"
#include "app/gui_module_loader.h"
#include "app/manual_lookup.h"
#include "app/translation_lookup.h"

namespace lw {

namespace {

bool isCommandLineOption(std::string_view argument)
{
    for (const CommandLineOption& option : commandLineOptions()) {
        if (argument == option.flag || (!option.alias.empty() && argument == option.alias))
            return true;
    }
    return false;
}

} // namespace

// Which options Qt takes ("-style fusion", "-platform offscreen" ...) and whether they take a
// value is Qt's to know: the window leaves them to Qt and refuses only what is left over.
bool wantsMainWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (isCommandLineOption(argv[i]))
            return false;
    }
    return true;
}

int runMainWindow(int argc, char** argv)
{
#if defined(__linux__)
    // Without a display Qt can only abort; say what works instead. A platform named on the
    // command line ("-platform offscreen") needs none.
    const bool platformNamed = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument) == "-platform" || std::string_view(argument) == "--platform";
    });
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platformNamed) {
        std::fputs("listwright: no display for the main window; without one, write a listing with "
                   "listwright FOLDER -o FILE (see listwright --help)\n",
                   stderr);
        return 1;
    }
#endif
    // The window lives in the module, with the libraries of the display.
    const GuiEntries* gui = loadGuiModule();
    if (!gui)
        return 1;
    // Without a manual the path beside the executable is still handed on: opening it then fails
    // quietly, and the help-problem window explains what to do.
    const std::string folder = executableFolder();
    const std::string helpFile = findManual(folder).value_or(folder + "/" + std::string(kManualName));
    return gui->runMainWindow(argc, argv, helpFile, findTranslations(folder).value_or(std::string()));
}

} // namespace lw
