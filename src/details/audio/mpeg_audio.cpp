#include "details/audio/mpeg_audio.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

#include "details/audio/id3v2.h"
#include "details/binary_fields.h"
#include "details/sequential_reader.h"
#include "platform/regular_file.h"

namespace lw {

namespace {

// kbit/s by bit-rate index. MPEG-2.5 uses the MPEG-2 rows.
constexpr std::uint16_t kMpeg1BitRates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // layer III
};
constexpr std::uint16_t kMpeg2BitRates[3][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // layer II
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // layer III
};
// Hz by version (1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5) and sampling-frequency index.
constexpr std::uint32_t kSampleRates[4][4] = {
    {0, 0, 0, 0},
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
    {11025, 12000, 8000, 0},
};

constexpr std::uint8_t kSingleChannel = 3;

// How far past a leading tag the search for the first frame goes. Real files show it within
// a few bytes, or after a second tag with its pictures (a few megabytes at most); a file
// with nothing that looks like audio in this reach is taken as having no frame, rather than
// read to its end, however large it is (a sparse file of a terabyte, say).
constexpr std::uint64_t kFrameSearchReach = 16u << 20;

// Decodes a candidate header into every field but Duration and FileSize; true when it names
// a version, a layer, a bit rate and a sampling frequency.
bool decodeFrameHeader(std::uint32_t header, MpegAudioInfo& info)
{
    const std::uint64_t duration = info.Duration;
    const std::uint64_t fileSize = info.FileSize;
    info = MpegAudioInfo{};
    info.Duration = duration;
    info.FileSize = fileSize;
    if ((header >> 21) != 0x7FF)
        return false;
    static constexpr std::uint8_t kVersions[4] = {3, 0, 2, 1};
    info.Version = kVersions[(header >> 19) & 3];
    if (info.Version == 0)
        return false;
    const unsigned layerBits = (header >> 17) & 3;
    info.Layer = layerBits == 0 ? 0 : static_cast<std::uint8_t>(4 - layerBits);
    info.SampleRate = kSampleRates[info.Version][(header >> 10) & 3];
    info.ProtectionBit = (header >> 16) & 1;
    info.Copyright = (header >> 3) & 1;
    info.Original = (header >> 2) & 1;
    info.ChannelMode = (header >> 6) & 3;
    info.Padding = (header >> 9) & 1;
    if (info.Layer != 0) {
        const unsigned index = (header >> 12) & 15;
        info.BitRate = info.Version == 1 ? kMpeg1BitRates[info.Layer - 1][index] : kMpeg2BitRates[info.Layer - 1][index];
    }
    // One constant for every version and layer. The length only serves to judge whether the
    // first frame fits before the end of the file; that it is not exact for Layer I and for
    // MPEG-2 Layer III matters for files of a frame or two at most.
    if (info.SampleRate >= 1)
        info.FrameLength = static_cast<std::uint64_t>(info.BitRate * 144000.0 / info.SampleRate + info.Padding);
    return info.Layer > 0 && info.BitRate > 0 && info.SampleRate > 0;
}

// bytes × 8 div (kbit/s × 1000), without overflow for any 64-bit size.
std::uint64_t secondsAt(std::uint64_t bytes, std::uint64_t kiloBitsPerSecond)
{
    if (kiloBitsPerSecond == 0 || kiloBitsPerSecond > std::numeric_limits<std::uint64_t>::max() / 125)
        return 0;
    return bytes / (kiloBitsPerSecond * 125);
}

std::uint32_t samplesPerFrame(std::uint8_t version, std::uint8_t layer)
{
    if (layer == 1)
        return 384;
    if (layer == 3 && version != 1)
        return 576;
    return 1152;
}

// Where a Xing or Info header begins: after the 4 header bytes and the Layer III side
// information, whose length depends on the version and on whether the frame carries one
// channel or two. Encoders put it there whether or not the frame has a checksum (lame -p
// writes it at 13 in an MPEG-2 mono frame all the same).
std::uint64_t xingOffset(const MpegAudioInfo& frame)
{
    const bool mono = frame.ChannelMode == kSingleChannel;
    const std::uint64_t sideInfo = frame.Version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return 4 + sideInfo;
}

// A variable-bit-rate file's first frame tells little about the rest; a Xing header (or the
// Info header of a constant-bit-rate encode) with a frame count replaces the estimate with
// an average over the whole file.
void applyXingHeader(const ByteSource& source, std::uint64_t frameStart, MpegAudioInfo& info)
{
    std::uint8_t xing[12];
    if (source.readAt(frameStart + xingOffset(info), xing, sizeof xing) != sizeof xing)
        return;
    if (std::memcmp(xing, "Xing", 4) != 0 && std::memcmp(xing, "Info", 4) != 0)
        return;
    constexpr std::uint32_t kFramesPresent = 1;
    if (!(readU32BE(xing + 4) & kFramesPresent))
        return;
    const std::uint32_t frames = readU32BE(xing + 8);
    info.FrameLength = 0;
    info.BitRate = 0;
    info.Duration = 0;
    if (frames == 0)
        return;
    // The average frame length and the bit rate it implies are rounded down to whole bytes
    // and whole kbit/s before the time is taken from them, so an MPEG-1 Layer III length is
    // the one its frame length and bit rate fields state; the samples per frame of the
    // version and layer give MPEG-2 and 2.5 files their real length.
    const std::uint64_t averageFrameLength = info.FileSize / frames;
    const double bytesPerKiloBit = samplesPerFrame(info.Version, info.Layer) * 125.0;
    const double rate = std::trunc(averageFrameLength * static_cast<double>(info.SampleRate) / bytesPerKiloBit) - info.Padding;
    if (rate < 1)
        return;
    info.FrameLength = averageFrameLength;
    info.BitRate = static_cast<std::uint64_t>(rate);
    info.Duration = secondsAt(info.FileSize, info.BitRate);
}

bool readCandidate(SequentialReader& reader, std::uint32_t& candidate)
{
    candidate = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t byte;
        if (!reader.next(byte))
            return false;
        candidate = candidate << 8 | byte;
    }
    return true;
}

} // namespace

