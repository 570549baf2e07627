/*
 * Runs one job at a time for a window, on the caller's thread. start() disables the run commands,
 * calls the body with the status bar host, restores the commands and then reports the outcome. A
 * close that arrives while the body lets events through goes to holdClose(), which asks for a
 * cancel and leaves the closing to start().
 */
#include "ui/window_run.h"

#include <QMessageBox>
#include <QWidget>
#include <exception>


namespace lw {

WindowRun::WindowRun(QWidget& window, StatusPanels& panels, QString title)
    : window_(window), title_(std::move(title)), host_(std::make_unique<StatusBarHost>(panels))
{
}

WindowRun::~WindowRun() = default;

void WindowRun::setRunCommands(std::vector<QWidget*> commands)
{
    commands_.assign(commands.begin(), commands.end());
}

bool WindowRun::start(const std::function<void(RunHost&)>& body, const std::function<void()>& afterwards)
{
    if (underWay_)
        return false;
    underWay_ = true;
    std::vector<bool> wereEnabled;
    for (const QPointer<QWidget>& command : commands_) {
        // A command already deleted still gets an entry, so that the indexes match commands_ when
        // the states are restored.
        wereEnabled.push_back(command && command->isEnabled());
        if (command)
            command->setEnabled(false);
    }
    host_->beginRun();
    QString failure;
    // Kept apart from the text, since what() may be empty.
    bool returned = false;
    try {
        body(*host_);
        returned = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Cleared before any message box or `afterwards`, so that a new run can start and holdClose()
    // no longer holds the window, including for the close() below.
    underWay_ = false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i])
            commands_[i]->setEnabled(wereEnabled[i]);
    }

    if (!returned) {
        host_->setStatus({});
        host_->offerCancel(false);
        QMessageBox::critical(&window_, title_, failure);
    } else {
        if (host_->readErrorCount() > 0) {
            // The listing lacks what could not be read: say so rather than let it look complete.
            QString text = QStringLiteral("Folders or files that could not be read: %1").arg(host_->readErrorCount());
            for (const std::string& message : host_->readErrors())
                text += QLatin1Char('\n') + QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
            QMessageBox::warning(&window_, title_, text);
        }
        if (afterwards)
            afterwards();
    }
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        window_.close();
    }
    return true;
}

bool WindowRun::holdClose()
{
    if (!underWay_)
        return false;
    closeAfterRun_ = true;
    host_->requestCancel();
    return true;
}

} // namespace lw
