#include "details/media/media_facts.h"

#include "details/worker_answer.h"

namespace lw {

std::string encodeMediaAnswer(const std::optional<MediaFacts>& facts)
{
    if (!facts)
        return WorkerAnswer::none();
    WorkerAnswer out;
    out.add("kind", facts->Is == MediaFacts::Kind::Video ? "video" : "audio");
    out.add("artist", facts->Artist);
    out.add("album", facts->Album);
    out.add("title", facts->Title);
    out.add("date", facts->Date);
    out.add("codec", facts->Codec);
    out.add("track", facts->Track);
    out.add("durationMicroseconds", facts->DurationMicroseconds);
    out.add("bitRate", facts->BitRate);
    out.add("sampleRate", facts->SampleRate);
    out.add("channels", facts->Channels);
    out.add("width", facts->Width);
    out.add("height", facts->Height);
    return out.finished();
}

std::optional<MediaFacts> decodeMediaAnswer(std::string_view answer)
{
    const auto parsed = parseWorkerAnswer(answer);
    if (!parsed)
        return std::nullopt;
    MediaFacts facts;
    bool sawKind = false;
    for (const auto& [name, value] : *parsed) {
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
            *textField = value;
        } else if (numberField) {
            if (!parseAnswerNumber(value, *numberField))
                return std::nullopt;
        }
        // A name this side does not know is a fact of a newer worker: left out.
    }
    if (!sawKind)
        return std::nullopt;
    return facts;
}

} // namespace lw
