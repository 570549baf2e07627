#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/settings_backend.h"
#include "support/window_support.h"
#include "ui/main_window/main_window.h"

namespace lw::bench {

// The main window as the window benchmarks run it: settings of its own in a scratch folder,
// exported files never opened, `folder` selected, shown on screen.
class BenchWindow {
public:
    explicit BenchWindow(const char* folder);
    MainWindow& window() { return *window_; }
    // Clicks the window's button with this object name, as a user does.
    void click(const char* buttonName);
    // False when the window never came on screen.
    bool shown() const { return shown_; }

private:
    QTemporaryDir scratch_;
    std::unique_ptr<QSettingsBackend> settings_;
    std::unique_ptr<MainWindow> window_;
    bool shown_ = false;
};

// Answers the save dialog with `path`, running `onAccept` just before the dialog's OK.
test::ModalAnswers::Step saveAs(const QString& path, const std::function<void()>& onAccept);

} // namespace lw::bench
