#include "gui_module/window_start.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "platform/open_file_limit.h"
#include "platform/settings_backend.h"
#include "ui/main_window/main_window.h"
#include "ui/skins/skin_start.h"
#include "ui/widgets/application_setup.h"
#include "ui/widgets/translations.h"

namespace lw {

int startMainWindow(int& argc, char** argv, const std::string& helpFile, const std::string& translationsFolder)
{
    // The display is needed from here on only: the command line runs without one.
    QApplication application(argc, argv);
    setUpApplication(application);
    const Translations translations(QString::fromStdString(translationsFolder), QLocale::system());
    raiseOpenFileLimit();

    // Qt has taken its own options out of argv by now; an option still there is no one's.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            const QString unknown = QCoreApplication::translate("lw::CommandLine", "unknown option %1").arg(QString::fromLocal8Bit(argv[i]));
            const QString message = QCoreApplication::translate("lw::CommandLine", "%1 (see listwright --help)").arg(unknown);
            std::fprintf(stderr, "listwright: %s\n", message.toUtf8().constData());
            return 2;
        }
    }

    QSettingsBackend settings;
    MainWindowSetup setup;
    setup.settings = &settings;
    setup.settingsProblem = settings.setBrokenFileAside();
    // The bytes as given, so that a folder name that is not valid UTF-8 can be the start
    // folder. Only the first counts: a shell that expands "~/Music/*.mp3" hands over many.
    setup.arguments.assign(argv + 1, argv + argc);
    setup.helpFile = QString::fromStdString(helpFile);
    setup.skins = windowModeSkinSetup();
    auto window = std::make_unique<MainWindow>(std::move(setup));
    window->show();
    const int status = application.exec();
    window.reset();
    return status;
}

} // namespace lw
