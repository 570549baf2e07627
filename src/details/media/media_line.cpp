/*
 * Decides by extension which files are worth asking about as media, and builds the detail line
 * from the facts that come back. The line holds the same facts three times: joined in Text, as
 * separate texts in Fields and as named, typed entries in Values. A video adds its frame size to
 * all three.
 */
#include "details/media/media_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "details/duration_text.h"

namespace lw {
namespace {

// Whole entries, unlike the described lists: ".M4" is no extension of any of these.
constexpr std::array<std::string_view, 33> kMediaExtensions = {
    // audio
    ".FLAC", ".OGG", ".OGA", ".OPUS", ".SPX", ".M4A", ".M4B", ".AAC", ".WAV", ".AIF", ".AIFF", ".AIFC", ".WMA",
    ".APE", ".WV", ".MP2", ".MPA", ".MKA",
    // video
    ".MP4", ".MOV", ".M4V", ".MKV", ".WEBM", ".AVI", ".TS", ".MTS", ".M2TS", ".3GP", ".3G2", ".MPG", ".MPEG",
    ".WMV", ".ASF"};

} // namespace

// The comparison is exact, so the extension must come with its dot and in upper case: ".MP4"
// matches, "MP4" and ".mp4" do not.
bool mayHoldMedia(const std::string& extension)
{
    return extension.empty()
        || std::find(kMediaExtensions.begin(), kMediaExtensions.end(), extension) != kMediaExtensions.end();
}

DetailLine mediaDetailLine(const MediaFacts& facts)
{
    // A negative duration counts as 0, which also keeps the cast to unsigned below from producing
    // a huge number. The division drops the fraction: 185900000 microseconds give 185 seconds
    // here, while durationExact keeps 185.9.
    const std::int64_t wholeSeconds = std::max<std::int64_t>(facts.DurationMicroseconds, 0) / 1000000;
    const std::string duration = minutesSecondsText(static_cast<std::uint64_t>(wholeSeconds));
    // An empty tag keeps its place between the separators, so the position of each part stays the
    // same in Text and Fields.
    DetailLine line {DetailKind::Mp3,
                     facts.Artist + " - " + facts.Album + " - " + facts.Title + " - " + duration,
                     {facts.Artist, facts.Album, facts.Title, duration},
                     {DetailValue::text("artist", facts.Artist),
                      DetailValue::text("album", facts.Album),
                      DetailValue::text("title", facts.Title),
                      DetailValue::whole("durationSeconds", wholeSeconds),
                      DetailValue::measure("durationExact", static_cast<double>(facts.DurationMicroseconds) / 1e6),
                      DetailValue::whole("bitRate", facts.BitRate),
                      DetailValue::whole("sampleRate", facts.SampleRate),
                      DetailValue::whole("channels", facts.Channels),
                      DetailValue::text("codec", facts.Codec),
                      DetailValue::whole("track", facts.Track),
                      DetailValue::text("date", facts.Date)}};
    // Text and Fields get the size as one piece, such as "1920x1080", while Values gets two
    // numbers.
    if (facts.Is == MediaFacts::Kind::Video) {
        const std::string frameSize = std::to_string(facts.Width) + "x" + std::to_string(facts.Height);
        line.Text += " - " + frameSize;
        line.Fields.push_back(frameSize);
        line.Values.push_back(DetailValue::whole("width", facts.Width));
        line.Values.push_back(DetailValue::whole("height", facts.Height));
    }
    return line;
}

} // namespace lw
