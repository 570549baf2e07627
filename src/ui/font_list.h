#pragma once

#include <QStringList>
#include <functional>

namespace lw {

// The families of the font lists: sorted without regard to case, each family once; on this
// platform the printer's fonts are the system's.
// Qt tells apart one family installed by several makers with a " [maker]" tag ("C059 [urw]");
// the tag goes, since the listing asks for the family by its name alone.
QStringList familiesOnce(const QStringList& families);

// The installed families, as familiesOnce gives them.
QStringList listingFontFamilies();

// The font taken when the stored name is not in the list: the third, as it always was. But
// when the third cannot show Latin letters (a symbol font such as "D050000L" comes third
// on many systems without "Arial"), listings in it could not be read: then the first that
// can. -1 when there are fewer than three.
int fallbackFontIndex(const QStringList& families, const std::function<bool(const QString&)>& showsLatin);

// Whether the family has the Latin letters.
bool fontShowsLatin(const QString& family);

} // namespace lw
