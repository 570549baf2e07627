#include "listing/listing_options.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace lw {
namespace {

// A stored number, whether kept as a number or as decimal text; nullopt when it is neither.
std::optional<std::int32_t> storedNumber(const SettingsBackend& settings, const char* name)
{
    const auto value = settings.read(name);
    if (!value)
        return std::nullopt;
    std::int64_t number = 0;
    if (const auto* integer = std::get_if<std::int64_t>(&*value)) {
        number = *integer;
    } else {
        const std::string& text = std::get<std::string>(*value);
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

int readInteger(const SettingsBackend& settings, const char* name, int fallback)
{
    return storedNumber(settings, name).value_or(fallback);
}

// Only the lowest byte decides, so 256 reads as false.
bool readBoolean(const SettingsBackend& settings, const char* name, bool fallback)
{
    const auto number = storedNumber(settings, name);
    return number ? (*number & 0xFF) != 0 : fallback;
}

std::string readText(const SettingsBackend& settings, const char* name, const std::string& fallback)
{
    const auto value = settings.read(name);
    if (!value)
        return fallback;
    if (const auto* text = std::get_if<std::string>(&*value))
        return *text;
    return std::to_string(std::get<std::int64_t>(*value));
}

// A number above the last item selects the last item; below 0 selects nothing.
int readRadioGroup(const SettingsBackend& settings, const char* name, int fallback, int lastItem)
{
    const int value = readInteger(settings, name, fallback);
    if (value < 0)
        return ListingOptions::kNoSelection;
    return value > lastItem ? lastItem : value;
}

} // namespace

ListingOptions loadListingOptions(const SettingsBackend& s)
{
    ListingOptions d; // the defaults
    ListingOptions o;
    o.IncludeFiles = readText(s, "IncludeFiles", d.IncludeFiles);
    o.ExcludeFiles = readText(s, "ExcludeFiles", d.ExcludeFiles);
    o.FontSize = readInteger(s, "FontSize", d.FontSize);
    if (o.FontSize < 0 || o.FontSize > 4)
        o.FontSize = 2;
    o.ShortName = readBoolean(s, "ShortName", d.ShortName);
    o.LongName = readBoolean(s, "LongName", d.LongName);
    o.FileType = readBoolean(s, "FileType", d.FileType);
    o.FileSize = readBoolean(s, "FileSize", d.FileSize);
    o.FileDate = readBoolean(s, "FileDate", d.FileDate);
    o.FileAttr = readBoolean(s, "FileAttr", d.FileAttr);
    o.VerInfo = readBoolean(s, "VerInfo", d.VerInfo);
    o.MP3Info = readBoolean(s, "MP3Info", d.MP3Info);
    o.ImageInfo = readBoolean(s, "ImageInfo", d.ImageInfo);
    o.MSOffice = readBoolean(s, "MSOffice", d.MSOffice);
    o.DateType = readRadioGroup(s, "DateType", d.DateType, 2);
    o.SortField = readRadioGroup(s, "SortField", d.SortField, 6);
    o.SortOrder = readRadioGroup(s, "SortOrder", d.SortOrder, 1);
    o.Columns = readRadioGroup(s, "Columns", d.Columns, 2);
    o.Orientation = readRadioGroup(s, "Orientation", d.Orientation, 1);
    o.IncludeSub = readBoolean(s, "IncludeSub", d.IncludeSub);
    o.ExcludeEmpty = readBoolean(s, "ExcludeEmpty", d.ExcludeEmpty);
    o.Levels = readInteger(s, "Levels", d.Levels);
    if (o.Levels < 0 || o.Levels > 10)
        o.Levels = ListingOptions::kNoSelection;
    o.DirOnly = readBoolean(s, "DirOnly", d.DirOnly);
    o.Tree = readBoolean(s, "Tree", d.Tree);
    o.PageHeader = readBoolean(s, "PageHeader", d.PageHeader);
    o.PrintShade = readBoolean(s, "PrintShade", d.PrintShade);
    o.Hidden = readBoolean(s, "Hidden", d.Hidden);
    o.Skin = readText(s, "Skin", d.Skin);
    o.DateRange = readBoolean(s, "DateRange", d.DateRange);
    o.FromDate = readText(s, "FromDate", d.FromDate);
    o.ToDate = readText(s, "ToDate", d.ToDate);
    o.FontName = readText(s, "FontName", d.FontName);
    o.OpenExport = readBoolean(s, "OpenExport", d.OpenExport);
    o.TableBorders = readBoolean(s, "TableBorders", d.TableBorders);
    o.TableShade = readBoolean(s, "TableShade", d.TableShade);
    o.CSVNoTotals = readBoolean(s, "CSVNoTotals", d.CSVNoTotals);
    o.CSVFullPath = readBoolean(s, "CSVFullPath", d.CSVFullPath);
    o.CSVFullPathOption = readRadioGroup(s, "CSVFullPathOption", d.CSVFullPathOption, 1);
    return o;
}

void saveListingOptions(const ListingOptions& o, SettingsBackend& s)
{
    auto flag = [&s](const char* name, bool value) { s.writeInteger(name, value ? 1 : 0); };
    s.writeText("IncludeFiles", o.IncludeFiles);
    s.writeText("ExcludeFiles", o.ExcludeFiles);
    s.writeText("FontName", o.FontName);
    s.writeInteger("FontSize", o.FontSize);
    flag("ShortName", o.ShortName);
    flag("LongName", o.LongName);
    flag("FileType", o.FileType);
    flag("FileSize", o.FileSize);
    flag("FileDate", o.FileDate);
    flag("FileAttr", o.FileAttr);
    flag("VerInfo", o.VerInfo);
    flag("MP3Info", o.MP3Info);
    flag("ImageInfo", o.ImageInfo);
    flag("MSOffice", o.MSOffice);
    s.writeInteger("DateType", o.DateType);
    s.writeInteger("SortField", o.SortField);
    s.writeInteger("SortOrder", o.SortOrder);
    s.writeInteger("Columns", o.Columns);
    s.writeInteger("Orientation", o.Orientation);
    flag("IncludeSub", o.IncludeSub);
    flag("ExcludeEmpty", o.ExcludeEmpty);
    flag("DirOnly", o.DirOnly);
    flag("Tree", o.Tree);
    flag("PageHeader", o.PageHeader);
    flag("Hidden", o.Hidden);
    flag("DateRange", o.DateRange);
    s.writeInteger("Levels", o.Levels);
    s.writeText("FromDate", o.FromDate);
    s.writeText("ToDate", o.ToDate);
    flag("PrintShade", o.PrintShade);
    flag("OpenExport", o.OpenExport);
    flag("TableBorders", o.TableBorders);
    flag("TableShade", o.TableShade);
    flag("CSVNoTotals", o.CSVNoTotals);
    flag("CSVFullPath", o.CSVFullPath);
    s.writeInteger("CSVFullPathOption", o.CSVFullPathOption);
    s.writeText("Skin", o.Skin);
}

std::string levelsText(int levels)
{
    if (levels == 0)
        return "All";
    if (levels >= 1 && levels <= 10)
        return std::to_string(levels);
    return {};
}

const char* dateKindText(int dateType)
{
    switch (dateType) {
    case 1:
        return "Created";
    case 2:
        return "Accessed";
    default:
        return "Modified";
    }
}

} // namespace lw
