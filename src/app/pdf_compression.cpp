#include "app/pdf_compression.h"

#include <atomic>
#include <zlib.h>

namespace lw {
namespace {

std::atomic<bool> compressFaster {false};

} // namespace

void compressPdfFaster()
{
    compressFaster.store(true, std::memory_order_relaxed);
}

} // namespace lw

// zlib's deflateInit_ with the level chosen here where the caller asked for the default; with
// the default level it does exactly what zlib's does (the same window, memory level and
// strategy). It must be the executable's: the executable comes first in the process's symbol
// scope, so Qt Gui, loaded later with the module, binds this one rather than zlib's. A copy in
// the module would lose to the zlib that Qt Core brought in with the executable. The build
// exports it from the executable (--export-dynamic-symbol), and the test of the --pdf
// command's streams checks that it is the one in force.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && lw::compressFaster.load(std::memory_order_relaxed))
        level = lw::kPdfDeflateLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
