#include "ui/widgets/application_setup.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "ui/widgets/layout_style.h"

namespace lw {
namespace {

constexpr int kHintShownFor = 32000;

// Hints stay long enough to read two lines, however short they are.
class HintDuration : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, {}, kHintShownFor);
        return true;
    }
};

} // namespace

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Listwright"));
    application.setStyle(new LayoutStyle);
    application.installEventFilter(new HintDuration(&application));
    // The windows have fixed sizes: a font with known, Arial-like widths keeps every
    // caption inside its control.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

} // namespace lw
