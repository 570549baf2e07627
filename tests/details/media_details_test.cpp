/*
 * Runs the media detail reader, which hands a file to a separate worker process, against fixtures
 * and damaged input, and compares the lines it yields. Most tests build a MediaWorker, open a
 * Folder on the fixtures or a TempTree, and ask linesOf for the lines of one name; two go lower,
 * one passing a descriptor straight to the worker and one encoding and decoding its answer without
 * a process. Where several files share one worker, their order matters: a good file read after a
 * bad one shows that the worker recovered.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "details/detail_lines.h"
#include "details/media/media_facts.h"
#include "details/media/media_worker.h"
#include "details/worker_details_support.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"

namespace {

using lw::DetailLine;
using lw::test::Folder;
using lw::test::TempTree;
using lw::test::linesOf;
using lw::test::markedControls;
using lw::test::valueNamed;

// The path is joined to the macro by literal concatenation, so LW_FIXTURES_DIR has to expand to a
// string literal.
const std::string kMedia = LW_FIXTURES_DIR "/media";

// MP3Info is on in both variants; a test that needs AllFormats without it has to fill in its own
// ListingOptions.
lw::ListingOptions mp3Options(bool allFormats)
{
    lw::ListingOptions options;
    options.MP3Info = true;
    options.AllFormats = allFormats;
    return options;
}

std::string minutesSeconds(double seconds)
{
    const auto whole = static_cast<long long>(seconds);
    return std::to_string(whole / 60) + ":" + (whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
}

// Every fixture against what mutagen (audio) and ffprobe (video) said of it when it was made.
TEST(MediaDetails, EveryFixtureAgreesWithTheIndependentReaders)
{
    QFile file(QString::fromStdString(kMedia + "/expected.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    // An unparsable or emptied JSON file yields an empty object, and the loop below would then
    // pass without checking anything. The lower bound rules that out.
    ASSERT_GE(expected.size(), 20);
    // One worker serves every fixture in turn, so a file that leaves it in a bad state also shows
    // up as a failure of the files after it.
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kMedia);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const std::string name = it.key().toStdString();
        SCOPED_TRACE(name);
        const std::vector<DetailLine> lines = linesOf(folder, name, mp3Options(true), worker);
        // A JSON null marks a fixture that must yield no line; any other entry must yield exactly
        // one.
        if (it.value().isNull()) {
            EXPECT_TRUE(lines.empty()) << "a file that is no audio or video gets no line";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const DetailLine& line = lines[0];
        const QJsonObject want = it.value().toObject();
        const bool video = want["kind"].toString() == QLatin1String("video");
        // Control characters become visible marks, as in the described readers' lines.
        std::vector<std::string> fields {markedControls(want["artist"]), markedControls(want["album"]),
                                         markedControls(want["title"]), minutesSeconds(want["seconds"].toDouble())};
        // Video carries a fifth field such as "16x9"; audio stops at four. The joined text below
        // follows the same split.
        if (video)
            fields.push_back(std::to_string(want["width"].toInt()) + "x" + std::to_string(want["height"].toInt()));
        EXPECT_EQ(line.Fields, fields);
        std::string text = fields[0] + " - " + fields[1] + " - " + fields[2] + " - " + fields[3];
        if (video)
            text += " - " + fields[4];
        EXPECT_EQ(line.Text, text);
        // A missing value comes back as a null pointer, so this has to be an ASSERT: the next line
        // dereferences it.
        ASSERT_NE(valueNamed(line, "durationExact"), nullptr);
        // The exact duration is compared here because the text holds whole seconds only and would
        // hide an error of up to a second.
        EXPECT_NEAR(valueNamed(line, "durationExact")->Measure, want["seconds"].toDouble(), 0.05);
        if (!video) {
            // toInt gives 0 for an absent or non-numeric entry, so the rate is compared only where
            // the reference reader reported one.
            if (want["sampleRate"].toInt() > 0) {
                EXPECT_EQ(valueNamed(line, "sampleRate")->Whole, want["sampleRate"].toInt());
            }
            EXPECT_EQ(valueNamed(line, "channels")->Whole, want["channels"].toInt());
            EXPECT_EQ(valueNamed(line, "width"), nullptr);
        } else {
            EXPECT_EQ(valueNamed(line, "width")->Whole, want["width"].toInt());
            EXPECT_EQ(valueNamed(line, "height")->Whole, want["height"].toInt());
        }
    }
}

// Covers values that the fixture table does not compare: codec, track, date, bit rate and the
// duration in whole seconds.
TEST(MediaDetails, TypedValuesOfATaggedFile)
{
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kMedia);
    const std::vector<DetailLine> lines = linesOf(folder, "tagged.flac", mp3Options(true), worker);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(valueNamed(lines[0], "codec")->Text, "flac");
    EXPECT_EQ(valueNamed(lines[0], "track")->Whole, 3);
    EXPECT_EQ(valueNamed(lines[0], "date")->Text, "2027-01-02");
    EXPECT_GT(valueNamed(lines[0], "bitRate")->Whole, 0);
    EXPECT_EQ(valueNamed(lines[0], "durationSeconds")->Whole, 1);
}

// The described options alone keep their rules: nothing but .MP3 gets an MP3 line, and an
// .MP3 file is read by the described reader whether or not every format is asked for.
TEST(MediaDetails, WithoutAllFormatsTheDescribedRulesStand)
{
    TempTree tree;
    tree.copy("song.flac", kMedia + "/tagged.flac");
    tree.copy("clip.mp4", kMedia + "/clip.mp4");
    tree.copy("track.mp3", LW_FIXTURES_DIR "/mp3/cbr_44k_stereo.mp3");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    // The opposite half of mp3Options(false): AllFormats set without MP3Info. Neither option alone
    // may give the FLAC or MP4 copy a line.
    lw::ListingOptions allButMp3;
    allButMp3.AllFormats = true;
    for (const char* name : {"song.flac", "clip.mp4"}) {
        EXPECT_TRUE(linesOf(folder, name, mp3Options(false), worker).empty()) << name;
        EXPECT_TRUE(linesOf(folder, name, allButMp3, worker).empty()) << name;
    }
    const auto described = linesOf(folder, "track.mp3", mp3Options(false), worker);
    const auto widened = linesOf(folder, "track.mp3", mp3Options(true), worker);
    ASSERT_EQ(described.size(), 1u);
    ASSERT_EQ(widened.size(), 1u);
    // Asking for every format must not alter an .mp3 line, so the same text and the same number of
    // values are expected from both runs.
    EXPECT_EQ(widened[0].Text, described[0].Text);
    EXPECT_EQ(widened[0].Values.size(), described[0].Values.size());
}

// A container's first bytes name it to libavformat at once: bytes that only begin like one
// give no line, and the file after them is still read for what it is.
TEST(MediaDetails, ASignatureWithoutItsContainerGivesNoLine)
{
    const std::string junk(600, '\x5a');
    // Contents with zero bytes pass an explicit length, since a string built from a bare literal
    // ends at its first zero: the RIFF header would shrink from 12 bytes to 5. The literals before
    // "ftyp" and "AVI " are split because f and A are hex digits and would be swallowed by the
    // preceding \x escape. The last case is a file of just two bytes.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"flac_head.flac", "fLaC" + junk},
        {"ogg_head.ogg", "OggS" + junk},
        {"wave_head.wav", std::string("RIFF\x10\x00\x00\x00WAVE", 12) + junk},
        {"aiff_head.aiff", std::string("FORM\x10\x00\x00\x00AIFF", 12) + junk},
        {"matroska_head.mkv", "\x1A\x45\xDF\xA3" + junk},
        {"mp4_head.mp4", std::string("\x00\x00\x00\x18" "ftyp", 8) + junk},
        {"avi_head.avi", std::string("RIFF\x10\x00\x00\x00" "AVI ", 12) + junk},
        {"short.wv", "wv"},
    };
    TempTree tree;
    for (const auto& c : cases)
        tree.file(c.name, c.content);
    tree.copy("good.flac", kMedia + "/tagged.flac");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    for (const auto& c : cases)
        EXPECT_TRUE(linesOf(folder, c.name, mp3Options(true), worker).empty()) << c.name;
    // The worker that has just been through every junk file must still read a real one.
    EXPECT_EQ(linesOf(folder, "good.flac", mp3Options(true), worker).size(), 1u);
}

// The worker gets a copy of the listing's descriptor, which shares its offset: a file read
// before (hashed, or read by a described reader) is still read from its start.
TEST(MediaDetails, ADescriptorReadToItsEndStillGivesEveryTag)
{
    QFile file(QString::fromStdString(kMedia + "/expected.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    for (const char* name : {"tagged.wav", "tagged.flac", "tagged_aac.m4a", "tagged.ogg"}) {
        SCOPED_TRACE(name);
        const int fd = ::open((kMedia + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        char buffer[4096];
        // Reading until nothing is left parks the shared offset at the end of the file, which is
        // the state under test.
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        // The worker is called directly, as linesOf takes a name rather than a descriptor. The
        // test still owns fd and closes it before the assertions, because a failing ASSERT returns
        // from the test at once and would leak it.
        const std::optional<lw::MediaFacts> facts = worker.read(fd);
        ::close(fd);
        ASSERT_TRUE(facts.has_value());
        const QJsonObject want = expected[QLatin1String(name)].toObject();
        EXPECT_EQ(facts->Artist, want["artist"].toString().toStdString());
        EXPECT_EQ(facts->Title, want["title"].toString().toStdString());
        EXPECT_NEAR(static_cast<double>(facts->DurationMicroseconds) / 1e6, want["seconds"].toDouble(), 0.05);
    }
}

// The content is a genuine FLAC file that gives a line under its own name, so the empty result can
// only come from the extension.
TEST(MediaDetails, OtherExtensionsAreNotTried)
{
    TempTree tree;
    tree.copy("song.txt", kMedia + "/tagged.flac");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    EXPECT_TRUE(linesOf(folder, "song.txt", mp3Options(true), worker).empty());
}

// A reader that aborts and one that hangs cost their files the line; the worker is started
// again and the next file is read as usual.
TEST(MediaDetails, AWorkerThatAbortsOrHangsCostsOnlyThatFile)
{
    TempTree tree;
    tree.file("aborts.flac", "LW-TEST-ABORT and then some");
    tree.file("hangs.ogg", "LW-TEST-HANG and then some");
    tree.copy("good.flac", kMedia + "/tagged.flac");
    const std::chrono::milliseconds deadline {1000};
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, deadline);
    const Folder folder(tree.root());
    const auto options = mp3Options(true);
    // Shows first that the test double reads a real file, so that the empty results below are due
    // to the files and not to the double.
    EXPECT_EQ(linesOf(folder, "good.flac", options, worker).size(), 1u);
    EXPECT_TRUE(linesOf(folder, "aborts.flac", options, worker).empty());
    EXPECT_EQ(linesOf(folder, "good.flac", options, worker).size(), 1u);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(linesOf(folder, "hangs.ogg", options, worker).empty());
    // The lower bound proves that the hang was really waited out, the upper one that the wait
    // ended near the deadline: between 1 and 5 seconds here.
    EXPECT_GE(std::chrono::steady_clock::now() - before, deadline);
    EXPECT_LT(std::chrono::steady_clock::now() - before, deadline * 5);
    EXPECT_EQ(linesOf(folder, "good.flac", options, worker).size(), 1u);
}

// Cancel is seen while the worker works: a hanging file does not hold the run up to the deadline.
TEST(MediaDetails, CancelStopsAWorkerThatHangsAtOnce)
{
    TempTree tree;
    tree.file("hangs.flac", "LW-TEST-HANG and then some");
    tree.copy("good.flac", kMedia + "/tagged.flac");
    // Far longer than the test may take, so finishing within a quarter of it, 15 seconds, can only
    // be the work of the cancel callback.
    const std::chrono::seconds deadline {60};
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, deadline);
    const Folder folder(tree.root());
    // Counts the calls of the cancel callback, which answers false three times and true from the
    // fourth on. Cancel therefore arrives after the run has begun, not before its first check.
    int asked = 0;
    const auto before = std::chrono::steady_clock::now();
    const auto lines = lw::BuildDetailLines(folder.fd(), "hangs.flac", lw::OutputKind::Export, mp3Options(true),
                                            lw::test::usLocale(), [&] { return ++asked > 3; }, &worker);
    EXPECT_TRUE(lines.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - before, deadline / 4);
    EXPECT_EQ(linesOf(folder, "good.flac", mp3Options(true), worker).size(), 1u) << "a new worker reads the next file";
}

TEST(MediaDetails, MissingWorkerGivesNoLineAndIsNotRetried)
{
    lw::MediaWorker worker("/nonexistent/listwright-details");
    const Folder folder(kMedia);
    EXPECT_TRUE(linesOf(folder, "tagged.flac", mp3Options(true), worker).empty());
    // The second file goes to the same worker after its failed start and must also end quietly
    // without a line.
    EXPECT_TRUE(linesOf(folder, "untagged.flac", mp3Options(true), worker).empty());
}

// Tag texts are the file's: no line break, backslash or "end" in one may cut the answer short
// or forge a fact.
TEST(MediaAnswer, HostileTextsSurviveTheWorkersAnswer)
{
    // Each text attacks one part of the format: the artist holds a line reading "end", the album a
    // backslash followed by n that careless unescaping would turn into a line break, and the title
    // a line that would replace the width of 16 with 99.
    lw::MediaFacts facts;
    facts.Is = lw::MediaFacts::Kind::Video;
    facts.Artist = "a\nend\n";
    facts.Album = "back\\slash\\n";
    facts.Title = "x\nwidth=99";
    facts.Width = 16;
    facts.Height = 9;
    facts.DurationMicroseconds = 1500000;
    EXPECT_EQ(lw::decodeMediaAnswer(lw::encodeMediaAnswer(facts)), facts);
    // "No facts" has an encoding of its own and must come back as nullopt, just as the two
    // malformed answers below do: one with a track that is no number, one that stops before its
    // end line.
    EXPECT_EQ(lw::decodeMediaAnswer(lw::encodeMediaAnswer(std::nullopt)), std::nullopt);
    EXPECT_EQ(lw::decodeMediaAnswer("kind=audio\ntrack=x\nend\n"), std::nullopt);
    EXPECT_EQ(lw::decodeMediaAnswer("kind=audio\ntitle=cut"), std::nullopt);
}

} // namespace
