/*
 * Reads a worker's answer back into named facts and builds the closing and empty answers.
 * parseWorkerAnswer walks the text line by line and hands out its map only at the closing line.
 * The take functions then look up each requested name in that map, so facts nobody asks for are
 * passed over.
 */
#include "details/worker_answer.h"

namespace lw {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kEnd = "end";

} // namespace

std::string WorkerAnswer::finished() const
{
    return text_ + std::string(kEnd) + '\n';
}

std::string WorkerAnswer::none()
{
    return std::string(kNone) + '\n' + std::string(kEnd) + '\n';
}

std::optional<WorkerFacts> parseWorkerAnswer(std::string_view answer)
{
    WorkerFacts facts;
    while (!answer.empty()) {
        const std::size_t newline = answer.find('\n');
        // A line counts only with its newline, so an answer cut off right after "end" is refused
        // too.
        if (newline == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = answer.substr(0, newline);
        answer.remove_prefix(newline + 1);
        if (text == kNone)
            return std::nullopt;
        if (text == kEnd)
            return facts;
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        // The split is at the first "=": "a=b=c" gives the name "a" and the text "b=c". A repeated
        // name keeps its last value.
        facts[std::string(text.substr(0, equals))] = unescapedAnswerValue(text.substr(equals + 1));
    }
    // The text ran out before the closing line, as an empty answer does at once; the facts
    // gathered so far are dropped.
    return std::nullopt;
}

void takeAnswerTexts(const WorkerFacts& facts, NamedFields<std::string> fields)
{
    for (const auto& [name, field] : fields) {
        if (const auto found = facts.find(name); found != facts.end())
            *field = found->second;
    }
}

bool takeAnswerNumbers(const WorkerFacts& facts, NamedFields<std::int64_t> fields)
{
    for (const auto& [name, field] : fields) {
        // The first value that does not parse ends the loop; fields filled before it keep their
        // new values.
        if (const auto found = facts.find(name); found != facts.end() && !parseAnswerNumber(found->second, *field))
            return false;
    }
    return true;
}

bool takeAnswerMeasures(const WorkerFacts& facts, NamedFields<double> fields)
{
    for (const auto& [name, field] : fields) {
        if (const auto found = facts.find(name); found != facts.end() && !parseAnswerMeasure(found->second, *field))
            return false;
    }
    return true;
}

} // namespace lw
