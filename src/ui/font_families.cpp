/*
 * Asks Qt's font database for its families and sorts them, ignoring case.
 */
#include "ui/font_families.h"

#include <QFontDatabase>

namespace lw {

QStringList printerFontFamilies()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace lw
