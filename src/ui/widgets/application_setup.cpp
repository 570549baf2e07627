#include "ui/widgets/application_setup.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "ui/widgets/layout_style.h"
#include "ui/widgets/screen_placement.h"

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
    // The windows are laid out for whatever font the desktop gives them; none is set here.
    keepWindowsOnScreen(application);
}

} // namespace lw
