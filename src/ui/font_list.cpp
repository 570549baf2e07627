#include "ui/font_list.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace lw {

QStringList familiesOnce(const QStringList& families)
{
    static const QRegularExpression makerTag(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : families) {
        family.remove(makerTag);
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

int fallbackFontIndex(const QStringList& families, const std::function<bool(const QString&)>& showsLatin)
{
    if (families.size() < 3)
        return -1;
    if (showsLatin(families[2]))
        return 2;
    for (int i = 0; i < families.size(); ++i) {
        if (showsLatin(families[i]))
            return i;
    }
    return 2;
}

bool fontShowsLatin(const QString& family)
{
    // A symbol font maps its signs onto the ASCII codes, so it claims Latin too ("D050000L"
    // from OpenType does); its Symbol writing system gives it away.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

} // namespace lw
