#pragma once

#include <QDir>
#include <memory>

#include "platform/settings_backend.h"
#include "ui/main_window/main_window.h"

// What the drawing tools show: the main window over a small folder of sample files, with
// settings of its own in that folder so that the user's stay untouched.
struct SampleWindow {
    explicit SampleWindow(const QDir& folder);

    std::unique_ptr<lw::QSettingsBackend> settings;
    std::unique_ptr<lw::MainWindow> window;
};

// Lets the event loop run for a while, so that what was asked for gets drawn.
void settle(int milliseconds);
