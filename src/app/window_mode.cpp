#include "app/window_mode.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/command_line_options.h"
#include "app/manual_lookup.h"
#include "platform/open_file_limit.h"
#include "platform/settings_backend.h"
#include "ui/application_setup.h"
#include "ui/main_window.h"

namespace lw {

bool wantsMainWindow(int argc, char** argv)
{
    const auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const auto* request = std::get_if<CommandLineRequest>(&parsed);
    return request && !request->showHelp && !request->showVersion && !request->showManualPath && !request->quiet && !request->useSettings &&
           request->outputFile.empty() && request->pdfFile.empty() && !request->format && request->optionChanges.empty();
}

int runMainWindow(int argc, char** argv)
{
#if defined(__linux__)
    // Without a display Qt can only abort; say what works instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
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

    QSettingsBackend settings;
    MainWindowSetup setup;
    setup.settings = &settings;
    // The bytes as given, so that a folder name that is not valid UTF-8 can be the start
    // folder; Qt has taken its own options out of argv by now.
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
