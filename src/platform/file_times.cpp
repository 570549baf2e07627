/*
 * Converts time_t values to local calendar time through localtime_r, passing its failure on as an
 * empty result. Only toLocalDosTime applies the DOS limits.
 */
#include "platform/file_times.h"

#include <algorithm>

namespace lw {
namespace {

std::optional<std::tm> toLocal(std::time_t seconds)
{
    std::tm local {};
    if (!::localtime_r(&seconds, &local))
        return std::nullopt;
    return local;
}

LocalDateTime fromTm(const std::tm& t)
{
    // std::tm counts years from 1900 and months from 0.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

} // namespace

std::optional<LocalDateTime> toLocalDosTime(std::time_t seconds)
{
    auto local = toLocal(seconds);
    if (!local)
        return std::nullopt;
    LocalDateTime result = fromTm(*local);
    // DOS stores the year in seven bits from 1980, so 1980 + 127 = 2107 is the last.
    if (result.year < 1980 || result.year > 2107)
        return std::nullopt;
    // DOS keeps seconds in two-second steps up to 58; a leap second folds into 58.
    result.second = std::min(result.second - result.second % 2, 58);
    return result;
}

std::optional<int> localDayNumber(std::time_t seconds)
{
    auto local = toLocal(seconds);
    if (!local)
        return std::nullopt;
    return fromTm(*local).dayNumber();
}

LocalDateTime currentLocalTime()
{
    auto local = toLocal(std::time(nullptr));
    // On failure the result is all zero, which isZero() reports.
    return local ? fromTm(*local) : LocalDateTime {};
}

} // namespace lw
