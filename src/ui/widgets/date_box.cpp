#include "ui/widgets/date_box.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "listing/run_setup.h"

namespace lw {
namespace {

// Every field letter becomes a digit place; "/" becomes the separator shown.
QString inputMaskFor(const std::string& dateFormat, QChar separator)
{
    QString mask;
    for (char c : dateFormat) {
        if (c != '/')
            mask += QLatin1Char('9');
        else if (QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;").contains(separator))
            mask += QLatin1Char('\\') + separator; // a mask letter stands for itself only when escaped
        else
            mask += separator;
    }
    return mask + QStringLiteral("; ");
}

// A separator of one character is shown as it is; any other keeps "/".
QChar shownSeparator(const std::string& separator)
{
    const QString text = QString::fromStdString(separator);
    return text.size() == 1 && !text[0].isDigit() && !text[0].isSpace() ? text[0] : QChar(u'/');
}

} // namespace

DateBox::DateBox(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), calendarButton_(new QToolButton(this))
{
    edit_->setInputMask(inputMaskFor(dateFormat_, separator_));
    edit_->installEventFilter(this);
    calendarButton_->setText(QStringLiteral("\u25BE"));
    calendarButton_->setFocusPolicy(Qt::NoFocus);
    calendarButton_->setToolTip(tr("Choose a date"));
    connect(calendarButton_, &QToolButton::clicked, this, &DateBox::showCalendar);
}

void DateBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int buttonWidth = height();
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    calendarButton_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

void DateBox::setDateFormat(const std::string& dateFormat, const std::string& separator)
{
    const QChar shown = shownSeparator(separator);
    if (dateFormat == dateFormat_ && shown == separator_)
        return;
    // The date shown stays the same date: its text is written again in the new order (a
    // box left as it was would turn 03/01 from March 1 into January 3).
    const std::optional<int> day = parseDateBox(boxText(), dateFormat_);
    dateFormat_ = dateFormat;
    separator_ = shown;
    edit_->setInputMask(inputMaskFor(dateFormat_, separator_));
    setBoxText(day ? dateBoxText(*day / 10000, *day / 100 % 100, *day % 100, dateFormat_) : std::string());
}

std::string DateBox::boxText() const
{
    // displayText keeps the blanks of unfilled places; text() would drop them.
    QString text = edit_->displayText();
    for (qsizetype i = 0; i < text.size() && i < qsizetype(dateFormat_.size()); ++i) {
        if (dateFormat_[i] == '/')
            text[i] = u'/';
    }
    return text.toStdString();
}

void DateBox::setBoxText(const std::string& text)
{
    // Place character by character, so blanks keep their places instead of being skipped.
    QString shown;
    const QString given = QString::fromStdString(text);
    for (int i = 0; i < int(dateFormat_.size()); ++i) {
        if (dateFormat_[i] == '/')
            shown += separator_;
        else
            shown += i < given.size() && given[i].isDigit() ? given[i] : QChar(u' ');
    }
    edit_->setText(shown);
}

void DateBox::showCalendar()
{
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setGridVisible(true);
    layout->addWidget(calendar);
    if (const auto day = parseDateBox(boxText(), dateFormat_))
        calendar->setSelectedDate(QDate(*day / 10000, *day / 100 % 100, *day % 100));
    // A click or Enter picks the date; Escape closes the pop-up as every pop-up does.
    const auto pick = [this, popup](const QDate& date) {
        setBoxText(dateBoxText(date.year(), date.month(), date.day(), dateFormat_));
        popup->close();
    };
    connect(calendar, &QCalendarWidget::clicked, popup, pick);
    connect(calendar, &QCalendarWidget::activated, popup, pick);
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    // The keys of a drop-down list open the calendar: Alt+Down and F4.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier))) {
            showCalendar();
            return true;
        }
    }
    // Leaving for a pop-up (the calendar, a menu) or another window is not leaving the box.
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            checkText();
    }
    return QWidget::eventFilter(watched, event);
}

// A box is either blank or a real date once it is left, so the runs never see half a date.
void DateBox::checkText()
{
    if (checking_)
        return;
    const std::string text = boxText();
    if (dateBoxIsBlank(text) || parseDateBox(text, dateFormat_))
        return;
    checking_ = true;
    QMessageBox::warning(window(), QStringLiteral("Listwright"),
                         tr("'%1' is not a valid date").arg(edit_->displayText())); // as the user sees it
    edit_->setFocus();
    checking_ = false;
}

} // namespace lw
