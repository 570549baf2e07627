#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <ostream>

class QApplication;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace lw::test {

// The one application object of a window test program, made on first use with the
// look the program itself sets up. Windows are drawn offscreen unless told otherwise.
QApplication& testApplication();

// Answers the modal windows a command opens, in the order they come up: each step is
// given the window and must close it. A window that comes up after the last step is
// counted as unexpected and rejected, so a command that opens too much cannot hang a test.
// A window shown again after it was hidden (a dialog the program keeps and reuses) comes
// up anew. One still open `answerLimit` after its answer (a step that failed half-way, a
// window that ignores its close) fails the test and is closed, so that no test hangs.
class ModalAnswers {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalAnswers(std::vector<Step> steps, std::chrono::milliseconds answerLimit = std::chrono::seconds(30));
    ~ModalAnswers();

    int answered() const { return answered_; }
    int unexpected() const { return unexpected_; }

private:
    struct Answered {
        QPointer<QWidget> window;
        std::chrono::steady_clock::time_point at;
    };

    void poll();
    void forget(QObject* window);
    void closeOverdue();

    std::vector<Step> steps_;
    std::chrono::milliseconds answerLimit_;
    QTimer timer_;
    std::unique_ptr<QObject> hideWatch_; // sees an answered window hide, even outside any event loop
    std::vector<Answered> seen_;         // answered and still open
    int answered_ = 0;
    int unexpected_ = 0;
};

// The text of a message box, for steps that check what it says.
QString messageBoxText(QWidget* modal);

} // namespace lw::test
