#include "listing/option_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace lw {
namespace {

// A stored number, whether kept as a number or as decimal text; nullopt when it is neither
// or does not fit in 32 bits.
std::optional<std::int32_t> storedNumber(const StoredValue& value)
{
    std::int64_t number = 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        number = *integer;
    } else {
        const std::string& text = std::get<std::string>(value);
        const char* begin = text.data();
        const char* end = begin + text.size();
        if (begin != end && *begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, number);
        if (error != std::errc() || stop != end)
            return std::nullopt;
    }
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

std::string storedText(const StoredValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return std::to_string(std::get<std::int64_t>(value));
}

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
        return (number & 0xFF) != 0 ? 1 : 0;
    case OptionKind::Index:
        return inRange ? number : field.defaultNumber;
    case OptionKind::Entry:
        return inRange ? std::optional<int>(number) : std::nullopt;
    case OptionKind::Choice:
        return number < 0 ? std::nullopt : std::optional<int>(std::min(number, field.last));
    case OptionKind::Text:
        break;
    }
    return field.defaultNumber;
}

} // namespace

bool storedFlag(const StoredValue& value, bool fallback)
{
    const std::optional<std::int32_t> number = storedNumber(value);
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
