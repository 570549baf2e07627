#pragma once

#include <string>
#include <utility>

#include "details/audio/mpeg_audio.h"
#include "details/document/document_summary.h"

namespace lw {

// Reads facts from inside one file, named by its full path. Made for one read.
class TFileInfo {
public:
    explicit TFileInfo(std::string path) : path_(std::move(path)) {}

    // Scans the file's MPEG audio frames. Never fails in any other way than through Status:
    // NoSuchFile for a missing path, CannotOpen for anything that is not a readable regular
    // file (a FIFO, a device, a folder), NoFrame when no usable frame header was found.
    MpegAudioInfo GetMP3Info();

    // Reads the summary properties (title, subject, author ...) of a compound document.
    TDocInfo GetDocInfo() const { return lw::GetDocInfo(path_); }

private:
    std::string path_;
};

} // namespace lw
