#include "app/terminal_text.h"

#include "platform/text_layout.h"

namespace lw {
namespace {

bool actsOnTheTerminal(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead >= 0x7F; // C0, DEL, or a stray byte
    // U+0080 to U+009F: a terminal may read them as C1 controls (U+009B begins a sequence).
    return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string terminalSafeText(std::string_view text)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view sequence = text.substr(pos, utf8SequenceLength(text, pos));
        if (actsOnTheTerminal(sequence)) {
            for (const char byte : sequence) {
                const auto value = static_cast<unsigned char>(byte);
                safe += "\\x";
                safe += kHexDigits[value >> 4];
                safe += kHexDigits[value & 0xF];
            }
        } else {
            safe += sequence;
        }
        pos += sequence.size();
    }
    return safe;
}

} // namespace lw
