#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_layout.h"

namespace lw {

// Whether `bytes` is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate and nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// `bytes` as a JSON string, quotes included. A byte that is not part of well-formed UTF-8
// becomes U+FFFD, so the line stays valid JSON whatever a name holds; a caller that must
// keep such bytes records them beside it with appendBase64.
void appendJsonString(std::string& out, std::string_view bytes);

// Standard base64 with padding (RFC 4648, section 4).
void appendBase64(std::string& out, std::string_view bytes);

// One JSON object written field by field onto the end of a line.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    void close() { out_ += '}'; }

    void text(std::string_view name, std::string_view value);
    // The readable text under `name` and, where it is not UTF-8, its exact bytes under
    // `bytesName` in base64.
    void bytesKeepingText(std::string_view name, std::string_view bytesName, std::string_view value);
    void number(std::string_view name, std::uint64_t value);
    // JSON numbers have no width: a byte total is written whole, however large.
    template <std::same_as<ByteTotal> Total>
    void number(std::string_view name, Total value)
    {
        key(name);
        out_ += decimalText(value);
    }
    void signedNumber(std::string_view name, std::int64_t value);
    void measure(std::string_view name, double value);
    void flag(std::string_view name, bool value);
    void null(std::string_view name);
    // Starts a nested object or array under `name`; the caller writes and closes it.
    std::string& open(std::string_view name, char bracket);
    // Writes `name`'s key; the caller appends a value already in JSON form.
    std::string& raw(std::string_view name)
    {
        key(name);
        return out_;
    }

private:
    void key(std::string_view name);

    std::string& out_;
    bool first_ = true;
};

} // namespace lw
