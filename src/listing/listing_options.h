#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_search.h"
#include "platform/settings_backend.h"

namespace lw {

// The choices of the radio groups, numbered as the settings store keeps them.
enum class SortBy { ShortName, LongName, Extension, FileType, Size, DateTime, Attributes };
enum class SortDirection { Ascending, Descending };
enum class PageColumns { One, Two, Four };
enum class PageOrientation { Portrait, Landscape };
enum class CsvFullPath { SeparateField, CombinedWithName };

// Every option of the main window and of the export options panel, one field per stored
// settings value. Each field's key, default and read rule live in the option table
// (option_table.h); a newly made record holds the defaults. A radio group or the level list
// that selects nothing is an empty optional; a prepared run has a selection in each but the
// full-path place, where nothing selected means no path.
struct ListingOptions {
    static constexpr const char* kEmptyDate = "  /  /    ";

    ListingOptions();

    std::string IncludeFiles;
    std::string ExcludeFiles;
    std::string FontName;
    int FontSizeIndex; // into the size list 8, 9, 10, 11, 12 points
    bool ShortName;
    bool LongName;
    bool FileType;
    bool FileSize;
    bool FileDate;
    bool FileAttr;
    bool VerInfo;
    bool MP3Info;
    bool ImageInfo;
    bool MSOffice;
    std::optional<DateKind> DateType;
    std::optional<SortBy> SortField;
    std::optional<SortDirection> SortOrder;
    std::optional<PageColumns> Columns; // printed page columns
    std::optional<PageOrientation> Orientation;
    bool IncludeSub;
    bool ExcludeEmpty;
    bool DirOnly;
    bool Tree;
    bool PageHeader;
    bool IncludeHidden; // hidden and system files and folders are listed
    bool DateRange;
    std::optional<int> Levels; // 0 all levels, n at most n levels below the start folder
    std::string FromDate;      // the date box text as shown, blanks of an empty box included
    std::string ToDate;
    bool PrintShade;
    bool OpenExport;
    bool TableBorders;
    bool TableShade;
    bool CSVNoTotals;
    bool CSVFullPath;
    std::optional<CsvFullPath> CSVFullPathOption;
    std::string Skin;
    bool HashSHA256; // each regular file's content hash in the text, CSV and JSON listings
    bool AllFormats; // MP3 and Image Info cover every audio, video and picture format, read by the format libraries

    bool operator==(const ListingOptions&) const = default;
};

struct OptionField;

// A stored value that was not taken in: its option and the sentence that says why.
struct RefusedSetting {
    const OptionField* field;
    std::string problem;
};

// Reads every value with its default and read rule; never fails. The date range comes back
// as box texts in the order of `dateFormat`; a stored date that names no one date is left
// blank and told in `refused` (stored_dates.h).
ListingOptions loadListingOptions(const SettingsBackend& settings, const std::string& dateFormat,
                                  std::vector<RefusedSetting>* refused = nullptr);

// Writes every value, in the order of the option table; the date range, whose box texts
// are in the order of `dateFormat`, as YYYY-MM-DD.
void saveListingOptions(const ListingOptions& options, SettingsBackend& settings, const std::string& dateFormat);

// Gives every radio group and the level list that selects nothing its default choice.
void selectDefaultsWhereNothingIsSelected(ListingOptions& options);

// The level list's entry text: "All", "1" ... "10".
std::string levelsText(int levels);

// The date choice's entry text: "Modified", "Created" or "Accessed".
const char* dateKindText(DateKind kind);

} // namespace lw