MpegAudioInfo readMpegAudioInfo(const std::string& path)
{
    MpegAudioInfo info;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        info.Status = MpegReadStatus::NoSuchFile;
        return info;
    }
    const RegularFile file(path);
    if (!file.isOpen()) {
        info.Status = MpegReadStatus::CannotOpen;
        return info;
    }
    return readMpegAudioInfo(file);
}

MpegAudioInfo readMpegAudioInfo(const ByteSource& source)
{
    MpegAudioInfo info;
    const std::uint64_t fileSize = source.size();
    if (fileSize <= 5)
        return info;
    info.FileSize = fileSize;

    // Pictures in a leading tag are full of byte pairs that look like frame headers, so the
    // search starts after the tag, and only the bytes after it count as audio.
    const std::uint64_t tagSize = leadingId3v2TagSize(source);
    SequentialReader reader(source, tagSize, tagSize + kFrameSearchReach);
    std::uint32_t candidate;
    if (!readCandidate(reader, candidate)) {
        info.Status = MpegReadStatus::NoFrame;
        return info;
    }
    std::uint64_t frameStart;
    for (;;) {
        bool valid = decodeFrameHeader(candidate, info);
        std::uint8_t byte;
        while (!valid && reader.next(byte)) {
            candidate = candidate << 8 | byte;
            // Most positions fail on the sync bits; a full decode is kept for the others.
            if ((candidate >> 21) == 0x7FF)
                valid = decodeFrameHeader(candidate, info);
        }
        frameStart = reader.position() - 4;
        // A frame that does not fit in what is left of the file is not taken (with two bytes
        // of slack when the frame carries no checksum).
        const bool hasRoom = fileSize + 2 * std::uint64_t{info.ProtectionBit} > frameStart + info.FrameLength;
        if (valid && hasRoom) {
            info.Duration = secondsAt(fileSize - tagSize, info.BitRate);
            if (frameStart + info.FrameLength + 4 >= fileSize) {
                info.Status = MpegReadStatus::NoFrame;
                return info;
            }
            break;
        }
        info = MpegAudioInfo{};
        info.FileSize = fileSize;
        if (!readCandidate(reader, candidate)) {
            info.Status = MpegReadStatus::NoFrame;
            return info;
        }
    }
    applyXingHeader(source, frameStart, info);
    return info;
}

} // namespace lw
