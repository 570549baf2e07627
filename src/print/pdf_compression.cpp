#include "print/pdf_compression.h"

#include <zlib.h>

namespace lw {
namespace {

// deflate's fast strategy, with a longer search than level 1: nearly its speed, a
// noticeably smaller file.
constexpr int kFastLevel = 3;

thread_local bool compressFaster = false;

} // namespace

void compressPdfFasterOnThisThread()
{
    compressFaster = true;
}

} // namespace lw

// zlib's deflateInit_ with the level chosen here where the caller asked for the default.
// Defined in the program, it stands in for the library's own for every caller, Qt
// included; with the default level it does exactly what zlib's does (the same window,
// memory level and strategy).
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && lw::compressFaster)
        level = lw::kFastLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
