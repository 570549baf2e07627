#include <cstddef>
#include <cstdint>
#include <optional>

#include "details/audio/id3v2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lw::MemorySource source(data, size);
    const std::optional<lw::Id3v2Tag> tag = lw::readId3v2Tag(source);
    if (tag.has_value() != (size >= 10))
        __builtin_trap();
    if (!tag)
        return 0;
    // Kept frames are at most 500 bytes, and UTF-16 at most triples in UTF-8.
    if (tag->Title.size() > 1500 || tag->Artist.size() > 1500 || tag->Album.size() > 1500)
        __builtin_trap();
    if (tag->Size > size)
        __builtin_trap();
    return 0;
}
