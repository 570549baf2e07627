#include "app/window_mode.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/command_line_language.h"
#include "app/command_line_options.h"
#include "app/gui_module_loader.h"
#include "app/manual_lookup.h"
#include "app/terminal_host.h"
#include "app/translation_lookup.h"

namespace lw {

namespace {

// Qt's own options, as its documentation lists them for every application (each may be
// written with one dash or two, and a value with "="), and whether each takes a value.
struct QtOption {
    std::string_view name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},   {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},      {"display", true},            {"geometry", true},      {"style", true},
    {"stylesheet", true},   {"dialogs", true},            {"fontengine", true},    {"reverse", false},
    {"widgetcount", false}, {"nograb", false},            {"dograb", false},       {"sync", false},
};

// Qt's option that the argument is, or null.
const QtOption* qtOption(std::string_view argument)
{
    if (!argument.starts_with('-'))
        return nullptr;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const bool joinedValue = argument.find('=') != std::string_view::npos;
    argument = argument.substr(0, argument.find('='));
    for (const QtOption& option : kQtOptions) {
        if (argument == option.name && (option.takesValue || !joinedValue))
            return &option;
    }
    return nullptr;
}

bool takesNextArgument(std::string_view argument, const QtOption& option)
{
    return option.takesValue && argument.find('=') == std::string_view::npos;
}

// Without a display Qt cannot say which options it would leave over: its documented ones are
// passed over here, and the first other option is returned, or null.
const char* unknownOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (const QtOption* option = qtOption(argument)) {
            if (takesNextArgument(argument, *option))
                ++i;
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-')
            return argv[i];
    }
    return nullptr;
}

} // namespace

// Which options Qt takes ("-style fusion", "-platform offscreen" ...) and whether they take a
// value is Qt's to know: the window leaves them to Qt and refuses only what is left over.
// Qt's documented options are passed over here only so that one of them that begins with
// a letter of a short option ("-qwindowtitle") is not read as a bundle of those.
bool wantsMainWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (const QtOption* option = qtOption(argv[i])) {
            if (takesNextArgument(argv[i], *option))
                ++i;
            continue;
        }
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
        // A mistyped option is bad usage, display or not.
        if (const char* unknown = unknownOption(argc, argv)) {
            TerminalHost::complain(withArguments(translate("lw::CommandLine", "%1 (see listwright --help)"),
                                                 {withArguments(translate("lw::CommandLine", "unknown option %1"), {unknown})}));
            return 2;
        }
        TerminalHost::complain(translate("lw::CommandLine", "no display for the main window; without one, write a listing with "
                                                            "listwright FOLDER -o FILE (see listwright --help)"));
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
