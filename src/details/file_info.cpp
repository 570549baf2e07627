/*
 * Tells a path that stat fails on from one that exists but cannot be opened, and hands only an
 * open file to the MPEG scan.
 */
#include "details/file_info.h"

#include <sys/stat.h>

#include "platform/regular_file.h"

namespace lw {

MpegAudioInfo TFileInfo::GetMP3Info()
{
    MpegAudioInfo info;
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0) {
        info.Status = MpegReadStatus::NoSuchFile;
        return info;
    }
    RegularFile file(path_);
    if (!file.isOpen()) {
        info.Status = MpegReadStatus::CannotOpen;
        return info;
    }
    return scanMpegAudio(file);
}

} // namespace lw
