#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

namespace lw {

// How the tree's size column shows a file's size; the numbers are the stored ones.
enum class TreeSizeFormat { Bytes = 0, Kilobytes = 1, Automatic = 2 };

// "5,000,000" in bytes; "4,883 KB" in whole kilobytes rounded up, so that no file that has
// content shows as 0 KB; automatically "1 byte", "999 bytes", "1.5 KB" or "4.8 MB", one
// decimal rounded half up, the unit chosen so that the number stays below 1,024. Separators
// are the locale's.
QString treeSizeText(std::uint64_t size, TreeSizeFormat format, const QLocale& locale);

} // namespace lw
