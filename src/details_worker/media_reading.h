#pragma once

#include <optional>

#include "details/media/media_facts.h"

namespace lw {

// The facts of one audio or video file, by its content: libavformat recognises the container
// and gives a video's frame size and length; an audio file's tags and length come from
// TagLib where it reads the format, else from libavformat.
std::optional<MediaFacts> readMediaFacts(int fileDescriptor);

} // namespace lw
