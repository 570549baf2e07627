#pragma once

#include <QString>

namespace lw {

// The family every listing surface draws in for a family the user chose (window, preview,
// printer, PDF and the tree's printout all ask here, so they all draw in the same one):
// the family itself where it is installed; else the family the desktop's font matching
// puts in its place ("Arial" is Liberation Sans where that is installed), as long as that
// can carry a listing; else the desktop's sans serif face, else the first installed
// family that can. Given as the font database spells it.
QString listingFamily(const QString& chosen);

// Whether a family can carry a listing: it has the Latin letters, it is not a symbol face
// that maps its signs onto them, and it has a bold face for headings and totals (math and
// dingbat faces have none, and a faked bold is drawn twice over).
bool isListingTextFace(const QString& family);

} // namespace lw
