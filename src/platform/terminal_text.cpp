#include "platform/terminal_text.h"

#include "platform/text_layout.h"

namespace lw {

std::string terminalSafeText(std::string_view text)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view sequence = text.substr(pos, utf8SequenceLength(text, pos));
        // A C1 control may begin a sequence of its own (U+009B), and so may a stray byte.
        if (isControlCharacter(sequence) || isStrayByte(sequence)) {
            for (const char byte : sequence) {
                const auto value = static_cast<unsigned char>(byte);
                safe += "\\x";
                safe += kHexDigits[value >> 4];
                safe += kHexDigits[value & 0xF];
            }
        } else if (sequence == "\\") {
            // Doubled, so that a name holding the four characters "\x1b" never reads like one holding ESC.
            safe += "\\\\";
        } else {
            safe += sequence;
        }
        pos += sequence.size();
    }
    return safe;
}

} // namespace lw
