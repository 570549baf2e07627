/*
 * Cleans and sorts font family names for a list, and finds the entry that stands for a chosen
 * family.
 */
#include "ui/widgets/font_list.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include "print/listing_family.h"

namespace lw {

QStringList familiesOnce(const QStringList& families)
{
    // Matches only a bracketed tag that ends the name, together with the space before it.
    static const QRegularExpression makerTag(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : families) {
        family.remove(makerTag);
        // Compared after the tag is gone, so that "C059 [urw]" and "C059" give one entry.
        if (!names.contains(family))
            names.append(family);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList listingFontFamilies()
{
    return familiesOnce(QFontDatabase::families());
}

int shownFamilyIndex(const QStringList& families, const QString& chosen)
{
    const int listed = families.indexOf(chosen);
    return listed >= 0 ? listed : families.indexOf(listingFamily(chosen));
}

} // namespace lw
