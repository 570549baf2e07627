#include "print/listing_family.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QStringList>
#include <algorithm>

namespace lw {
namespace {

// The family the desktop's font matching (fontconfig, through Qt) draws a request in.
QString matchedFamily(const QString& requested)
{
    return QFontInfo(QFont(requested)).family();
}

} // namespace

bool isListingTextFace(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
        return false;
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold && !QFontDatabase::italic(family, style);
    });
}

QString listingFamily(const QString& chosen)
{
    if (!chosen.trimmed().isEmpty()) {
        const QString matched = matchedFamily(chosen);
        // A family that is installed is the user's choice, whatever it looks like.
        if (QFontDatabase::hasFamily(chosen) || isListingTextFace(matched))
            return matched;
    }
    // The desktop's own sans serif face: what fontconfig gives for "sans-serif".
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    sans.setFamilies({QStringLiteral("sans-serif")});
    const QString desktopSans = QFontInfo(sans).family();
    if (isListingTextFace(desktopSans))
        return desktopSans;
    QStringList installed = QFontDatabase::families();
    installed.sort(Qt::CaseInsensitive);
    for (const QString& family : installed) {
        if (isListingTextFace(family))
            return family;
    }
    return desktopSans;
}

} // namespace lw
