#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The details worker answers in lines: "none" for a file its readers find nothing in, else one
// "name=value" line per fact; a line "end" closes every answer. Values are escaped so that no
// text taken from a file can end a line or the answer early.
class WorkerAnswer {
public:
    void add(std::string_view name, std::string_view value);
    void add(std::string_view name, std::int64_t value);
    // The answer with its closing line.
    std::string finished() const;
    static std::string none();

private:
    std::string text_;
};

// The facts of an answer by name, unescaped; nothing for "none" and for an answer that does not
// parse (a line without "=", no closing line).
std::optional<std::map<std::string, std::string, std::less<>>> parseWorkerAnswer(std::string_view answer);

// A whole number of an answer; false when it is none.
bool parseAnswerNumber(std::string_view text, std::int64_t& value);

} // namespace lw
