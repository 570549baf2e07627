#include "ui/main_window/status_bar_host.h"

#include <QCoreApplication>

#include "listing/status_texts.h"
#include "ui/main_window/status_panels.h"

namespace lw {
namespace {

// Often enough for repaints and a Cancel press to feel immediate; rare enough that a run
// over many small folders does not spend its time in the event loop.
constexpr auto kEventInterval = std::chrono::milliseconds(20);
constexpr std::size_t kReadErrorsKept = 10;

} // namespace

StatusBarHost::StatusBarHost(StatusPanels& panels) : panels_(panels) {}

void StatusBarHost::beginRun()
{
    cancelRequested_ = false;
    lastEvents_ = {};
    readErrors_.clear();
    readErrorCount_ = 0;
}

void StatusBarHost::reportReadError(const std::string& message)
{
    if (readErrors_.size() < kReadErrorsKept)
        readErrors_.push_back(message);
    ++readErrorCount_;
}

void StatusBarHost::setStatus(const std::string& text)
{
    // File names need not be valid UTF-8; the bar shows what can be decoded.
    panels_.setPanelText(0, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void StatusBarHost::setProgress(const RunProgress& progress)
{
    if (progress.folders > 1)
        panels_.showProgress(progress.foldersListed, progress.folders);
}

void StatusBarHost::offerCancel(bool offered)
{
    // The bar belongs to a run under way: it goes when the run's Cancel does.
    if (!offered)
        panels_.hideProgress();
    cancelOffered_ = offered;
    panels_.setPanelText(1, offered ? QString::fromLatin1(status_text::kCancel) : QString());
}

void StatusBarHost::handlePendingInput()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastEvents_ < kEventInterval)
        return;
    lastEvents_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace lw
