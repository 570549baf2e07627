#include "support/gui_application.h"

#include <QGuiApplication>

namespace lw::test {

QGuiApplication& guiApplication()
{
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the program: fonts and painters of every test belong to it.
    return *new QGuiApplication(argc, argv);
}

} // namespace lw::test
