#pragma once

#include <QCommonStyle>
#include <QProxyStyle>

namespace lw {

// The look the windows are laid out in, over the platform's own style:
// - group boxes in the classic form, the title set into the top frame line, so the controls
//   laid out below it keep clear of both (the platform style puts the title above the frame
//   and pushes the frame line onto the first row of controls);
// - drop-down lists that open below their box with as many entries as the box asks for;
// - hints that come up quickly.
class LayoutStyle : public QProxyStyle {
public:
    LayoutStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    QCommonStyle classic_; // the group box geometry and frame of the classic look
};

} // namespace lw
