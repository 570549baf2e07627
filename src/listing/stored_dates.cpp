/*
 * Turns date box texts into the stored YYYY-MM-DD form and back, with a day number yyyymmdd as the
 * step between them. Writing parses the box in the current order and prints the number. Reading
 * tries the ISO form first, then a blank box, then each box order, and accepts a box text only
 * when its readings agree. Nothing is kept between calls, and a refusal travels back in the
 * result's problem text.
 */
#include "listing/stored_dates.h"

#include <cstdio>
#include <vector>

#include "listing/listing_options.h"
#include "listing/run_setup.h"
#include "platform/calendar.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

// Every order a date box has had: month first, day first, year first.
constexpr const char* kBoxOrders[] = {"mm/dd/yyyy", "dd/mm/yyyy", "yyyy/mm/dd"};

std::string isoText(int day)
{
    // Ten characters and the closing zero fit. 20200301 splits into 2020, 20200301 / 100 % 100 =
    // 3, and 1, giving 2020-03-01.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
    return text;
}

// YYYY-MM-DD of a calendar date, as a day number yyyymmdd.
std::optional<int> parseIsoDay(const std::string& text)
{
    // The exact length is checked first, so the dash tests and the digit loops below stay inside
    // the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t widths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = starts[p]; i < starts[p] + widths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    if (!isCalendarDate(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

std::string boxTextOf(int day, const std::string& dateFormat)
{
    return dateBoxText(day / 10000, day / 100 % 100, day % 100, dateFormat);
}

} // namespace

std::string storedDateText(const std::string& boxText, const std::string& dateFormat)
{
    const std::optional<int> day = parseDateBox(boxText, dateFormat);
    return day ? isoText(*day) : std::string(ListingOptions::kEmptyDate);
}

StoredDate readStoredDate(const char* key, const std::string& stored, const std::string& dateFormat)
{
    if (const std::optional<int> day = parseIsoDay(stored))
        return {boxTextOf(*day, dateFormat), {}};
    if (dateBoxIsBlank(stored))
        return {ListingOptions::kEmptyDate, {}};
    std::vector<int> readings;
    for (const char* order : kBoxOrders) {
        const std::optional<int> day = parseDateBox(stored, order);
        // Only a day that differs from the first is added: "05/05/2020" gives 20200505 twice and
        // stays one reading, while "03/01/2020" gives 20200301 and then 20200103, so two remain
        // and the text is refused.
        if (day && (readings.empty() || readings.front() != *day))
            readings.push_back(*day);
    }
    if (readings.size() == 1)
        return {boxTextOf(readings.front(), dateFormat), {}};
    if (readings.empty())
        return {ListingOptions::kEmptyDate,
                withArguments(translate("lw::StoredDates", "The stored setting %1 \"%2\" is not a date."), {key, stored})};
    return {ListingOptions::kEmptyDate,
            withArguments(translate("lw::StoredDates", "The stored setting %1 \"%2\" is %3 or %4 in the day and month order of "
                                                       "the locale it was saved under, which was not stored with it."),
                          {key, stored, isoText(readings[0]), isoText(readings[1])})};
}

} // namespace lw
