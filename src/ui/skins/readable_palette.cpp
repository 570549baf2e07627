#include "ui/skins/readable_palette.h"

#include "ui/skins/skin_colours.h"

namespace lw {
namespace {

// A little above the 4.5:1 floor, so that no rounding of a colour can cross it.
constexpr double kReadable = 4.6;

} // namespace

QPalette readablePalette(QPalette palette)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor strongest = textColourOn(window);
        const QColor windowText = readableTone(palette.color(group, QPalette::WindowText), strongest, {window}, kReadable);
        palette.setColor(group, QPalette::WindowText, windowText);
        for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited})
            palette.setColor(group, role, readableTone(palette.color(group, role), windowText, {window}, kReadable));
        // Under the mouse a link turns to the strongest text colour there is on the window,
        // unless the palette's own bright colour already reads there.
        palette.setColor(group, QPalette::BrightText, readableTone(palette.color(group, QPalette::BrightText), strongest, {window}, kReadable));
    }
    return palette;
}

} // namespace lw
