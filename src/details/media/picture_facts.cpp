/*
 * Carries the facts of one picture across the process boundary as text, with the encoder and
 * decoder agreeing on the line names. Texts, whole numbers and measures each have their own way
 * through, and the EXIF flag travels as 1 or 0. Any number that does not parse voids the whole
 * answer.
 */
#include "details/media/picture_facts.h"

#include "details/media/answer_text.h"
#include "details/worker_answer.h"

#include <utility>

namespace lw {

std::string encodePictureAnswer(const std::optional<PictureFacts>& facts)
{
    if (!facts)
        return WorkerAnswer::none();
    WorkerAnswer answer;
    answer.add("format", facts->Format);
    answer.add("width", facts->Width);
    answer.add("height", facts->Height);
    answer.add("dpi", facts->Dpi);
    answer.add("hasExif", facts->HasExif ? 1 : 0);
    // Two names differ from their fields: "taken" is DateTimeOriginal and "exposureSeconds" is
    // ExposureTime.
    answer.add("taken", facts->DateTimeOriginal);
    answer.addMeasure("fNumber", facts->FNumber);
    answer.addMeasure("exposureSeconds", facts->ExposureTime);
    answer.add("orientation", facts->Orientation);
    answer.add("make", facts->Make);
    answer.add("model", facts->Model);
    return answer.finished();
}

std::optional<PictureFacts> decodePictureAnswer(std::string_view answer)
{
    const auto parsed = parseWorkerAnswer(answer);
    // The format marks an answer as a picture's; without that line nothing else is looked at.
    if (!parsed || !parsed->contains("format"))
        return std::nullopt;
    PictureFacts facts;
    // A name this side does not know is a fact of a newer worker: left out.
    takeAnswerTexts(*parsed, {{"format", &facts.Format}, {"taken", &facts.DateTimeOriginal}, {"make", &facts.Make},
                              {"model", &facts.Model}});
    // The measures are read only if the whole numbers were accepted; either failing gives no
    // facts.
    if (!takeAnswerNumbers(*parsed, {{"width", &facts.Width}, {"height", &facts.Height}, {"dpi", &facts.Dpi},
                                     {"orientation", &facts.Orientation}})
        || !takeAnswerMeasures(*parsed, {{"fNumber", &facts.FNumber}, {"exposureSeconds", &facts.ExposureTime}}))
        return std::nullopt;
    // A missing flag leaves HasExif false, while one that is present but no number rejects the
    // answer. Any number other than 0 counts as true.
    if (const auto found = parsed->find("hasExif"); found != parsed->end()) {
        std::int64_t flag = 0;
        if (!parseAnswerNumber(found->second, flag))
            return std::nullopt;
        facts.HasExif = flag != 0;
    }
    return facts;
}

} // namespace lw
