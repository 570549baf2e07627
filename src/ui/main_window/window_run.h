#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ui/main_window/status_bar_host.h"

class QObject;
class QWidget;

namespace lw {

class StatusPanels;

// The one run the main window allows at a time (export, print or preview) and what
// surrounds it: the status bar as the run's host, the commands that wait meanwhile, an
// error that ends the run, and a close of the window asked for while it runs.
//
// The run keeps the window's thread and lets input through at its check points: a window
// opened from there would hold the run until it closed, and a new selection would move the
// ground under it. So every command that opens a window or changes the selection waits too.
class WindowRun {
public:
    // `title` heads the message box that reports an error.
    WindowRun(QWidget& window, StatusPanels& panels, QString title);
    ~WindowRun();

    // Controls and menu actions, disabled while a run is under way and given back their own
    // state afterwards, so a command that was disabled for another reason stays so.
    void setRunCommands(std::vector<QObject*> commands);

    bool underWay() const { return underWay_; }
    StatusBarHost& host() { return *host_; }

    // Runs `body` with the status bar as its host, then `afterwards` when the body returned
    // (cancelled or not). An error that ends the body clears the status bar and is shown
    // with its own text instead. When the window was asked to close meanwhile, it closes
    // last. Refused (false) while a run is under way: the run state and the status bar
    // serve a single run.
    bool start(const std::function<void(RunHost&)>& body, const std::function<void()>& afterwards = {});

    // For the window's close: while a run is under way the close waits. The run is
    // cancelled and the window closes once it has returned (true: ignore this close).
    bool holdClose();

private:
    QWidget& window_;
    QString title_;
    std::unique_ptr<StatusBarHost> host_;
    std::vector<QPointer<QObject>> commands_;
    bool underWay_ = false;
    bool closeAfterRun_ = false;
};

} // namespace lw
