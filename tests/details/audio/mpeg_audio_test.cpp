#include "details/audio/mpeg_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lw::MpegAudioInfo;
using lw::MpegReadStatus;
using Bytes = std::vector<std::uint8_t>;

// Headers used below (sync, version, layer III, no checksum, bit rate, rate, mode).
constexpr std::uint8_t kMpeg1Stereo128[4] = {0xFF, 0xFB, 0x90, 0x00}; // 44.1 kHz, stereo
constexpr std::uint8_t kMpeg1Mono128[4] = {0xFF, 0xFB, 0x90, 0xC0};   // 44.1 kHz, one channel
constexpr std::uint8_t kMpeg2Stereo64[4] = {0xFF, 0xF3, 0x80, 0x00};  // 22.05 kHz, stereo
constexpr std::uint8_t kMpeg2Mono64[4] = {0xFF, 0xF3, 0x80, 0xC0};    // 22.05 kHz, one channel
constexpr std::uint8_t kMpeg25Mono64[4] = {0xFF, 0xE3, 0x80, 0xC0};   // 11.025 kHz, one channel

Bytes audioFile(std::size_t size, const std::uint8_t* header, std::size_t at = 0)
{
    Bytes bytes(size, 0);
    std::copy(header, header + 4, bytes.begin() + at);
    return bytes;
}

void putXing(Bytes& bytes, std::size_t at, const char* magic, std::uint32_t flags, std::uint32_t frames)
{
    std::memcpy(bytes.data() + at, magic, 4);
    for (int i = 0; i < 4; ++i) {
        bytes[at + 4 + i] = static_cast<std::uint8_t>(flags >> (24 - 8 * i));
        bytes[at + 8 + i] = static_cast<std::uint8_t>(frames >> (24 - 8 * i));
    }
}

MpegAudioInfo scan(const Bytes& bytes)
{
    return lw::readMpegAudioInfo(lw::MemorySource(bytes.data(), bytes.size()));
}

TEST(MpegAudio, ConstantBitRateEstimateFromTheFirstFrame)
{
    const MpegAudioInfo info = scan(audioFile(4'000'000, kMpeg1Stereo128));
    EXPECT_EQ(info.Status, MpegReadStatus::Read);
    EXPECT_EQ(info.Duration, 250u); // 4,000,000 × 8 div 128,000
    EXPECT_EQ(info.FileSize, 4'000'000u);
    EXPECT_EQ(info.Version, 1);
    EXPECT_EQ(info.Layer, 3);
    EXPECT_EQ(info.SampleRate, 44100u);
    EXPECT_EQ(info.BitRate, 128u);
    EXPECT_EQ(info.ProtectionBit, 1);
    EXPECT_EQ(info.FrameLength, 417u); // 128 × 144000 / 44100
}

TEST(MpegAudio, XingFrameCountGivesTheWorkedExample)
{
    Bytes bytes = audioFile(4'000'000, kMpeg1Stereo128);
    putXing(bytes, 36, "Xing", 15, 6000);
    const MpegAudioInfo info = scan(bytes);
    EXPECT_EQ(info.FrameLength, 666u);
    EXPECT_EQ(info.BitRate, 203u);
    EXPECT_EQ(info.Duration, 157u);
}

TEST(MpegAudio, XingFlagsDecideWhetherTheFrameCountIsUsed)
{
    struct Case {
        const char* magic;
        std::uint32_t flags;
        std::uint32_t frames;
        std::uint64_t duration;
    };
    const Case cases[] = {
        {"Xing", 0x7, 6000, 157},   // no quality field: the count is there all the same
        {"Xing", 0x1, 6000, 157},   // the count alone
        {"Info", 0xF, 6000, 157},   // what LAME writes for constant bit rate
        {"Xing", 0xE, 6000, 250},   // no frame count: the estimate stands
        {"Xing", 0xF, 0, 0},        // a count of 0 leaves no length
        {"XING", 0xF, 6000, 250},   // not a Xing header
        {"Xing", 0xF, 0xFFFFFFFF, 0}, // more frames than bytes: no usable bit rate
    };
    for (const Case& c : cases) {
        Bytes bytes = audioFile(4'000'000, kMpeg1Stereo128);
        putXing(bytes, 36, c.magic, c.flags, c.frames);
        EXPECT_EQ(scan(bytes).Duration, c.duration) << c.magic << " flags " << c.flags << " frames " << c.frames;
    }
}

