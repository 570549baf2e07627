#include "details/document/code_page_text.h"

#include "details/utf16_text.h"

#include <cerrno>
#include <iconv.h>

namespace lw {

namespace {

constexpr std::uint16_t kUtf16Le = 1200;
constexpr std::uint16_t kUtf16Be = 1201;
constexpr std::uint16_t kFallbackCodePage = 1252;

constexpr char32_t kReplacement = 0xFFFD;

// The names glibc's iconv knows the code pages by. Windows code pages (125x, 874, 932,
// 936, 949, 950, 437, 850 …) are known as "CP" and the number; the others by their own names.
std::string iconvName(std::uint16_t codePage)
{
    switch (codePage) {
    case 65001: return "UTF-8";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

class Converter {
public:
    explicit Converter(const std::string& from) : handle_(::iconv_open("UTF-8", from.c_str())) {}
    ~Converter()
    {
        if (ok())
            ::iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(std::string_view bytes)
    {
        std::string out;
        char buffer[256];
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t result = ::iconv(handle_, &in, &inLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ or an incomplete sequence at the end: mark one byte and go on after it.
            appendUtf8(out, kReplacement);
            ++in;
            --inLeft;
            ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        ::iconv(handle_, nullptr, nullptr, &to, &toLeft);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        return out;
    }

private:
    iconv_t handle_;
};

} // namespace

std::string utf16LeToUtf8(std::string_view bytes) { return utf16BytesToUtf8(bytes, false); }

std::string codePageToUtf8(std::string_view bytes, std::uint16_t codePage)
{
    if (codePage == kUtf16Le)
        return utf16BytesToUtf8(bytes, false);
    if (codePage == kUtf16Be)
        return utf16BytesToUtf8(bytes, true);
    Converter converter(iconvName(codePage));
    if (converter.ok())
        return converter.convert(bytes);
    Converter fallback(iconvName(kFallbackCodePage));
    if (fallback.ok())
        return fallback.convert(bytes);
    // Without iconv's tables, Latin-1 is the part of Windows-1252 that maps byte for byte.
    std::string out;
    for (char c : bytes)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

} // namespace lw
