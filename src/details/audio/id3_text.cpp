#include "details/audio/id3_text.h"

#include "details/binary_fields.h"
#include "details/utf16_text.h"
#include "platform/text_layout.h"

namespace lw {

namespace {

Id3String decodeLatin1(std::span<const std::uint8_t> bytes)
{
    Id3String result{{}, bytes.size()};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0) {
            result.consumed = i + 1;
            break;
        }
        appendUtf8(result.text, bytes[i]);
    }
    return result;
}

// A frame is kept only up to a fixed length, which may cut a sequence short; such a torn
// tail is dropped rather than handed on as broken UTF-8.
void dropTornUtf8Tail(std::string& text)
{
    const std::size_t n = text.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<std::uint8_t>(text[n - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte: look further back for the lead
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back)
            text.erase(n - back);
        return;
    }
}

Id3String decodeUtf8(std::span<const std::uint8_t> bytes)
{
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        start = 3;
    Id3String result{{}, bytes.size()};
    std::size_t end = bytes.size();
    for (std::size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] == 0) {
            end = i;
            result.consumed = i + 1;
            break;
        }
    }
    result.text.assign(reinterpret_cast<const char*>(bytes.data()) + start, end - start);
    if (end == bytes.size())
        dropTornUtf8Tail(result.text);
    return result;
}

Id3String decodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    std::size_t i = 0;
    if (bytes.size() >= 2) {
        if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
            bigEndian = false;
            i = 2;
        } else if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
            bigEndian = true;
            i = 2;
        }
    }
    Id3String result{{}, bytes.size()};
    std::u16string units;
    bool terminated = false;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = readU16(bytes.data() + i, bigEndian);
        if (unit == 0) {
            result.consumed = i + 2;
            terminated = true;
            break;
        }
        units.push_back(unit);
    }
    // A pair torn by the end of the kept bytes was cut off, not written wrong: it is dropped
    // like a torn UTF-8 sequence rather than shown as a replacement character.
    if (!terminated && !units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF)
        units.pop_back();
    result.text = utf16ToUtf8(units);
    return result;
}

} // namespace

Id3String decodeId3String(std::uint8_t encoding, std::span<const std::uint8_t> bytes)
{
    switch (static_cast<Id3TextEncoding>(encoding)) {
    case Id3TextEncoding::Latin1:
        return decodeLatin1(bytes);
    case Id3TextEncoding::Utf16:
        // Without a mark the units are taken as little-endian, the order of the machines
        // that wrote nearly all such tags.
        return decodeUtf16(bytes, false);
    case Id3TextEncoding::Utf16BE:
        return decodeUtf16(bytes, true);
    case Id3TextEncoding::Utf8:
        return decodeUtf8(bytes);
    }
    return {{}, bytes.size()};
}

std::string decodeFrameText(std::span<const std::uint8_t> content)
{
    if (content.empty())
        return {};
    return std::string(trimControlsAndBlanks(decodeId3String(content[0], content.subspan(1)).text));
}

} // namespace lw
