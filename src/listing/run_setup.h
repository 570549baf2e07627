#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_run.h"
#include "platform/file_search.h"

namespace lw {

// Cuts an exclude text at every ";" outside double quotes. Tokens keep their blanks and
// quotes; a trailing ";" adds no empty token, a leading or doubled one does.
std::vector<std::string> cutExcludeTokens(std::string_view text);

// A date box text ("03/14/2024" in the order of `dateFormat`) as a day number yyyymmdd;
// empty for a blank box or a text that is not a valid date.
std::optional<int> parseDateBox(const std::string& text, const std::string& dateFormat);
// The box text for a date, in the order of `dateFormat`, with "/" between the parts.
std::string dateBoxText(int year, int month, int day, const std::string& dateFormat);
// A box is blank when, without trailing blanks, it does not sort after "  /  /".
bool dateBoxIsBlank(const std::string& text);

// The search criteria for every folder of a run; `options` has a selection in every choice.
SearchCriteria makeSearchCriteria(const ListingOptions& options, const std::string& dateFormat);

// The sort field's name in the headings: "Short Name" ... "Attributes".
const char* sortLabel(SortBy field);

// Fills the run from its options and the selected folder ("/" for the root, other folders
// without a trailing "/"): trims the include and exclude texts, gives every choice that
// selects nothing its default, applies the sort-field fallback for hidden name columns,
// chooses the display patterns, keeps the date range for the headings, and works out the
// start folder, start pattern and volume label. Counters and flags are reset.
void prepareListingRun(ListingRun& run, const std::string& selectedFolder);

} // namespace lw
