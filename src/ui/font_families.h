#pragma once

#include <QStringList>

namespace lw {

// The fonts a listing can be printed in, sorted without regard to case: on this platform
// the printer's fonts are the system's.
QStringList printerFontFamilies();

} // namespace lw
