#include <gtest/gtest.h>

#include <fstream>

#include "listing/listing_options.h"
#include "platform/settings_backend.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Settings written by hand as the settings file keeps them: every value as text.
lw::ListingOptions loadFrom(const TempTree& tree, const std::string& values)
{
    std::ofstream(tree.path("Tabulist.conf")) << "[General]\n" << values;
    return lw::loadListingOptions(lw::QSettingsBackend(tree.path("Tabulist.conf")));
}

TEST(ListingOptions, FreshUserGetsTheDefaults)
{
    TempTree tree;
    const auto o = lw::loadListingOptions(lw::QSettingsBackend(tree.path("none.conf")));
    EXPECT_EQ(o.IncludeFiles, "*.*");
    EXPECT_EQ(o.ExcludeFiles, "");
    EXPECT_EQ(o.FontName, "Arial");
    EXPECT_EQ(o.FontSize, 2);
    EXPECT_TRUE(o.LongName && o.FileSize && o.FileDate && o.FileAttr && o.IncludeSub && o.Hidden);
    EXPECT_FALSE(o.ShortName || o.FileType || o.VerInfo || o.DirOnly || o.DateRange || o.ExcludeEmpty);
    EXPECT_EQ(o.SortField, 1);
    EXPECT_EQ(o.SortOrder, 0);
    EXPECT_EQ(o.Columns, 0);
    EXPECT_EQ(o.Orientation, 0);
    EXPECT_EQ(o.Levels, 0);
    EXPECT_EQ(o.FromDate, "  /  /    ");
    EXPECT_TRUE(o.OpenExport && o.TableBorders && o.TableShade);
    EXPECT_FALSE(o.CSVNoTotals || o.CSVFullPath);
}

TEST(ListingOptions, StoredValuesFollowTheReadRules)
{
    TempTree tree;
    const auto o = loadFrom(tree,
                            "FontSize=7\nSortField=9\nShortName=1\nFileType=x\nLongName=256\nFileAttr=257\n"
                            "DateType=-1\nLevels=11\nColumns=2\nCSVFullPathOption=5\nSortOrder=+1\n");
    EXPECT_EQ(o.FontSize, 2);                 // outside 0..4: "10"
    EXPECT_EQ(o.SortField, 6);                // above the last item: the last item
    EXPECT_TRUE(o.ShortName);                 // the text "1"
    EXPECT_FALSE(o.FileType);                 // not a number: the default
    EXPECT_FALSE(o.LongName);                 // only the lowest 8 bits count
    EXPECT_TRUE(o.FileAttr);
    EXPECT_EQ(o.DateType, lw::ListingOptions::kNoSelection);
    EXPECT_EQ(o.Levels, lw::ListingOptions::kNoSelection);
    EXPECT_EQ(o.Columns, 2);
    EXPECT_EQ(o.CSVFullPathOption, 1);
    EXPECT_EQ(o.SortOrder, 1);
}

TEST(ListingOptions, SaveWritesEveryValueInTableOrderAndRoundTrips)
{
    TempTree tree;
    lw::ListingOptions written;
    written.IncludeFiles = "*.mp3, *.ogg";
    written.ExcludeFiles = " *.bak";
    written.FontSize = 2;
    written.ShortName = true;
    written.Levels = 3;
    written.Skin = "Blue.skn";
    {
        lw::QSettingsBackend backend(tree.path("Tabulist.conf"));
        lw::saveListingOptions(written, backend);
        EXPECT_EQ(backend.flush(), "");
    }
    const char* order[] = {"IncludeFiles", "ExcludeFiles", "FontName", "FontSize", "ShortName", "LongName", "FileType",
                           "FileSize", "FileDate", "FileAttr", "VerInfo", "MP3Info", "ImageInfo", "MSOffice", "DateType",
                           "SortField", "SortOrder", "Columns", "Orientation", "IncludeSub", "ExcludeEmpty", "DirOnly",
                           "Tree", "PageHeader", "Hidden", "DateRange", "Levels", "FromDate", "ToDate", "PrintShade",
                           "OpenExport", "TableBorders", "TableShade", "CSVNoTotals", "CSVFullPath", "CSVFullPathOption", "Skin"};
    struct Recorder : lw::SettingsBackend {
        std::vector<std::string> names;
        std::optional<lw::StoredValue> read(const std::string&) const override { return std::nullopt; }
        void writeText(const std::string& name, const std::string&) override { names.push_back(name); }
        void writeInteger(const std::string& name, std::int32_t) override { names.push_back(name); }
        std::string flush() override { return {}; }
    } recorder;
    lw::saveListingOptions(written, recorder);
    EXPECT_EQ(recorder.names, std::vector<std::string>(std::begin(order), std::end(order)));

    const auto read = lw::loadListingOptions(lw::QSettingsBackend(tree.path("Tabulist.conf")));
    EXPECT_EQ(read.IncludeFiles, written.IncludeFiles);
    EXPECT_EQ(read.ExcludeFiles, written.ExcludeFiles);
    EXPECT_EQ(read.FromDate, "  /  /    "); // an empty date box survives with its blanks
    EXPECT_TRUE(read.ShortName);
    EXPECT_EQ(read.Levels, 3);
    EXPECT_EQ(read.Skin, "Blue.skn");
}

} // namespace
