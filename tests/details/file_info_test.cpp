#include "details/file_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/byte_source.h"

namespace {

namespace fs = std::filesystem;
using lw::MpegReadStatus;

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

TEST(FileInfoMp3, LengthsOfFilesMadeByRealEncoders)
{
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.file);
        const lw::MpegAudioInfo info = lw::TFileInfo(fixture(c.file)).GetMP3Info();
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

TEST(FileInfoMp3, PictureInTheTagWouldBeMisreadAsAudio)
{
    // Proof that the fixture shows the fault: with the tag marker broken, the search walks into
    // the picture and takes one of its false headers.
    std::ifstream in(fixture("tag_v24_picture.mp3"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes[0] = 'X';
    const lw::MpegAudioInfo misread = lw::scanMpegAudio(lw::MemorySource(bytes.data(), bytes.size()));
    EXPECT_NE(misread.Version, 3);
    EXPECT_NE(misread.Duration, 2u);
}

TEST(FileInfoMp3, TagCutShortIsNotSkipped)
{
    // The stored tag size runs past the end, so the search starts at 0 and stops in the
    // picture (ffprobe and mediainfo give no length at all).
    const lw::MpegAudioInfo info = lw::TFileInfo(fixture("truncated_tag.mp3")).GetMP3Info();
    EXPECT_EQ(info.FileSize, 1000u);
    EXPECT_EQ(info.Duration, 0u);
}

TEST(FileInfoMp3, PathsThatAreNotReadableRegularFiles)
{
    char pattern[] = "/tmp/lw-mp3-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const fs::path fifo = dir / "x.mp3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir / "empty.mp3").flush();

    EXPECT_EQ(lw::TFileInfo((dir / "missing.mp3").string()).GetMP3Info().Status, MpegReadStatus::NoSuchFile);
    EXPECT_EQ(lw::TFileInfo(fifo.string()).GetMP3Info().Status, MpegReadStatus::CannotOpen); // must not block
    EXPECT_EQ(lw::TFileInfo(dir.string()).GetMP3Info().Status, MpegReadStatus::CannotOpen);
    const lw::MpegAudioInfo empty = lw::TFileInfo((dir / "empty.mp3").string()).GetMP3Info();
    EXPECT_EQ(empty.Status, MpegReadStatus::Read);
    EXPECT_EQ(empty.Duration, 0u);
    fs::remove_all(dir);
}

} // namespace
