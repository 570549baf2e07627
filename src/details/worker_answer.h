#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "details/media/answer_text.h"

namespace lw {

// The details worker answers in lines: "none" for a file its readers find nothing in, else one
// "name=value" line per fact (escaped as appendAnswerLine escapes them); a line "end" closes
// every answer.
class WorkerAnswer {
public:
    void add(std::string_view name, std::string_view value) { appendAnswerLine(text_, name, value); }
    void add(std::string_view name, std::int64_t value) { appendAnswerLine(text_, name, value); }
    // The answer with its closing line.
    std::string finished() const;
    static std::string none();

private:
    std::string text_;
};

// The facts of an answer by name, unescaped; nothing for "none" and for an answer that does not
// parse (a line without "=", no closing line).
std::optional<std::map<std::string, std::string, std::less<>>> parseWorkerAnswer(std::string_view answer);

} // namespace lw
