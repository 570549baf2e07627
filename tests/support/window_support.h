#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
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
class ModalAnswers {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalAnswers(std::vector<Step> steps);
    ~ModalAnswers();

    int answered() const { return answered_; }
    int unexpected() const { return unexpected_; }

private:
    void poll();

    std::vector<Step> steps_;
    QTimer timer_;
    std::vector<QPointer<QWidget>> seen_; // answered and still open
    int answered_ = 0;
    int unexpected_ = 0;
};

// The text of a message box, for steps that check what it says.
QString messageBoxText(QWidget* modal);

} // namespace lw::test
