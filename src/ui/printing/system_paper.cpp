#include "ui/printing/system_paper.h"

#include <QPrinterInfo>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "print/paper_choice.h"

namespace lw {
namespace {

// One question to the print system, answered on a thread of its own. A server that never
// answers keeps that thread waiting inside libcups; the question is then given up, not
// the thread stopped (libcups offers no way to), and the thread ends whenever libcups does.
struct PrinterPaperQuestion {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<QPageSize> paper; // the default printer's, when there is one
};

// While a question is unanswered, later ones wait for the same answer rather than start
// another thread that would wait as long.
std::shared_ptr<PrinterPaperQuestion> askPrintSystem()
{
    static std::mutex pendingMutex;
    static std::shared_ptr<PrinterPaperQuestion> pending;
    const std::lock_guard lock(pendingMutex);
    if (pending) {
        const std::lock_guard answerLock(pending->mutex);
        if (!pending->done)
            return pending;
    }
    pending = std::make_shared<PrinterPaperQuestion>();
    std::thread([question = pending] {
        std::optional<QPageSize> paper;
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (!printer.isNull()) {
            const QPageSize size = printer.defaultPageSize();
            if (size.isValid())
                paper = size;
        }
        const std::lock_guard answerLock(question->mutex);
        question->paper = paper;
        question->done = true;
        question->answered.notify_all();
    }).detach();
    return pending;
}

} // namespace

std::optional<QPageSize> systemPaperUnlessStopped(const std::function<bool()>& stopRequested)
{
    const std::shared_ptr<PrinterPaperQuestion> question = askPrintSystem();
    const auto deadline = std::chrono::steady_clock::now() + kPrintSystemDeadline;
    std::optional<QPageSize> printerPaper;
    {
        std::unique_lock lock(question->mutex);
        while (!question->done && std::chrono::steady_clock::now() < deadline) {
            if (stopRequested && stopRequested())
                return std::nullopt;
            const auto wakeUp = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            question->answered.wait_until(lock, wakeUp);
        }
        if (question->done)
            printerPaper = question->paper;
    }
    if (printerPaper)
        return printerPaper;
    return configuredOrLocalePaper(PaperConfiguration::fromEnvironment());
}

QPageSize systemPaper()
{
    return *systemPaperUnlessStopped({});
}

} // namespace lw
