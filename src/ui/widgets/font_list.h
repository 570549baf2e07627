#pragma once

#include <QStringList>

namespace lw {

// The families of the font lists: sorted without regard to case, each family once; on this
// platform the printer's fonts are the system's.
// Qt tells apart one family installed by several makers with a " [maker]" tag ("C059 [urw]");
// the tag goes, since the listing asks for the family by its name alone.
QStringList familiesOnce(const QStringList& families);

// The installed families, as familiesOnce gives them.
QStringList listingFontFamilies();

// The entry of `families` a font box shows for a chosen family: the family itself when it
// is listed under that very name, else the family the listing is drawn in instead, so
// that the box never names a font the pages do not use. -1 when neither is listed.
int shownFamilyIndex(const QStringList& families, const QString& chosen);

} // namespace lw
