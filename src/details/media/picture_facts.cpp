#include "details/media/picture_facts.h"

#include "details/media/answer_text.h"
#include "details/worker_answer.h"

#include <utility>

namespace lw {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kEnd = "end";

} // namespace

std::string encodePictureAnswer(const std::optional<PictureFacts>& facts)
{
    std::string out;
    if (!facts) {
        out.append(kNone);
        out += '\n';
    } else {
        appendAnswerLine(out, "format", facts->Format);
        appendAnswerLine(out, "width", facts->Width);
        appendAnswerLine(out, "height", facts->Height);
        appendAnswerLine(out, "dpi", facts->Dpi);
        appendAnswerLine(out, "hasExif", facts->HasExif ? 1 : 0);
        appendAnswerLine(out, "taken", facts->DateTimeOriginal);
        appendAnswerMeasure(out, "fNumber", facts->FNumber);
        appendAnswerMeasure(out, "exposureSeconds", facts->ExposureTime);
        appendAnswerLine(out, "orientation", facts->Orientation);
        appendAnswerLine(out, "make", facts->Make);
        appendAnswerLine(out, "model", facts->Model);
    }
    out.append(kEnd);
    out += '\n';
    return out;
}

std::optional<PictureFacts> decodePictureAnswer(std::string_view answer)
{
    const auto parsed = parseWorkerAnswer(answer);
    if (!parsed || !parsed->contains("format"))
        return std::nullopt;
    PictureFacts facts;
    // A name this side does not know is a fact of a newer worker: left out.
    takeAnswerTexts(*parsed, {{"format", &facts.Format}, {"taken", &facts.DateTimeOriginal}, {"make", &facts.Make},
                              {"model", &facts.Model}});
    if (!takeAnswerNumbers(*parsed, {{"width", &facts.Width}, {"height", &facts.Height}, {"dpi", &facts.Dpi},
                                     {"orientation", &facts.Orientation}})
        || !takeAnswerMeasures(*parsed, {{"fNumber", &facts.FNumber}, {"exposureSeconds", &facts.ExposureTime}}))
        return std::nullopt;
    if (const auto found = parsed->find("hasExif"); found != parsed->end()) {
        std::int64_t flag = 0;
        if (!parseAnswerNumber(found->second, flag))
            return std::nullopt;
        facts.HasExif = flag != 0;
    }
    return facts;
}

} // namespace lw
