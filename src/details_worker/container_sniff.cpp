#include "container_sniff.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lw {
namespace {

struct Signature {
    std::size_t offset;
    std::string_view bytes;
    std::size_t secondOffset;
    std::string_view secondBytes; // empty when the first part is enough
    const char* container;
};

using namespace std::string_view_literals;

// Each of these is the only reading libavformat's own probing gives such a file: a format
// whose probe scores every one of these bytes the highest.
const std::array<Signature, 12> kSignatures = {{
    {0, "fLaC"sv, 0, {}, "flac"},
    {0, "OggS"sv, 0, {}, "ogg"},
    {0, "RIFF"sv, 8, "WAVE"sv, "wav"},
    {0, "RIFF"sv, 8, "AVI "sv, "avi"},
    {0, "FORM"sv, 8, "AIFF"sv, "aiff"},
    {0, "FORM"sv, 8, "AIFC"sv, "aiff"},
    {0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv, 0, {}, "asf"},
    {0, "wvpk"sv, 0, {}, "wv"},
    {0, "MAC "sv, 0, {}, "ape"},
    {0, "\x1A\x45\xDF\xA3"sv, 0, {}, "matroska"},
    {4, "ftyp"sv, 0, {}, "mov"},
    {0, "caff"sv, 0, {}, "caf"},
}};

bool holds(std::span<const std::uint8_t> head, std::size_t offset, std::string_view bytes)
{
    if (offset + bytes.size() > head.size())
        return false;
    return std::equal(bytes.begin(), bytes.end(), head.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char want, std::uint8_t got) { return static_cast<std::uint8_t>(want) == got; });
}

} // namespace

const char* containerOfSignature(std::span<const std::uint8_t> head)
{
    for (const Signature& signature : kSignatures) {
        if (holds(head, signature.offset, signature.bytes)
            && (signature.secondBytes.empty() || holds(head, signature.secondOffset, signature.secondBytes)))
            return signature.container;
    }
    return nullptr;
}

} // namespace lw
