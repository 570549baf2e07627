#include "app/window_mode.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/command_line_options.h"
#include "app/manual_lookup.h"
#include "platform/open_file_limit.h"
#include "platform/settings_backend.h"
#include "ui/application_setup.h"
#include "ui/main_window.h"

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
    // The display is needed from here on only: the command line runs without one.
    QApplication application(argc, argv);
    setUpApplication(application);
    raiseOpenFileLimit();

    // Qt has taken its own options out of argv by now; an option still there is no one's.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "listwright: unknown option %s (see listwright --help)\n", argv[i]);
            return 2;
        }
    }

    QSettingsBackend settings;
    MainWindowSetup setup;
    setup.settings = &settings;
    // The bytes as given, so that a folder name that is not valid UTF-8 can be the start
    // folder. Only the first counts: a shell that expands "~/Music/*.mp3" hands over many.
    setup.arguments.assign(argv + 1, argv + argc);
    // Without a manual the path beside the executable is still handed on: opening it then fails
    // quietly, and the help-problem window explains what to do.
    const std::string folder = executableFolder();
    setup.helpFile = QString::fromStdString(findManual(folder).value_or(folder + "/" + std::string(kManualName)));
    setup.skins = windowModeSkinSetup();
    auto window = std::make_unique<MainWindow>(std::move(setup));
    window->show();
    const int status = application.exec();
    window.reset();
    return status;
}

} // namespace lw
