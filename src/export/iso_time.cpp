#include "export/iso_time.h"

#include <cstdio>

namespace lw {

bool IsoTimeFormatter::appendIso(std::string& out, std::time_t seconds)
{
    if (made_ && lastSeconds_ == seconds) {
        out += lastText_;
        return true;
    }
    struct tm local {};
    const bool utc = ::localtime_r(&seconds, &local) == nullptr || local.tm_gmtoff % 60 != 0;
    if (utc && ::gmtime_r(&seconds, &local) == nullptr)
        return false;
    char text[64];
    const long year = static_cast<long>(local.tm_year) + 1900;
    int length = std::snprintf(text, sizeof text, "%04ld-%02d-%02dT%02d:%02d:%02d", year, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour, local.tm_min, local.tm_sec);
    if (utc) {
        length += std::snprintf(text + length, sizeof text - length, "Z");
    } else {
        const long offset = local.tm_gmtoff / 60;
        const long magnitude = offset < 0 ? -offset : offset;
        length += std::snprintf(text + length, sizeof text - length, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                                magnitude / 60, magnitude % 60);
    }
    made_ = true;
    lastSeconds_ = seconds;
    lastText_.assign(text, static_cast<std::size_t>(length));
    out += lastText_;
    return true;
}

void IsoTimeFormatter::appendNanoseconds(std::string& out, const FileTime& time)
{
    __int128 value = static_cast<__int128>(time.seconds) * 1000000000 + time.nanoseconds;
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    char digits[48];
    std::size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        digits[--at] = '-';
    out.append(digits + at, sizeof digits - at);
}

} // namespace lw
