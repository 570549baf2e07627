/*
 * Converts option values between their ListingOptions members and the text or number the settings
 * store keeps, driven by one table row at a time. Both directions visit the row's member pointer:
 * the member's type picks the conversion, and on reading the row's kind decides which numbers are
 * accepted. Writing gives -1 for an empty selection, which Entry and Choice rows read back as
 * empty.
 */
#include "listing/option_table.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace lw {
namespace {

// What the field's read rule makes of a stored number: the number to hold, or nullopt for
// "nothing selected".
std::optional<int> settledNumber(const OptionField& field, std::optional<std::int32_t> stored)
{
    if (!stored)
        return field.defaultNumber;
    const int number = *stored;
    const bool inRange = number >= 0 && number <= field.last;
    switch (field.kind) {
    case OptionKind::Flag:
        // Only the low byte counts: 256 reads as false, -1 as true.
        return (number & 0xFF) != 0 ? 1 : 0;
    case OptionKind::Index:
        // Falls back instead of clamping: with `last` 4 and default 2, a stored 7 gives 2.
        return inRange ? number : field.defaultNumber;
    case OptionKind::Entry:
        return inRange ? std::optional<int>(number) : std::nullopt;
    case OptionKind::Choice:
        // Clamps at the top only: with `last` 2, a stored 9 selects 2, while -1 selects nothing.
        return number < 0 ? std::nullopt : std::optional<int>(std::min(number, field.last));
    case OptionKind::Text:
        break;
    }
    return field.defaultNumber;
}

} // namespace

bool isDateBoxField(const OptionField& field)
{
    // get_if gives null for a row whose member is not a string, so the comparison is reached by
    // text rows only.
    const auto* text = std::get_if<std::string ListingOptions::*>(&field.member);
    return text && (*text == &ListingOptions::FromDate || *text == &ListingOptions::ToDate);
}

bool storedFlag(const StoredValue& value, bool fallback)
{
    const std::optional<std::int32_t> number = storedNumber(value);
    // A stored 0 is a number and gives false; it does not bring in the fallback.
    return number ? (*number & 0xFF) != 0 : fallback;
}

StoredValue storedForm(const OptionField& field, const ListingOptions& options)
{
    return std::visit(
        [&options](auto member) -> StoredValue {
            const auto& value = options.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>)
                return value;
            else if constexpr (std::is_same_v<Value, bool>)
                return std::int64_t {value ? 1 : 0};
            else if constexpr (std::is_same_v<Value, int>)
                return std::int64_t {value};
            else
                return std::int64_t {value ? static_cast<int>(*value) : -1};
        },
        field.member);
}

void assignStoredForm(const OptionField& field, ListingOptions& options, const StoredValue& stored)
{
    std::visit(
        [&](auto member) {
            auto& value = options.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                value = storedText(stored);
            } else {
                const std::optional<int> number = settledNumber(field, storedNumber(stored));
                // A bool or int member cannot be empty, so an empty result has to become a plain
                // value here; the optional members below keep it.
                if constexpr (std::is_same_v<Value, bool>)
                    value = number.value_or(0) != 0;
                else if constexpr (std::is_same_v<Value, int>)
                    value = number.value_or(field.defaultNumber);
                else
                    value = number ? Value(static_cast<typename Value::value_type>(*number)) : Value();
            }
        },
        field.member);
}

} // namespace lw
