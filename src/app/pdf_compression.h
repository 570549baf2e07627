#pragma once

namespace lw {

// deflate's fast strategy, with a longer search than level 1: nearly its speed, a noticeably
// smaller file.
inline constexpr int kPdfDeflateLevel = 3;

// Qt's PDF writer compresses every stream at zlib's default level and has no setting for
// it. A listing's pages are text placed glyph by glyph, where the default level costs a
// --pdf about a sixth more processor time than this one, for a file a fifth smaller. From
// this call on, every deflate in the process that asks for the default level gets the faster
// one instead: for the --pdf command, whose process writes nothing else that deflates.
void compressPdfFaster();

} // namespace lw
