/*
 * Turns file times into two texts: a calendar time with its UTC offset, and a whole count of
 * nanoseconds. The calendar form keeps its last result in the object, which pays off when equal
 * times come in a row but means that two threads must not share a formatter without locking. The
 * nanosecond form keeps no state; it is computed in 64 bits and falls back to 128 when those
 * overflow.
 */
#include "export/iso_time.h"

#include <charconv>
#include <cstdint>

namespace lw {
namespace {

// Pads with zeros to `width`, not counting the sign: 7 at width 2 gives 07, -5 at width 4 gives
// -0005, and a longer number is written whole.
void appendDigits(std::string& out, long value, int width)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    if (value < 0)
        out += '-';
    const int length = static_cast<int>(end - digits);
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits, end);
}

} // namespace

bool IsoTimeFormatter::appendIso(std::string& out, std::time_t seconds)
{
    if (made_ && lastSeconds_ == seconds) {
        out += lastText_;
        return true;
    }
    struct tm local {};
    // An offset of 19 minutes 32 seconds is 1172, and 1172 % 60 = 32 sends the time to UTC;
    // gmtime_r then overwrites the local fields.
    const bool utc = ::localtime_r(&seconds, &local) == nullptr || local.tm_gmtoff % 60 != 0;
    // Nothing remembered has been changed yet, so after a failure the earlier conversion still
    // serves.
    if (utc && ::gmtime_r(&seconds, &local) == nullptr)
        return false;
    // By hand rather than through printf: a folder of files with as many different times
    // converts once per file.
    std::string& text = lastText_;
    text.clear();
    appendDigits(text, static_cast<long>(local.tm_year) + 1900, 4);
    text += '-';
    appendDigits(text, local.tm_mon + 1, 2);
    text += '-';
    appendDigits(text, local.tm_mday, 2);
    text += 'T';
    appendDigits(text, local.tm_hour, 2);
    text += ':';
    appendDigits(text, local.tm_min, 2);
    text += ':';
    appendDigits(text, local.tm_sec, 2);
    if (utc) {
        text += 'Z';
    } else {
        const long offset = local.tm_gmtoff / 60;
        // The sign is written apart from the hours because an offset of -30 minutes has hour 0,
        // which could not carry it: -00:30.
        text += offset < 0 ? '-' : '+';
        appendDigits(text, (offset < 0 ? -offset : offset) / 60, 2);
        text += ':';
        appendDigits(text, (offset < 0 ? -offset : offset) % 60, 2);
    }
    made_ = true;
    lastSeconds_ = seconds;
    out += lastText_;
    return true;
}

std::optional<std::int64_t> IsoTimeFormatter::nanoseconds(const FileTime& time)
{
    std::int64_t value = 0;
    // The nanoseconds count forward even before the epoch: -1 second and 250000000 nanoseconds
    // make -750000000.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(time.seconds), std::int64_t {1000000000}, &value)
        || __builtin_add_overflow(value, std::int64_t {time.nanoseconds}, &value))
        return std::nullopt;
    return value;
}

void IsoTimeFormatter::appendNanoseconds(std::string& out, const FileTime& time)
{
    // Nearly every time fits 64 bits: those take the quick way.
    if (const auto quick = nanoseconds(time)) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, *quick).ptr);
        return;
    }
    __int128 value = static_cast<__int128>(time.seconds) * 1000000000 + time.nanoseconds;
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    // The digits come out last one first, so the buffer fills from its end. 128 bits need at most
    // 39 digits and a sign.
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
