#pragma once

#include <string>

#include "details/media/media_facts.h"
#include "listing/detail_line.h"

namespace lw {

// Whether a file of this upper-cased extension is handed to the details worker when every
// format is asked for: the extensions of audio and video files, and none at all. The worker
// goes by the content, so a wrong name among these is read for what the file is; other
// extensions are not tried, as opening every file of a listing would cost more than its walk.
bool mayHoldMedia(const std::string& extension);

// The MP3 Info line of an audio file read by the libraries: "artist - album - title -
// duration", and for a video the frame size after one more " - ", "WIDTHxHEIGHT".
DetailLine mediaDetailLine(const MediaFacts& facts);

} // namespace lw
