#include "support/window_support.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "ui/application_setup.h"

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
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_)
        return;
    last_ = modal;
    if (answered_ >= static_cast<int>(steps_.size())) {
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Counted first: a step may open a window of its own (a question) and meet the next step.
    const Step step = steps_[static_cast<std::size_t>(answered_++)];
    step(modal);
}

QString messageBoxText(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->text() : QString();
}

} // namespace lw::test
