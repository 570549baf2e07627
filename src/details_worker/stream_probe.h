#pragma once

#include <optional>
#include <string>

#include "details/media/media_facts.h"

namespace lw {

// What libavformat makes of a file's content, whatever its name: the container, the codec of
// its main audio stream, and the facts it gives itself (for a video all of them).
struct StreamProbe {
    std::string Container; // libavformat's name of the container it recognised
    std::string AudioCodec;
    MediaFacts Facts;
};

// Nothing for a file whose content is no audio or video container of the known families
// (a picture, a text, a truncated header).
std::optional<StreamProbe> probeStreams(int fileDescriptor);

} // namespace lw
