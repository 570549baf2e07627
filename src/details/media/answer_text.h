#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// The pieces of a details worker's answer: one "name=value" line per fact, values escaped so
// that no text read from a file can end a line or the answer early.
void appendAnswerLine(std::string& out, std::string_view name, std::string_view value);
void appendAnswerLine(std::string& out, std::string_view name, std::int64_t value);
// A measure in its shortest form that reads back as the same double.
void appendAnswerMeasure(std::string& out, std::string_view name, double value);

std::string unescapedAnswerValue(std::string_view value);
bool parseAnswerNumber(std::string_view text, std::int64_t& value);
bool parseAnswerMeasure(std::string_view text, double& value);

} // namespace lw
