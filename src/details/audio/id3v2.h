#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/byte_source.h"

namespace lw {

// The size in bytes of the ID3v2 tag the source starts with (header, frames, padding and a
// footer when flagged), or 0 when the source does not start with "ID3" or the stored size
// does not fit in the source.
std::uint64_t leadingId3v2TagSize(const ByteSource& source);

// What the ID3v2 tag (major versions 2, 3 and 4) at the start of one file holds. Texts are
// UTF-8 whatever encoding the frame used.
struct Id3v2Tag {
    bool Exists = false;        // the file starts with "ID3"
    std::uint8_t VersionID = 0; // major version from the tag header
    std::uint64_t Size = 0;     // whole tag in bytes; 0 when the stored size exceeds the file

    // Title, Artist and Album fall back to the content group, the original artist and the
    // original album title when their own frame is missing or empty.
    std::string Title;
    std::string Artist;
    std::string Album;

    // Read along with the others; the listing shows none of them.
    std::string TrackString;
    int Track = 0; // leading number of TrackString ("3/12" gives 3), 0 when there is none
    std::string Year;
    std::string Genre;
    std::string Comment;
    std::string Composer;
    std::string Encoder;
    std::string Copyright;
    std::string Language;
    std::string Link;
    std::string RecordingTime; // original release year in version-2 tags
    std::string OriginalArtist;
    std::string ContentGroup;
    std::string OriginalAlbum;
    std::string SizeText;
};

// Reads the tag of the file at `path`. No value only when the first 10 bytes cannot be read
// (the path is not a readable regular file, or the file is shorter); a value otherwise,
// whether or not a tag was found: look at Exists as well.
std::optional<Id3v2Tag> readId3v2Tag(const std::string& path);
std::optional<Id3v2Tag> readId3v2Tag(const ByteSource& source);

} // namespace lw
