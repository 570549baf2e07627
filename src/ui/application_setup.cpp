#include "ui/application_setup.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace lw {
namespace {

constexpr int kHintDelay = 200;
constexpr int kHintShownFor = 32000;

// The look the fixed layouts were drawn for, over the platform's own style.
class LayoutStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        switch (hint) {
        case SH_ToolTip_WakeUpDelay:
            // Hints come up quickly...
            return kHintDelay;
        case SH_ComboBox_Popup:
            // A list drops down below its box and shows as many entries as the box asks for
            // (six for the levels), instead of a menu that grows to hold them all.
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }
};

// ...and stay long enough to read two lines, however short they are.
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
