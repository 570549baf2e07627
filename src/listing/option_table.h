#pragma once

#include <optional>
#include <string>
#include <variant>

#include "listing/listing_options.h"

namespace lw {

// How a stored value is read back into its field.
enum class OptionKind {
    Text,   // taken as stored
    Flag,   // a number: true when its lowest 8 bits are not all zero; written as 1 or 0
    Index,  // a number from 0 to `last`; any other number gives the default
    Entry,  // a list entry from 0 to `last`; any other number selects nothing
    Choice, // a radio group item: below 0 selects nothing, above `last` selects the last item
};

using OptionMember = std::variant<std::string ListingOptions::*, bool ListingOptions::*, int ListingOptions::*,
                                  std::optional<int> ListingOptions::*, std::optional<DateKind> ListingOptions::*,
                                  std::optional<SortBy> ListingOptions::*, std::optional<SortDirection> ListingOptions::*,
                                  std::optional<PageColumns> ListingOptions::*,
                                  std::optional<PageOrientation> ListingOptions::*,
                                  std::optional<CsvFullPath> ListingOptions::*>;

// One row of the option table. A number that does not parse gives the default.
struct OptionField {
    const char* key; // the settings value's name
    OptionMember member;
    OptionKind kind;
    int last = 0;                 // Index, Entry, Choice: the number of the last item
    int defaultNumber = 0;        // every kind but Text (a flag's is 1 or 0)
    const char* defaultText = ""; // Text
};

namespace option_rows {

constexpr OptionField text(const char* key, std::string ListingOptions::*member, const char* fallback)
{
    return {key, member, OptionKind::Text, 0, 0, fallback};
}

constexpr OptionField flag(const char* key, bool ListingOptions::*member, bool fallback)
{
    return {key, member, OptionKind::Flag, 1, fallback ? 1 : 0};
}

constexpr OptionField index(const char* key, int ListingOptions::*member, int fallback, int last)
{
    return {key, member, OptionKind::Index, last, fallback};
}

constexpr OptionField entry(const char* key, std::optional<int> ListingOptions::*member, int fallback, int last)
{
    return {key, member, OptionKind::Entry, last, fallback};
}

template <typename Enum>
constexpr OptionField choice(const char* key, std::optional<Enum> ListingOptions::*member, Enum fallback, Enum last)
{
    return {key, member, OptionKind::Choice, static_cast<int>(last), static_cast<int>(fallback)};
}

} // namespace option_rows

// Every stored option, in the order in which the values are written.
inline constexpr OptionField kOptionTable[] = {
    option_rows::text("IncludeFiles", &ListingOptions::IncludeFiles, "*.*"),
    option_rows::text("ExcludeFiles", &ListingOptions::ExcludeFiles, ""),
    option_rows::text("FontName", &ListingOptions::FontName, "Arial"),
    option_rows::index("FontSize", &ListingOptions::FontSizeIndex, 2, 4),
    option_rows::flag("ShortName", &ListingOptions::ShortName, false),
    option_rows::flag("LongName", &ListingOptions::LongName, true),
    option_rows::flag("FileType", &ListingOptions::FileType, false),
    option_rows::flag("FileSize", &ListingOptions::FileSize, true),
    option_rows::flag("FileDate", &ListingOptions::FileDate, true),
    option_rows::flag("FileAttr", &ListingOptions::FileAttr, true),
    option_rows::flag("VerInfo", &ListingOptions::VerInfo, false),
    option_rows::flag("MP3Info", &ListingOptions::MP3Info, false),
    option_rows::flag("ImageInfo", &ListingOptions::ImageInfo, false),
    option_rows::flag("MSOffice", &ListingOptions::MSOffice, false),
    option_rows::choice("DateType", &ListingOptions::DateType, DateKind::Modified, DateKind::Accessed),
    option_rows::choice("SortField", &ListingOptions::SortField, SortBy::LongName, SortBy::Attributes),
    option_rows::choice("SortOrder", &ListingOptions::SortOrder, SortDirection::Ascending, SortDirection::Descending),
    option_rows::choice("Columns", &ListingOptions::Columns, PageColumns::One, PageColumns::Four),
    option_rows::choice("Orientation", &ListingOptions::Orientation, PageOrientation::Portrait, PageOrientation::Landscape),
    option_rows::flag("IncludeSub", &ListingOptions::IncludeSub, true),
    option_rows::flag("ExcludeEmpty", &ListingOptions::ExcludeEmpty, false),
    option_rows::flag("DirOnly", &ListingOptions::DirOnly, false),
    option_rows::flag("Tree", &ListingOptions::Tree, false),
    option_rows::flag("PageHeader", &ListingOptions::PageHeader, false),
    option_rows::flag("Hidden", &ListingOptions::IncludeHidden, true),
    option_rows::flag("DateRange", &ListingOptions::DateRange, false),
    option_rows::entry("Levels", &ListingOptions::Levels, 0, 10),
    option_rows::text("FromDate", &ListingOptions::FromDate, ListingOptions::kEmptyDate),
    option_rows::text("ToDate", &ListingOptions::ToDate, ListingOptions::kEmptyDate),
    option_rows::flag("PrintShade", &ListingOptions::PrintShade, false),
    option_rows::flag("OpenExport", &ListingOptions::OpenExport, true),
    option_rows::flag("TableBorders", &ListingOptions::TableBorders, true),
    option_rows::flag("TableShade", &ListingOptions::TableShade, true),
    option_rows::flag("CSVNoTotals", &ListingOptions::CSVNoTotals, false),
    option_rows::flag("CSVFullPath", &ListingOptions::CSVFullPath, false),
    option_rows::choice("CSVFullPathOption", &ListingOptions::CSVFullPathOption, CsvFullPath::SeparateField,
                        CsvFullPath::CombinedWithName),
    option_rows::text("Skin", &ListingOptions::Skin, ""),
    option_rows::flag("HashSHA256", &ListingOptions::HashSHA256, false),
    option_rows::flag("AllFormats", &ListingOptions::AllFormats, false),
};

// The field's value in the form the settings store keeps it: its text, or its number
// (1 or 0 for a flag, -1 where nothing is selected).
StoredValue storedForm(const OptionField& field, const ListingOptions& options);

// Whether the field holds a date box text, which reads differently in every day-month order.
bool isDateBoxField(const OptionField& field);

// A flag kept beside the table, read by the flags' rule: only the lowest byte of the
// number decides; `fallback` when the value is not a number.
bool storedFlag(const StoredValue& value, bool fallback);

// Sets the field from a stored value by the field's read rule.
void assignStoredForm(const OptionField& field, ListingOptions& options, const StoredValue& value);

} // namespace lw
