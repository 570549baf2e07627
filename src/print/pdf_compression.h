#pragma once

namespace lw {

// Qt's PDF writer compresses every page at zlib's default level and has no setting for
// it. A listing's pages are text placed glyph by glyph, where the default level spends
// about a third of the time of a PDF listing for a file a fifth smaller than a fast level
// makes. After this call, the PDF written on the calling thread is compressed at that
// faster level; every other thread keeps zlib's default.
void compressPdfFasterOnThisThread();

} // namespace lw
