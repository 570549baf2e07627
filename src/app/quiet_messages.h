#pragma once

namespace lw {

// Quiet mode means no output but errors: Qt's own debug, information and warning messages
// (a missing XDG_RUNTIME_DIR, the font fallback's "OpenType support missing" for each font
// it tries on a script no installed font shapes) are dropped from here on. Critical and
// fatal messages still reach stderr.
void keepOnlyQtErrors();

} // namespace lw