// The header sits after the side information, whose length depends on version and channels;
// the samples per frame (1152 for MPEG-1, 576 for MPEG-2 and 2.5 Layer III) turn the count
// into a length. 100,000 bytes hold 1000 frames (500 at 11.025 kHz) of about 26.1 s.
TEST(MpegAudio, XingIsFoundWhereTheLayoutPutsItForEachVersionAndChannelMode)
{
    struct Case {
        const char* name;
        const std::uint8_t* header;
        std::size_t xingAt;
        std::uint32_t frames;
        std::uint64_t duration;
    };
    const Case cases[] = {
        {"MPEG-1 stereo", kMpeg1Stereo128, 36, 1000, 26},
        {"MPEG-1 mono", kMpeg1Mono128, 21, 1000, 26},
        {"MPEG-2 stereo", kMpeg2Stereo64, 21, 1000, 26},
        {"MPEG-2 mono", kMpeg2Mono64, 13, 1000, 26},
        {"MPEG-2.5 mono", kMpeg25Mono64, 13, 500, 26},
        // Misplaced headers are not seen: the first frame's bit rate gives the length.
        {"MPEG-1 mono, Xing at 36", kMpeg1Mono128, 36, 1000, 6},
        {"MPEG-2 mono, Xing at 36", kMpeg2Mono64, 36, 1000, 12},
    };
    for (const Case& c : cases) {
        Bytes bytes = audioFile(100'000, c.header);
        putXing(bytes, c.xingAt, "Xing", 15, c.frames);
        EXPECT_EQ(scan(bytes).Duration, c.duration) << c.name;
    }
}

TEST(MpegAudio, SearchSkipsUnusableHeadersAndLeadingBytes)
{
    Bytes bytes(20'000, 0);
    const std::uint8_t unusable[] = {
        0xFF, 0xFB, 0x00, 0x00, // free format (bit-rate index 0)
        0xFF, 0xFB, 0x9C, 0x00, // sampling-frequency index 3
        0xFF, 0xEB, 0x90, 0x00, // reserved version
        0xFF, 0xF9, 0x90, 0x00, // reserved layer
        0xFF, 0xFB, 0xF0, 0x00, // bit-rate index 15
        0x12,                   // a stray byte: the search moves one byte at a time
    };
    std::memcpy(bytes.data(), unusable, sizeof unusable);
    std::memcpy(bytes.data() + sizeof unusable, kMpeg2Stereo64, 4);
    const MpegAudioInfo info = scan(bytes);
    EXPECT_EQ(info.Status, MpegReadStatus::Read);
    EXPECT_EQ(info.Version, 2);
    EXPECT_EQ(info.BitRate, 64u);
    EXPECT_EQ(info.Duration, 2u); // 20,000 × 8 div 64,000
}

TEST(MpegAudio, AudioAfterALeadingTagIsFoundPastFalseHeadersInIt)
{
    // A tag of 1000 bytes (size bytes 00 00 07 5E, plus the 10-byte header) holding a
    // 32 kbit/s MPEG-1 header; the real audio after it is MPEG-2 at 64 kbit/s.
    Bytes bytes(17'000, 0);
    const std::uint8_t tag[] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0x07, 0x5E};
    std::memcpy(bytes.data(), tag, sizeof tag);
    const std::uint8_t falseHeader[] = {0xFF, 0xFB, 0x14, 0x64};
    std::memcpy(bytes.data() + 100, falseHeader, 4);
    std::memcpy(bytes.data() + 1000, kMpeg2Stereo64, 4);
    const MpegAudioInfo info = scan(bytes);
    EXPECT_EQ(info.Version, 2);
    EXPECT_EQ(info.FileSize, 17'000u);
    EXPECT_EQ(info.Duration, 2u); // the 16,000 bytes after the tag at 64 kbit/s

    // A stored size past the end of the file is not trusted: the search starts at 0.
    bytes[6] = 0x7F;
    EXPECT_EQ(scan(bytes).BitRate, 32u);
}

TEST(MpegAudio, NearTheEndOfTheFile)
{
    // Five bytes or fewer are not searched at all.
    for (std::size_t size : {0, 3, 5}) {
        Bytes bytes = audioFile(8, kMpeg1Stereo128);
        bytes.resize(size);
        const MpegAudioInfo info = scan(bytes);
        EXPECT_EQ(info.Status, MpegReadStatus::Read) << size;
        EXPECT_EQ(info.Version, 0) << size;
        EXPECT_EQ(info.FileSize, 0u) << size;
    }
    // No header at all.
    const MpegAudioInfo none = scan(Bytes(5000, 0x55));
    EXPECT_EQ(none.Status, MpegReadStatus::NoFrame);
    EXPECT_EQ(none.FileSize, 5000u);
    EXPECT_EQ(none.Version, 0);
    // A frame that reaches the end of the file is reported with its values...
    const MpegAudioInfo lastFrame = scan(audioFile(420, kMpeg1Stereo128));
    EXPECT_EQ(lastFrame.Status, MpegReadStatus::NoFrame);
    EXPECT_EQ(lastFrame.BitRate, 128u);
    // ...one that does not fit at all is passed over.
    const MpegAudioInfo tooLong = scan(audioFile(400, kMpeg1Stereo128));
    EXPECT_EQ(tooLong.Status, MpegReadStatus::NoFrame);
    EXPECT_EQ(tooLong.BitRate, 0u);
}

// Reports a size far beyond its bytes, which are zero past the first few.
class HugeSource final : public lw::ByteSource {
public:
    HugeSource(std::uint64_t size, Bytes start) : size_(size), start_(std::move(start)) {}
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        if (offset >= size_)
            return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
        std::memset(buffer, 0, count);
        if (offset < start_.size())
            std::memcpy(buffer, start_.data() + offset, std::min<std::uint64_t>(count, start_.size() - offset));
        return count;
    }

private:
    std::uint64_t size_;
    Bytes start_;
};

TEST(MpegAudio, SizesAndLengthsBeyondThirtyTwoAndSixteenBits)
{
    const std::uint64_t size = 40'000'000'000ull; // 40 GB at 128 kbit/s: 2,500,000 s
    const MpegAudioInfo info = lw::readMpegAudioInfo(HugeSource(size, Bytes(kMpeg1Stereo128, kMpeg1Stereo128 + 4)));
    EXPECT_EQ(info.FileSize, size);
    EXPECT_EQ(info.Duration, 2'500'000u);

    Bytes start = audioFile(48, kMpeg1Stereo128);
    putXing(start, 36, "Xing", 1, 1);
    const MpegAudioInfo oneFrame = lw::readMpegAudioInfo(HugeSource(size, start));
    EXPECT_EQ(oneFrame.FrameLength, size);
    EXPECT_GT(oneFrame.BitRate, 0u);
}

// Zeros, with one frame header at `headerAt`.
class ZerosWithHeader final : public lw::ByteSource {
public:
    ZerosWithHeader(std::uint64_t size, std::uint64_t headerAt) : size_(size), headerAt_(headerAt) {}
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        if (offset >= size_)
            return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
        auto* out = static_cast<std::uint8_t*>(buffer);
        std::memset(out, 0, count);
        for (std::uint64_t i = std::max(offset, headerAt_); i < std::min(offset + count, headerAt_ + 4); ++i)
            out[i - offset] = kMpeg1Stereo128[i - headerAt_];
        return count;
    }

private:
    std::uint64_t size_;
    std::uint64_t headerAt_;
};

TEST(MpegAudio, SearchForTheFirstFrameEndsWithinItsReach)
{
    // The search looks no further than 16 MiB for the first frame: no real file puts it
    // further, and a file of nothing but zeros is then done at once, however large.
    constexpr std::uint64_t kReach = 16u << 20;
    const struct {
        std::uint64_t headerAt;
        bool found;
    } cases[] = {{1u << 20, true}, {kReach - 4, true}, {kReach - 3, false}, {64u << 20, false}};
    for (const auto& c : cases) {
        const MpegAudioInfo info = lw::readMpegAudioInfo(ZerosWithHeader(c.headerAt + 100'000, c.headerAt));
        EXPECT_EQ(info.Status, c.found ? MpegReadStatus::Read : MpegReadStatus::NoFrame) << c.headerAt;
        EXPECT_EQ(info.Version, c.found ? 1 : 0) << c.headerAt;
    }
    const MpegAudioInfo terabyte = lw::readMpegAudioInfo(ZerosWithHeader(1ull << 40, 1ull << 41));
    EXPECT_EQ(terabyte.Status, MpegReadStatus::NoFrame);
    EXPECT_EQ(terabyte.Duration, 0u);
    EXPECT_EQ(terabyte.FileSize, 1ull << 40);
}

std::string fixture(const char* name)
{
    return std::string(LW_FIXTURES_DIR) + "/mp3/" + name;
}

struct LengthCase {
    const char* file;
    std::uint64_t duration;
    double ffprobeSeconds; // tests/fixtures/mp3/README.md
    int version;
    int layer;
    std::uint32_t sampleRate;
    int channelMode;
};

// Files made by lame and ffmpeg; every length within a second of what ffprobe and mediainfo
// report. The Xing files would read 0 or 1 s from their first frame's bit rate alone, and
// the MPEG-2 and 2.5 ones 7 s with MPEG-1's samples per frame.
const LengthCase kLengthCases[] = {
    {"cbr_44k_stereo.mp3", 3, 3.5265, 1, 3, 44100, 1},
    {"cbr_44k_mono_noinfo.mp3", 3, 3.5265, 1, 3, 44100, 3},
    {"cbr_22k_stereo_noinfo.mp3", 3, 3.553, 2, 3, 22050, 1},
    {"layer2_22k_mono.mp3", 3, 3.50025, 2, 2, 22050, 3},
    {"vbr_44k_stereo.mp3", 3, 3.526531, 1, 3, 44100, 1},
    {"vbr_44k_mono.mp3", 3, 3.526531, 1, 3, 44100, 3},
    {"vbr_22k_stereo.mp3", 3, 3.552653, 2, 3, 22050, 1},
    {"vbr_22k_mono.mp3", 3, 3.552653, 2, 3, 22050, 3},
    {"vbr_22k_mono_crc.mp3", 3, 3.552653, 2, 3, 22050, 3},
    {"vbr_11k_mono.mp3", 3, 3.604898, 3, 3, 11025, 3},
    {"truncated_audio.mp3", 4, 3.526531, 1, 3, 44100, 1}, // the Xing count outlives the cut
    // 2.16 s of 8 kbit/s audio behind tags of 337 bytes to 40 KB.
    {"tag_v23_latin1.mp3", 2, 2.16, 3, 3, 8000, 3},
    {"tag_id3v2tool_v23_latin1.mp3", 2, 2.16, 3, 3, 8000, 3},
    {"tag_v24_picture.mp3", 2, 2.16, 3, 3, 8000, 3},
};

TEST(MpegAudioFiles, LengthsOfFilesMadeByRealEncoders)
{
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.file);
        const lw::MpegAudioInfo info = lw::readMpegAudioInfo(fixture(c.file));
        EXPECT_EQ(info.Status, MpegReadStatus::Read);
        EXPECT_EQ(info.Duration, c.duration);
        EXPECT_LT(std::fabs(static_cast<double>(info.Duration) - c.ffprobeSeconds), 1.0);
        EXPECT_EQ(info.Version, c.version);
        EXPECT_EQ(info.Layer, c.layer);
        EXPECT_EQ(info.SampleRate, c.sampleRate);
        EXPECT_EQ(info.ChannelMode, c.channelMode);
        EXPECT_EQ(info.FileSize, fs::file_size(fixture(c.file)));
    }
}

TEST(MpegAudioFiles, PictureInTheTagWouldBeMisreadAsAudio)
{
    // Proof that the fixture shows the fault: with the tag marker broken, the search walks into
    // the picture and takes one of its false headers.
    std::ifstream in(fixture("tag_v24_picture.mp3"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes[0] = 'X';
    const lw::MpegAudioInfo misread = lw::readMpegAudioInfo(lw::MemorySource(bytes.data(), bytes.size()));
    EXPECT_NE(misread.Version, 3);
    EXPECT_NE(misread.Duration, 2u);
}

TEST(MpegAudioFiles, TagCutShortIsNotSkipped)
{
    // The stored tag size runs past the end, so the search starts at 0 and stops in the
    // picture (ffprobe and mediainfo give no length at all).
    const lw::MpegAudioInfo info = lw::readMpegAudioInfo(fixture("truncated_tag.mp3"));
    EXPECT_EQ(info.FileSize, 1000u);
    EXPECT_EQ(info.Duration, 0u);
}

} // namespace
