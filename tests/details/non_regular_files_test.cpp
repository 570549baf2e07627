// A detail reader opens regular files only: a FIFO named like a picture or a song must not
// stop the listing, and a folder so named has no content to read.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "details/audio/id3v2.h"
#include "details/audio/mpeg_audio.h"
#include "details/document/document_summary.h"
#include "details/executable/version_strings.h"
#include "details/picture/image_params.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// What a reader made of a path, in words, so that one table holds every reader.
std::string versionOutcome(const std::string& path)
{
    const lw::VersionStrings strings = lw::readVersionStrings(path);
    return strings.CompanyName.empty() && strings.FileDescription.empty() && strings.FileVersion.empty() ? "empty" : "texts";
}

std::string mpegOutcome(const std::string& path)
{
    switch (lw::readMpegAudioInfo(path).Status) {
    case lw::MpegReadStatus::Read: return "read";
    case lw::MpegReadStatus::NoSuchFile: return "no such file";
    case lw::MpegReadStatus::CannotOpen: return "cannot open";
    case lw::MpegReadStatus::NoFrame: return "no frame";
    }
    return "?";
}

std::string id3Outcome(const std::string& path)
{
    const std::optional<lw::Id3v2Tag> tag = lw::readId3v2Tag(path);
    return !tag ? "not read" : tag->Exists ? "tag" : "no tag";
}

std::string documentOutcome(const std::string& path)
{
    switch (lw::readDocumentSummary(path).Status) {
    case lw::DocReadStatus::Read: return "read";
    case lw::DocReadStatus::NoSuchFile: return "no such file";
    case lw::DocReadStatus::Unreadable: return "unreadable";
    }
    return "?";
}

std::string pictureOutcome(const std::string& path)
{
    const lw::ImageParams params = lw::readImageParams(path, lw::LocaleInfo{});
    return params.DimText + " at " + params.DpiText;
}

struct ReaderCase {
    const char* reader;
    std::string (*outcome)(const std::string& path);
    const char* extension;
    // A real file of the reader's kind shows that the outcome tells reading from not reading.
    const char* fixture;
    const char* fromFixture;
    const char* fromFifo;
    const char* fromFolder;
    const char* fromMissing;
};

const ReaderCase kReaders[] = {
    {"version", versionOutcome, ".dll", "pe/translations32.dll", "texts", "empty", "empty", "empty"},
    {"MPEG", mpegOutcome, ".mp3", "mp3/cbr_44k_stereo.mp3", "read", "cannot open", "cannot open", "no such file"},
    {"ID3v2", id3Outcome, ".mp3", "mp3/tag_v23_latin1.mp3", "tag", "not read", "not read", "not read"},
    {"document", documentOutcome, ".doc", "doc/summary.doc", "read", "unreadable", "unreadable", "no such file"},
    {"picture", pictureOutcome, ".pcx", "image/window_150dpi.pcx", "40x30 at 150", "0x0 at 0", "0x0 at 0", "0x0 at 0"},
};

TEST(NonRegularFiles, NoReaderReadsAFifoOrAFolder)
{
    TempTree tree;
    for (const ReaderCase& c : kReaders) {
        SCOPED_TRACE(c.reader);
        const std::string name = std::string(c.reader) + c.extension;
        const std::string fifo = tree.path("pipe-" + name);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        tree.folder("folder-" + name);

        EXPECT_EQ(c.outcome(std::string(LW_FIXTURES_DIR) + "/" + c.fixture), c.fromFixture);
        EXPECT_EQ(c.outcome(fifo), c.fromFifo); // returns at once: nothing writes to the FIFO
        EXPECT_EQ(c.outcome(tree.path("folder-" + name)), c.fromFolder);
        EXPECT_EQ(c.outcome(tree.path("missing-" + name)), c.fromMissing);
    }
}

} // namespace
