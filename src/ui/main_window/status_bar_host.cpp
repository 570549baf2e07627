#include "ui/main_window/status_bar_host.h"

#include <QCoreApplication>
#include <string_view>

#include "listing/status_texts.h"
#include "ui/main_window/status_panels.h"

namespace lw {
namespace {

// The engine's status texts (listing/status_texts.h), marked so that their translations are
// kept with the window's. A run's text begins with one of them; what follows (a folder, a
// count) is shown as it is.
constexpr const char* kEngineTexts[] = {
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Cancel"),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Processing directory "),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Retrieving directory names: "),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Export canceled"),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Printing canceled"),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Preview canceled"),
    QT_TRANSLATE_NOOP("lw::StatusBarHost", " Compare canceled"),
};

QString translated(std::string_view text)
{
    for (std::string_view source : kEngineTexts) {
        if (text.starts_with(source)) {
            const std::string_view rest = text.substr(source.size());
            return QCoreApplication::translate("lw::StatusBarHost", source.data()) +
                QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
        }
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
    panels_.setPanelText(0, translated(text));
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
    // The engine's text, in the window's language.
    panels_.setPanelText(1, offered ? translated(status_text::kCancel) : QString());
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
