#pragma once

#include <QGuiApplication>

namespace lw::test {

// Fonts and painting need a GUI application; the tests draw offscreen.
inline QGuiApplication& guiApplication()
{
    static int argc = 1;
    static char name[] = "test_print";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

} // namespace lw::test
