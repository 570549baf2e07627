/*
 * Carries the facts of one audio or video file across the process boundary as text. The encoder
 * writes one line per fact through WorkerAnswer, and the decoder looks the same names up in the
 * parsed answer. The names are plain strings in both functions, so a renamed or added fact has to
 * change in both.
 */
#include "details/media/media_facts.h"

#include "details/worker_answer.h"

#include <utility>

namespace lw {

std::string encodeMediaAnswer(const std::optional<MediaFacts>& facts)
{
    // No facts at all is an answer of its own, distinct from facts whose texts are empty and whose
    // numbers are 0.
    if (!facts)
        return WorkerAnswer::none();
    WorkerAnswer answer;
    answer.add("kind", facts->Is == MediaFacts::Kind::Video ? "video" : "audio");
    answer.add("artist", facts->Artist);
    answer.add("album", facts->Album);
    answer.add("title", facts->Title);
    answer.add("date", facts->Date);
    answer.add("codec", facts->Codec);
    answer.add("track", facts->Track);
    answer.add("durationMicroseconds", facts->DurationMicroseconds);
    answer.add("bitRate", facts->BitRate);
    answer.add("sampleRate", facts->SampleRate);
    answer.add("channels", facts->Channels);
    answer.add("width", facts->Width);
    answer.add("height", facts->Height);
    return answer.finished();
}

std::optional<MediaFacts> decodeMediaAnswer(std::string_view answer)
{
    const auto parsed = parseWorkerAnswer(answer);
    if (!parsed)
        return std::nullopt;
    // The kind is the one fact that must be present: without it, or with any word but these two,
    // the whole answer is dropped, not taken as audio by default.
    const auto kind = parsed->find("kind");
    if (kind == parsed->end() || (kind->second != "audio" && kind->second != "video"))
        return std::nullopt;
    MediaFacts facts;
    facts.Is = kind->second == "video" ? MediaFacts::Kind::Video : MediaFacts::Kind::Audio;
    // A name this side does not know is a fact of a newer worker: left out.
    takeAnswerTexts(*parsed, {{"artist", &facts.Artist}, {"album", &facts.Album}, {"title", &facts.Title},
                              {"date", &facts.Date}, {"codec", &facts.Codec}});
    // A failure here discards the texts already taken too, so a caller never gets half-filled
    // facts.
    if (!takeAnswerNumbers(*parsed, {{"track", &facts.Track}, {"durationMicroseconds", &facts.DurationMicroseconds},
                                     {"bitRate", &facts.BitRate}, {"sampleRate", &facts.SampleRate},
                                     {"channels", &facts.Channels}, {"width", &facts.Width}, {"height", &facts.Height}}))
        return std::nullopt;
    return facts;
}

} // namespace lw
