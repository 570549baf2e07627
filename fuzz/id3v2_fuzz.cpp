#include <cstddef>
#include <cstdint>

#include "details/audio/id3v2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lw::MemorySource source(data, size);
    lw::TID3v2 tag;
    const bool read = tag.ReadFromSource(source);
    // Kept frames are at most 500 bytes, and UTF-16 at most triples in UTF-8.
    if (tag.Title.size() > 1500 || tag.Artist.size() > 1500 || tag.Album.size() > 1500)
        __builtin_trap();
    if (read != (size >= 10) || tag.Size > size)
        __builtin_trap();
    return 0;
}
