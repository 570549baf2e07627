#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "details/media/answer_text.h"

namespace lw {

// The details worker answers in lines: "none" for a file its readers find nothing in, else one
// "name=value" line per fact (escaped as appendAnswerLine escapes them); a line "end" closes
// every answer.
class WorkerAnswer {
public:
    void add(std::string_view name, std::string_view value) { appendAnswerLine(text_, name, value); }
    void add(std::string_view name, std::int64_t value) { appendAnswerLine(text_, name, value); }
    void addMeasure(std::string_view name, double value) { appendAnswerMeasure(text_, name, value); }
    // The answer with its closing line.
    std::string finished() const;
    static std::string none();

private:
    std::string text_;
};

// The facts of an answer by name, unescaped; nothing for "none" and for an answer that does not
// parse (a line without "=", no closing line).
using WorkerFacts = std::map<std::string, std::string, std::less<>>;
std::optional<WorkerFacts> parseWorkerAnswer(std::string_view answer);

// The facts of an answer into the fields named beside them; a name the answer does not hold
// leaves its field as it is. Numbers and measures give false for a value that does not parse.
template <typename Field>
using NamedFields = std::initializer_list<std::pair<std::string_view, Field*>>;
void takeAnswerTexts(const WorkerFacts& facts, NamedFields<std::string> fields);
bool takeAnswerNumbers(const WorkerFacts& facts, NamedFields<std::int64_t> fields);
bool takeAnswerMeasures(const WorkerFacts& facts, NamedFields<double> fields);

} // namespace lw
