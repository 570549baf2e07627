#pragma once

#include <string>
#include <string_view>

namespace lw {

// A comma-delimited text field: in double quotes, with quotes inside doubled.
std::string quotedField(std::string_view text);

// A folder-path field is written bare, unless a comma, quote or line break in it would
// break the row: then it is quoted like a text field.
std::string bareField(std::string_view text);

} // namespace lw
