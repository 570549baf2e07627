#include <cstddef>
#include <cstdint>

#include "details/audio/mpeg_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lw::MemorySource source(data, size);
    const lw::MpegAudioInfo info = lw::readMpegAudioInfo(source);
    // A found frame always names a known version, layer and sampling frequency.
    if (info.Status == lw::MpegReadStatus::Read && info.Version != 0 && (info.Layer == 0 || info.SampleRate == 0))
        __builtin_trap();
    return 0;
}
