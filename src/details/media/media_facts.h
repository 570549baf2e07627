#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// What the format libraries found in an audio or video file: its tags, its length and its
// stream properties. Numbers the file does not give stay 0, texts empty.
struct MediaFacts {
    enum class Kind { Audio, Video };

    Kind Is = Kind::Audio;
    std::string Artist;
    std::string Album;
    std::string Title;
    std::string Date; // as tagged: a year, or a full date
    std::string Codec; // of the video stream in a video, else of the audio stream
    std::int64_t Track = 0;
    std::int64_t DurationMicroseconds = 0;
    std::int64_t BitRate = 0; // kbit/s
    std::int64_t SampleRate = 0; // Hz
    std::int64_t Channels = 0;
    std::int64_t Width = 0; // video frame size in pixels
    std::int64_t Height = 0;

    bool operator==(const MediaFacts&) const = default;
};

// The answer the details worker sends for one file: "none" for a file that is no audio or
// video the readers know, else one "name=value" line per fact; a line "end" closes it.
// Values are escaped so that no tag text can end a line or the answer early.
std::string encodeMediaAnswer(const std::optional<MediaFacts>& facts);

// The facts of an answer; nothing for "none" and for an answer that does not parse.
std::optional<MediaFacts> decodeMediaAnswer(std::string_view answer);

} // namespace lw
