#include "details/media/media_facts.h"

#include "details/media/answer_text.h"

namespace lw {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kEnd = "end";

void line(std::string& out, std::string_view name, std::string_view value)
{
    appendAnswerLine(out, name, value);
}

void line(std::string& out, std::string_view name, std::int64_t value)
{
    appendAnswerLine(out, name, value);
}

} // namespace

std::string encodeMediaAnswer(const std::optional<MediaFacts>& facts)
{
    std::string out;
    if (!facts) {
        out.append(kNone);
        out += '\n';
    } else {
        line(out, "kind", facts->Is == MediaFacts::Kind::Video ? "video" : "audio");
        line(out, "artist", facts->Artist);
        line(out, "album", facts->Album);
        line(out, "title", facts->Title);
        line(out, "date", facts->Date);
        line(out, "codec", facts->Codec);
        line(out, "track", facts->Track);
        line(out, "durationMicroseconds", facts->DurationMicroseconds);
        line(out, "bitRate", facts->BitRate);
        line(out, "sampleRate", facts->SampleRate);
        line(out, "channels", facts->Channels);
        line(out, "width", facts->Width);
        line(out, "height", facts->Height);
    }
    out.append(kEnd);
    out += '\n';
    return out;
}

std::optional<MediaFacts> decodeMediaAnswer(std::string_view answer)
{
    MediaFacts facts;
    bool sawKind = false;
    bool sawEnd = false;
    while (!answer.empty() && !sawEnd) {
        const std::size_t newline = answer.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = answer.substr(0, newline);
        answer.remove_prefix(newline + 1);
        if (text == kNone)
            return std::nullopt;
        if (text == kEnd) {
            sawEnd = true;
            continue;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = text.substr(0, equals);
        const std::string_view value = text.substr(equals + 1);
        std::string* textField = name == "artist" ? &facts.Artist
            : name == "album"                     ? &facts.Album
            : name == "title"                     ? &facts.Title
            : name == "date"                      ? &facts.Date
            : name == "codec"                     ? &facts.Codec
                                                  : nullptr;
        std::int64_t* numberField = name == "track"    ? &facts.Track
            : name == "durationMicroseconds"           ? &facts.DurationMicroseconds
            : name == "bitRate"                        ? &facts.BitRate
            : name == "sampleRate"                     ? &facts.SampleRate
            : name == "channels"                       ? &facts.Channels
            : name == "width"                          ? &facts.Width
            : name == "height"                         ? &facts.Height
                                                       : nullptr;
        if (name == "kind") {
            if (value != "audio" && value != "video")
                return std::nullopt;
            facts.Is = value == "video" ? MediaFacts::Kind::Video : MediaFacts::Kind::Audio;
            sawKind = true;
        } else if (textField) {
            *textField = unescapedAnswerValue(value);
        } else if (numberField) {
            if (!parseAnswerNumber(value, *numberField))
                return std::nullopt;
        }
        // A name this side does not know is a fact of a newer worker: left out.
    }
    if (!sawKind || !sawEnd)
        return std::nullopt;
    return facts;
}

} // namespace lw
