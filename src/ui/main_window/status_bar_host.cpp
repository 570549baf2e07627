#include "ui/main_window/status_bar_host.h"

#include <QCoreApplication>

#include "listing/status_texts.h"
#include "ui/main_window/status_panels.h"

namespace lw {
namespace {

// status_text::kCancel, marked so that its translation is kept with the window's.
[[maybe_unused]] constexpr const char* kCancelCaption = QT_TRANSLATE_NOOP("lw::StatusBarHost", " Cancel");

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

void StatusBarHost::offerCancel(bool offered)
{
    cancelOffered_ = offered;
    // The engine's text, in the window's language.
    panels_.setPanelText(1, offered ? QCoreApplication::translate("lw::StatusBarHost", status_text::kCancel) : QString());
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
