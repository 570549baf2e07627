#pragma once

#include <string>

#include "details/media/media_facts.h"

namespace lw {

// Reads the tags and audio properties of an audio file with TagLib, through the reader of the
// container and codec that libavformat recognised in its content (an Ogg file is read as Ogg
// whatever its name says). Fills what TagLib finds into `facts`, over what libavformat gave;
// returns false when TagLib has no reader for the content or finds it invalid.
bool readAudioTags(int fileDescriptor, const std::string& container, const std::string& audioCodec, MediaFacts& facts);

} // namespace lw
