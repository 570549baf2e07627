/*
 * Carries one run at a time from start to finish and keeps the window's commands out of its way.
 * start() notes and switches off the commands, hands the status bar host to the body, restores the
 * commands, then reports an error, or any read failures before calling `afterwards`. holdClose()
 * can arrive while the body lets events through; it only sets a flag and requests a cancel, and
 * start() closes the window as its last step.
 */
#include "ui/main_window/window_run.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <exception>


namespace lw {
namespace {

bool commandEnabled(const QObject* command)
{
    if (const auto* widget = qobject_cast<const QWidget*>(command))
        return widget->isEnabled();
    if (const auto* action = qobject_cast<const QAction*>(command))
        return action->isEnabled();
    return false;
}

void enableCommand(QObject* command, bool enabled)
{
    if (auto* widget = qobject_cast<QWidget*>(command))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(command))
        action->setEnabled(enabled);
}

} // namespace

WindowRun::WindowRun(QWidget& window, StatusPanels& panels, QString title)
    : window_(window), title_(std::move(title)), host_(std::make_unique<StatusBarHost>(panels))
{
}

WindowRun::~WindowRun() = default;

void WindowRun::setRunCommands(std::vector<QObject*> commands)
{
    commands_.assign(commands.begin(), commands.end());
}

bool WindowRun::start(const std::function<void(RunHost&)>& body, const std::function<void()>& afterwards)
{
    // The body handles window events, so a second start can arrive from inside the first.
    if (underWay_)
        return false;
    underWay_ = true;
    std::vector<bool> wereEnabled;
    for (const QPointer<QObject>& command : commands_) {
        // A deleted command records false rather than being skipped, so wereEnabled keeps the same
        // indexes as commands_.
        wereEnabled.push_back(command && commandEnabled(command));
        if (command)
            enableCommand(command, false);
    }
    host_->beginRun();
    QString failure;
    bool returned = false;
    try {
        body(*host_);
        returned = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Cleared before the message boxes below, so holdClose() no longer holds back a close asked
    // for while one is open.
    underWay_ = false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i])
            enableCommand(commands_[i], wereEnabled[i]);
    }

    if (!returned) {
        host_->setStatus({});
        host_->offerCancel(false);
        QMessageBox::critical(&window_, title_, failure);
    } else {
        if (host_->readErrorCount() > 0) {
            // The listing lacks what could not be read: say so rather than let it look complete.
            QString text = QCoreApplication::translate("lw::WindowRun", "Folders or files that could not be read: %1").arg(host_->readErrorCount());
            // The bar keeps saying it once the box is closed; a cancelled run keeps its own text.
            if (!host_->cancelRequested())
                host_->setStatus((QLatin1Char(' ') + text).toStdString());
            // With 25 failures the count above reads 25, but ten messages follow, as the host
            // keeps no more.
            for (const std::string& message : host_->readErrors())
                text += QLatin1Char('\n') + QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
            QMessageBox::warning(&window_, title_, text);
        }
        if (afterwards)
            afterwards();
    }
    if (closeAfterRun_) {
        // Cleared before closing, so a close that the window refuses does not carry over to the
        // next run.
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
