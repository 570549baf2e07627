#include "details/media/media_facts.h"

#include "details/media/answer_text.h"
#include "details/worker_answer.h"

#include <utility>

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
    const auto parsed = parseWorkerAnswer(answer);
    if (!parsed)
        return std::nullopt;
    const auto kind = parsed->find("kind");
    if (kind == parsed->end() || (kind->second != "audio" && kind->second != "video"))
        return std::nullopt;
    MediaFacts facts;
    facts.Is = kind->second == "video" ? MediaFacts::Kind::Video : MediaFacts::Kind::Audio;
    // A name this side does not know is a fact of a newer worker: left out.
    takeAnswerTexts(*parsed, {{"artist", &facts.Artist}, {"album", &facts.Album}, {"title", &facts.Title},
                              {"date", &facts.Date}, {"codec", &facts.Codec}});
    if (!takeAnswerNumbers(*parsed, {{"track", &facts.Track}, {"durationMicroseconds", &facts.DurationMicroseconds},
                                     {"bitRate", &facts.BitRate}, {"sampleRate", &facts.SampleRate},
                                     {"channels", &facts.Channels}, {"width", &facts.Width}, {"height", &facts.Height}}))
        return std::nullopt;
    return facts;
}

} // namespace lw
