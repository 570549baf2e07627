#include "support/window_support.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "ui/widgets/application_setup.h"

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

ModalAnswers::ModalAnswers(std::vector<Step> steps) : steps_(std::move(steps))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(5);
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::poll()
{
    // A window that was answered and has since closed counts as new when it comes back;
    // one still open is not new when it becomes the active one again after a window it
    // opened has closed.
    std::erase_if(seen_, [](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || std::find(seen_.begin(), seen_.end(), modal) != seen_.end())
        return;
    seen_.emplace_back(modal);
    if (answered_ >= static_cast<int>(steps_.size())) {
        ++unexpected_;
        qWarning("unexpected modal window: %s %s", modal->metaObject()->className(), qPrintable(messageBoxText(modal)));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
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
