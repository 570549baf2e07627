#include "details/media/picture_facts.h"

#include "details/media/answer_text.h"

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
    PictureFacts facts;
    bool sawFormat = false;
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
        std::string* textField = name == "format" ? &facts.Format
            : name == "taken"                     ? &facts.DateTimeOriginal
            : name == "make"                      ? &facts.Make
            : name == "model"                     ? &facts.Model
                                                  : nullptr;
        std::int64_t* numberField = name == "width" ? &facts.Width
            : name == "height"                      ? &facts.Height
            : name == "dpi"                         ? &facts.Dpi
            : name == "orientation"                 ? &facts.Orientation
                                                    : nullptr;
        double* measureField = name == "fNumber" ? &facts.FNumber
            : name == "exposureSeconds"          ? &facts.ExposureTime
                                                 : nullptr;
        std::int64_t flag = 0;
        if (name == "hasExif") {
            if (!parseAnswerNumber(value, flag))
                return std::nullopt;
            facts.HasExif = flag != 0;
        } else if (textField) {
            *textField = unescapedAnswerValue(value);
            sawFormat = sawFormat || textField == &facts.Format;
        } else if (numberField) {
            if (!parseAnswerNumber(value, *numberField))
                return std::nullopt;
        } else if (measureField) {
            if (!parseAnswerMeasure(value, *measureField))
                return std::nullopt;
        }
        // A name this side does not know is a fact of a newer worker: left out.
    }
    if (!sawFormat || !sawEnd)
        return std::nullopt;
    return facts;
}

} // namespace lw
