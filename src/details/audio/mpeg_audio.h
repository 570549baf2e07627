#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_source.h"

namespace lw {

enum class MpegReadStatus : std::int32_t {
    Read = -1,
    NoSuchFile = 0,
    CannotOpen = 1,
    NoFrame = 2, // no usable frame header before the end of the file
};

// What the scan learns from the first usable MPEG audio frame header of a file. Only the
// duration reaches the listing; the other fields are decoded on the way and steer the scan.
struct MpegAudioInfo {
    std::uint64_t Duration = 0;    // playing time in whole seconds
    std::uint64_t FileSize = 0;    // the whole file, tags included
    std::uint8_t Version = 0;      // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5, 0 none or reserved
    std::uint8_t Layer = 0;        // 1, 2 or 3; 0 reserved
    std::uint32_t SampleRate = 0;  // Hz; 0 for the reserved index
    std::uint64_t BitRate = 0;     // kbit/s; 0 free format, bad index or not looked up
    std::uint8_t ChannelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    std::uint8_t Copyright = 0;
    std::uint8_t Original = 0;
    std::uint8_t ProtectionBit = 0; // as stored: 1 means no checksum follows the header
    std::uint8_t Padding = 0;
    std::uint64_t FrameLength = 0;  // bytes
    MpegReadStatus Status = MpegReadStatus::Read;
};

// Scans the file at `path`. Never fails in any other way than through Status: NoSuchFile for
// a missing path, CannotOpen for anything that is not a readable regular file (a FIFO, a
// device, a folder), NoFrame when no usable frame header was found.
MpegAudioInfo readMpegAudioInfo(const std::string& path);

// Finds the first usable frame header (after a leading ID3v2 tag that fits the file),
// estimates the playing time from the bit rate, and corrects it from a Xing or Info header
// when the frame carries one with a frame count.
MpegAudioInfo readMpegAudioInfo(const ByteSource& source);

} // namespace lw
