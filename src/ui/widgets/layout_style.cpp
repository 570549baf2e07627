/*
 * Changes a few answers of the platform's style and passes everything else on to it. Group boxes
 * are handed to a separate common style for both geometry and drawing.
 */
#include "ui/widgets/layout_style.h"

namespace lw {
namespace {

// In milliseconds, the time before a hint appears.
constexpr int kHintDelay = 200;

} // namespace

LayoutStyle::LayoutStyle() = default;

int LayoutStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return kHintDelay;
    case SH_ComboBox_Popup:
        // Not a menu that grows to hold every entry: the levels list shows six at a time.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
}

QRect LayoutStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                  const QWidget* widget) const
{
    // Must cover the same controls as drawComplexControl: with geometry from one style and drawing
    // from another, the title and contents would not fit the painted frame.
    if (control == CC_GroupBox)
        return classic_.subControlRect(control, option, subControl, widget);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void LayoutStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // The return keeps the platform style from painting its own group box over this one.
    if (control == CC_GroupBox) {
        classic_.drawComplexControl(control, option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace lw
