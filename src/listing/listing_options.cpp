/*
 * Moves the listing options between their record and the settings store by looping over the option
 * table, so a row added there is loaded and saved with no change here. Loading starts from a
 * record of defaults and overwrites what the store holds; saving walks the same rows the other
 * way. Date boxes alone pass through a conversion, which needs `dateFormat` to match the box
 * texts.
 */
#include "listing/listing_options.h"

#include "listing/option_table.h"
#include "listing/stored_dates.h"

namespace lw {
namespace {

StoredValue defaultForm(const OptionField& field)
{
    if (field.kind == OptionKind::Text)
        return std::string(field.defaultText);
    return std::int64_t {field.defaultNumber};
}

} // namespace

ListingOptions::ListingOptions()
{
    // The bool and int members have no initialisers, so one without a table row would stay
    // indeterminate.
    for (const OptionField& field : kOptionTable)
        assignStoredForm(field, *this, defaultForm(field));
}

ListingOptions loadListingOptions(const SettingsBackend& settings, const std::string& dateFormat,
                                  std::vector<RefusedSetting>* refused)
{
    ListingOptions options;
    for (const OptionField& field : kOptionTable) {
        const auto value = settings.read(field.key);
        // A missing value keeps the default the constructor set.
        if (!value)
            continue;
        if (!isDateBoxField(field)) {
            assignStoredForm(field, options, *value);
            continue;
        }
        StoredDate date = readStoredDate(field.key, storedText(*value), dateFormat);
        assignStoredForm(field, options, std::move(date.boxText));
        if (!date.problem.empty() && refused)
            refused->push_back({&field, std::move(date.problem)});
    }
    return options;
}

void saveListingOptions(const ListingOptions& options, SettingsBackend& settings, const std::string& dateFormat)
{
    for (const OptionField& field : kOptionTable) {
        StoredValue value = storedForm(field, options);
        if (isDateBoxField(field))
            value = storedDateText(storedText(value), dateFormat);
        if (const auto* text = std::get_if<std::string>(&value))
            settings.writeText(field.key, *text);
        else
            settings.writeInteger(field.key, static_cast<std::int32_t>(std::get<std::int64_t>(value)));
    }
}

void selectDefaultsWhereNothingIsSelected(ListingOptions& options)
{
    for (const OptionField& field : kOptionTable) {
        // Text rows must be skipped: their stored form is a string, on which the std::get below
        // would throw.
        if (field.kind != OptionKind::Entry && field.kind != OptionKind::Choice)
            continue;
        // An empty SortField reads as -1 and becomes 1, LongName.
        if (std::get<std::int64_t>(storedForm(field, options)) < 0)
            assignStoredForm(field, options, defaultForm(field));
    }
}

std::string levelsText(int levels)
{
    if (levels == 0)
        return "All";
    if (levels >= 1 && levels <= 10)
        return std::to_string(levels);
    return {};
}

const char* dateKindText(DateKind kind)
{
    switch (kind) {
    case DateKind::Created:
        return "Created";
    case DateKind::Accessed:
        return "Accessed";
    // Shares the final return, which also serves a value outside the enumeration.
    case DateKind::Modified:
        break;
    }
    return "Modified";
}

} // namespace lw
