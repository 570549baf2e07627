#pragma once

#include <QPalette>

namespace lw {

// `palette` with the roles that captions and links are drawn in (WindowText, Link,
// LinkVisited, BrightText) made readable on its Window colour: a role that already reads at
// 4.5:1 or more is kept; one that does not is moved towards the window's text colour just
// as far as it takes. Skin files and the platform's own palette may lack or mis-set these
// roles; every window can then take its captions from the palette alone.
QPalette readablePalette(QPalette palette);

} // namespace lw
