#pragma once

namespace lw {

// On the command line Qt's own messages (a missing XDG_RUNTIME_DIR, a font fallback) go to
// stderr as the program's do: each line begins with "listwright: ", and no message lands
// inside the progress line. Quiet mode means no output but errors: Qt's debug, information
// and warning messages are dropped from here on, critical and fatal ones still shown.
void routeQtMessages(bool quiet);

} // namespace lw
