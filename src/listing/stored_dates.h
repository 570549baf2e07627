#pragma once

#include <optional>
#include <string>

namespace lw {

// The date range is stored as YYYY-MM-DD, the one form that reads the same under every
// locale, and an empty box as the blank box text "  /  /    ". The window and the runs
// keep the box text in the day and month order of the current locale (`dateFormat`).

// The stored form of a box text of `dateFormat`'s order: YYYY-MM-DD, or the blank box text
// when the box holds no date.
std::string storedDateText(const std::string& boxText, const std::string& dateFormat);

// What a stored date value reads as. Values stored before the ISO form are box texts in
// the order of the locale of that time, which was not stored with them: such a text is
// taken when every order that reads it as a date reads the same date ("03/31/2020" can only
// be March 31, "2020/03/01" only March 1, "05/05/2020" is the same either way), and
// refused when the orders disagree ("03/01/2020") or none reads it. A refused value comes
// back as the blank box with `problem` saying why, naming the setting `key`.
struct StoredDate {
    std::string boxText;
    std::string problem; // empty when the value was taken
};
StoredDate readStoredDate(const char* key, const std::string& stored, const std::string& dateFormat);

} // namespace lw
