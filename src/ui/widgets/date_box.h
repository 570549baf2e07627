#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QToolButton;

namespace lw {

// A masked date entry with a calendar pop-up. The text keeps its blanks ("  /  /    " when
// empty), because that is the form the settings store and the runs read; the order of
// day, month and year follows the display date pattern ("dd/mm/yyyy" ...). The box shows the
// locale's date separator ("02.01.2027"); its text, as the program handles it, keeps "/".
class DateBox : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kEmptyText = "  /  /    ";

    explicit DateBox(QWidget* parent);

    void setDateFormat(const std::string& dateFormat, const std::string& separator = "/");
    const std::string& dateFormat() const { return dateFormat_; }

    std::string boxText() const;
    void setBoxText(const std::string& text);

    QLineEdit* edit() const { return edit_; }
    QToolButton* calendarButton() const { return calendarButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCalendar();
    void checkText();

    QLineEdit* edit_;
    QToolButton* calendarButton_;
    std::string dateFormat_ = "mm/dd/yyyy";
    QChar separator_ = u'/';
    bool checking_ = false;
};

} // namespace lw
