#include "support/window_support.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>

#include "ui/widgets/application_setup.h"

// The test programs report a failure to GoogleTest; the bench programs that drive the window
// with the same helper have no GoogleTest and say it on stderr.
#ifdef LW_FAILURES_TO_GTEST
#include <gtest/gtest.h>
#define LW_REPORT_FAILURE(message) ADD_FAILURE() << (message)
#else
#define LW_REPORT_FAILURE(message) qCritical("%s", (message).c_str())
#endif

namespace lw::test {

QApplication& testApplication()
{
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        // Kept to the end of the program: windows of every test belong to it.
        auto* made = new QApplication(argc, argv);
        setUpApplication(*made);
        return made;
    }();
    return *application;
}

namespace {

// Calls back when a watched window is hidden: a hide is sent to the window at once, so it is
// seen even when no event loop turns between a dialog's close and its next show.
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void(QObject*)> hidden) : hidden_(std::move(hidden)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            hidden_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> hidden_;
};

void closeModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

ModalAnswers::ModalAnswers(std::vector<Step> steps, std::chrono::milliseconds answerLimit)
    : steps_(std::move(steps)), answerLimit_(answerLimit),
      hideWatch_(std::make_unique<HideWatch>([this](QObject* window) { forget(window); }))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(5);
}

ModalAnswers::~ModalAnswers()
{
    for (const Answered& entry : seen_)
        if (entry.window)
            entry.window->removeEventFilter(hideWatch_.get());
}

void ModalAnswers::forget(QObject* window)
{
    window->removeEventFilter(hideWatch_.get());
    std::erase_if(seen_, [window](const Answered& entry) { return entry.window == window; });
}

void ModalAnswers::closeOverdue()
{
    const auto now = std::chrono::steady_clock::now();
    for (const Answered& entry : std::vector<Answered>(seen_)) {
        if (!entry.window || now - entry.at < answerLimit_)
            continue;
        const std::string message = std::string("the modal window ") + entry.window->metaObject()->className() + " \"" +
            entry.window->windowTitle().toStdString() + "\" was still open " + std::to_string(answerLimit_.count()) +
            " ms after its answer; closed";
        LW_REPORT_FAILURE(message);
        forget(entry.window);
        closeModal(entry.window);
    }
}

void ModalAnswers::poll()
{
    // A window still open is not new when it becomes the active one again after a window it
    // opened has closed; one that was hidden has left seen_ and is new when it comes back.
    std::erase_if(seen_, [](const Answered& entry) { return !entry.window; });
    closeOverdue();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() ||
        std::any_of(seen_.begin(), seen_.end(), [modal](const Answered& entry) { return entry.window == modal; }))
        return;
    seen_.push_back({modal, std::chrono::steady_clock::now()});
    modal->installEventFilter(hideWatch_.get());
    if (answered_ >= static_cast<int>(steps_.size())) {
        ++unexpected_;
        qWarning("unexpected modal window: %s %s", modal->metaObject()->className(), qPrintable(messageBoxText(modal)));
        closeModal(modal);
        return;
    }
    // Counted first: a step may open a window of its own (a question) and meet the next
    // step. Run from the event queue, not from this timer's signal: a timer does not fire
    // again while its own signal is still being handled.
    const Step step = steps_[static_cast<std::size_t>(answered_++)];
    QMetaObject::invokeMethod(&timer_, [step, modal = QPointer<QWidget>(modal)] {
        if (modal)
            step(modal);
    }, Qt::QueuedConnection);
}

QString messageBoxText(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->text() : QString();
}

} // namespace lw::test
