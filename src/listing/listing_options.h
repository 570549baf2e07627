#pragma once

#include <string>

#include "platform/settings_backend.h"

namespace lw {

// Every option of the main window and of the export options panel, one field per stored
// settings value, named after it. Radio groups and the level list hold -1 for "no selection".
struct ListingOptions {
    static constexpr const char* kEmptyDate = "  /  /    ";
    static constexpr int kNoSelection = -1;

    std::string IncludeFiles = "*.*";
    std::string ExcludeFiles;
    std::string FontName = "Arial";
    int FontSize = 2; // index into 8, 9, 10, 11, 12 points
    bool ShortName = false;
    bool LongName = true;
    bool FileType = false;
    bool FileSize = true;
    bool FileDate = true;
    bool FileAttr = true;
    bool VerInfo = false;
    bool MP3Info = false;
    bool ImageInfo = false;
    bool MSOffice = false;
    int DateType = 0;  // 0 modified, 1 created, 2 accessed
    int SortField = 1; // 0 short name ... 6 attributes
    int SortOrder = 0; // 0 ascending, 1 descending
    int Columns = 0;   // printed page columns: 0 one, 1 two, 2 four
    int Orientation = 0;
    bool IncludeSub = true;
    bool ExcludeEmpty = false;
    bool DirOnly = false;
    bool Tree = false;
    bool PageHeader = false;
    bool Hidden = true;
    bool DateRange = false;
    int Levels = 0; // 0 all levels, n at most n levels below the start folder
    std::string FromDate = kEmptyDate;
    std::string ToDate = kEmptyDate;
    bool PrintShade = false;
    bool OpenExport = true;
    bool TableBorders = true;
    bool TableShade = true;
    bool CSVNoTotals = false;
    bool CSVFullPath = false;
    int CSVFullPathOption = 0; // 0 separate field, 1 combined with the file name
    std::string Skin;
};

// Reads every value with its default and fallback rules; never fails.
ListingOptions loadListingOptions(const SettingsBackend& settings);

// Writes every value, in the fixed order of the settings table.
void saveListingOptions(const ListingOptions& options, SettingsBackend& settings);

// The level list's entry text: "All", "1" ... "10" (empty for no selection).
std::string levelsText(int levels);

// The date choice's entry text: "Modified", "Created" or "Accessed".
const char* dateKindText(int dateType);

} // namespace lw
