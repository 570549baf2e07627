#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "listing/listing_options.h"
#include "listing/option_table.h"
#include "platform/settings_backend.h"
#include "support/options_printer.h"
#include "support/temp_tree.h"

namespace {

using lw::ListingOptions;
using lw::StoredValue;
using lw::test::TempTree;

// The date boxes' order under en_US.
const std::string kMonthFirst = "mm/dd/yyyy";

// Settings held in memory, as numbers or texts, with the order in which they were written.
class MemorySettings : public lw::SettingsBackend {
public:
    // A missing key gives nullopt rather than an empty text, so the loader can tell "never stored"
    // from "stored as empty". With no values set, this acts as a user without settings.
    std::optional<StoredValue> read(const std::string& name) const override
    {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<StoredValue>(it->second);
    }
    // Writes go to a list, not to `values`, so saving never changes what a later read returns, and
    // a key written twice would show up twice.
    void writeText(const std::string& name, const std::string& text) override { written.emplace_back(name, text); }
    // Numbers are turned into decimal text so that one list can hold both kinds of write in their
    // true order. The test therefore checks the value but not which of the two write methods was
    // used.
    void writeInteger(const std::string& name, std::int32_t value) override { written.emplace_back(name, std::to_string(value)); }
    // An empty text means no error; the settings file test below relies on the same meaning.
    std::string flush() override { return {}; }

    std::map<std::string, StoredValue> values;
    std::vector<std::pair<std::string, std::string>> written; // every value as text
};

// A fresh user's settings, written back at close: every value in the settings table's order
// with its default, booleans as 1 or 0.
TEST(ListingOptions, FreshUserSavesEveryDefaultInTableOrder)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IncludeFiles", "*.*"}, {"ExcludeFiles", ""}, {"FontName", "Arial"}, {"FontSize", "2"},
        {"ShortName", "0"}, {"LongName", "1"}, {"FileType", "0"}, {"FileSize", "1"}, {"FileDate", "1"},
        {"FileAttr", "1"}, {"VerInfo", "0"}, {"MP3Info", "0"}, {"ImageInfo", "0"}, {"MSOffice", "0"},
        {"DateType", "0"}, {"SortField", "1"}, {"SortOrder", "0"}, {"Columns", "0"}, {"Orientation", "0"},
        {"IncludeSub", "1"}, {"ExcludeEmpty", "0"}, {"DirOnly", "0"}, {"Tree", "0"}, {"PageHeader", "0"},
        {"Hidden", "1"}, {"DateRange", "0"}, {"Levels", "0"}, {"FromDate", "  /  /    "}, {"ToDate", "  /  /    "},
        {"PrintShade", "0"}, {"OpenExport", "1"}, {"TableBorders", "1"}, {"TableShade", "1"}, {"CSVNoTotals", "0"},
        {"CSVFullPath", "0"}, {"CSVFullPathOption", "0"}, {"Skin", ""}, {"HashSHA256", "0"}, {"AllFormats", "0"}};
    MemorySettings settings;
    lw::saveListingOptions(lw::loadListingOptions(settings, kMonthFirst), settings, kMonthFirst);
    EXPECT_EQ(settings.written, expected);
}

// Every field away from its default, through a real settings file (which keeps numbers as
// texts) and back.
TEST(ListingOptions, EveryFieldRoundTripsThroughTheSettingsFile)
{
    ListingOptions written;
    written.IncludeFiles = "*.mp3; *.ogg";
    written.ExcludeFiles = " *.bak";
    written.FontName = "DejaVu Sans";
    written.FontSizeIndex = 4;
    written.ShortName = true;
    written.LongName = false;
    written.FileType = true;
    written.FileSize = false;
    written.FileDate = false;
    written.FileAttr = false;
    written.VerInfo = true;
    written.MP3Info = true;
    written.ImageInfo = true;
    written.MSOffice = true;
    written.DateType = lw::DateKind::Accessed;
    written.SortField = lw::SortBy::Attributes;
    written.SortOrder = lw::SortDirection::Descending;
    written.Columns = lw::PageColumns::Four;
    written.Orientation = lw::PageOrientation::Landscape;
    written.IncludeSub = false;
    written.ExcludeEmpty = true;
    written.DirOnly = true;
    written.Tree = true;
    written.PageHeader = true;
    written.IncludeHidden = false;
    written.DateRange = true;
    written.Levels = 10;
    written.FromDate = "03/01/2024";
    written.ToDate = "03/31/2024";
    written.PrintShade = true;
    written.OpenExport = false;
    written.TableBorders = false;
    written.TableShade = false;
    written.CSVNoTotals = true;
    written.CSVFullPath = true;
    written.CSVFullPathOption = lw::CsvFullPath::CombinedWithName;
    written.Skin = "Blue.skn";
    written.HashSHA256 = true;
    written.AllFormats = true;
    const ListingOptions defaults;
    for (const auto& field : lw::kOptionTable)
        EXPECT_NE(lw::storedForm(field, written), lw::storedForm(field, defaults)) << field.key << " is left at its default";

    // "Nothing selected" survives too, as -1.
    ListingOptions unselected;
    unselected.DateType.reset();
    unselected.SortField.reset();
    unselected.SortOrder.reset();
    unselected.Columns.reset();
    unselected.Orientation.reset();
    unselected.Levels.reset();
    unselected.CSVFullPathOption.reset();

    TempTree tree;
    for (const ListingOptions& options : {written, unselected}) {
        {
            lw::QSettingsBackend file(tree.path("Tabulist.conf"));
            lw::saveListingOptions(options, file, kMonthFirst);
            ASSERT_EQ(file.flush(), "");
        }
        EXPECT_EQ(lw::loadListingOptions(lw::QSettingsBackend(tree.path("Tabulist.conf")), kMonthFirst), options);
    }
}

// One stored value and its effect. `expect` receives default options and changes what the value
// should change; an empty body means the stored value is ignored or equals the default.
struct ReadRuleCase {
    const char* key;
    StoredValue stored;
    std::function<void(ListingOptions&)> expect; // the change from the defaults
};

TEST(ListingOptions, StoredValuesFollowTheReadRules)
{
    using namespace lw;
    const ReadRuleCase cases[] = {
        // Numbers kept as decimal text, as settings files keep them.
        {"ShortName", "1", [](ListingOptions& o) { o.ShortName = true; }},
        {"ShortName", "yes", [](ListingOptions&) {}}, // not a number: the default
        {"ShortName", "", [](ListingOptions&) {}},
        {"ShortName", "4294967297", [](ListingOptions&) {}}, // beyond 32 bits: not a number
        {"SortOrder", "+1", [](ListingOptions& o) { o.SortOrder = SortDirection::Descending; }},
        // Only the lowest 8 bits of a boolean count.
        {"LongName", "256", [](ListingOptions& o) { o.LongName = false; }},
        {"ShortName", std::int64_t {257}, [](ListingOptions& o) { o.ShortName = true; }},
        {"Hidden", std::int64_t {0}, [](ListingOptions& o) { o.IncludeHidden = false; }},
        // Radio groups: above the last item the last; below 0 nothing.
        {"SortField", "9", [](ListingOptions& o) { o.SortField = SortBy::Attributes; }},
        {"SortField", std::int64_t {3}, [](ListingOptions& o) { o.SortField = SortBy::FileType; }},
        {"DateType", "-1", [](ListingOptions& o) { o.DateType.reset(); }},
        {"DateType", "x", [](ListingOptions&) {}},
        {"Columns", "2", [](ListingOptions& o) { o.Columns = PageColumns::Four; }},
        {"Orientation", "-7", [](ListingOptions& o) { o.Orientation.reset(); }},
        {"CSVFullPathOption", "5", [](ListingOptions& o) { o.CSVFullPathOption = CsvFullPath::CombinedWithName; }},
        // The level list: outside 0..10 nothing.
        {"Levels", "11", [](ListingOptions& o) { o.Levels.reset(); }},
        {"Levels", "-1", [](ListingOptions& o) { o.Levels.reset(); }},
        {"Levels", "10", [](ListingOptions& o) { o.Levels = 10; }},
        // The font size index: outside 0..4 the default "10".
        {"FontSize", "7", [](ListingOptions&) {}},
        {"FontSize", "-1", [](ListingOptions&) {}},
        {"FontSize", "0", [](ListingOptions& o) { o.FontSizeIndex = 0; }},
        // Texts as stored, blanks included; a number stored where text belongs reads as digits.
        {"FromDate", "  /  /    ", [](ListingOptions&) {}},
        {"ExcludeFiles", " *.bak", [](ListingOptions& o) { o.ExcludeFiles = " *.bak"; }},
        {"IncludeFiles", std::int64_t {42}, [](ListingOptions& o) { o.IncludeFiles = "42"; }},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        settings.values[c.key] = c.stored;
        ListingOptions expected;
        c.expect(expected);
        const auto* text = std::get_if<std::string>(&c.stored);
        EXPECT_EQ(lw::loadListingOptions(settings, kMonthFirst), expected)
            << c.key << " = " << (text ? "\"" + *text + "\"" : std::to_string(std::get<std::int64_t>(c.stored)));
    }
}

// The date range is stored as YYYY-MM-DD and shown in the order of the locale at hand, so
// that a range saved under one language means the same days under any other.
TEST(ListingOptions, DatesAreStoredInOneFormAndShownInTheLocalesOrder)
{
    ListingOptions options;
    options.FromDate = "03/01/2020";
    options.ToDate = "  /  /    ";
    MemorySettings saved;
    lw::saveListingOptions(options, saved, kMonthFirst);
    const std::map<std::string, std::string> written(saved.written.begin(), saved.written.end());
    EXPECT_EQ(written.at("FromDate"), "2020-03-01");
    EXPECT_EQ(written.at("ToDate"), "  /  /    ");

    const struct {
        const char* dateFormat;
        const char* from;
    } orders[] = {{"mm/dd/yyyy", "03/01/2020"}, {"dd/mm/yyyy", "01/03/2020"}, {"yyyy/mm/dd", "2020/03/01"}};
    MemorySettings settings;
    settings.values["FromDate"] = std::string("2020-03-01");
    settings.values["ToDate"] = std::string("  /  /    ");
    for (const auto& order : orders) {
        std::vector<lw::RefusedSetting> refused;
        const ListingOptions loaded = lw::loadListingOptions(settings, order.dateFormat, &refused);
        EXPECT_EQ(loaded.FromDate, order.from) << order.dateFormat;
        EXPECT_EQ(loaded.ToDate, "  /  /    ");
        EXPECT_TRUE(refused.empty());
    }
}

// A value stored in the old form, a box text in the order of a locale that was not stored:
// taken only where every order that reads it gives the same day.
TEST(ListingOptions, OldFormDatesAreTakenOnlyWhereTheirOrderCanBeTold)
{
    const struct {
        const char* stored;
        const char* shownDayFirst; // empty: refused
        const char* problem;
    } cases[] = {
        {"03/31/2020", "31/03/2020", ""},       // 31 is no month: month first
        {"31/03/2020", "31/03/2020", ""},       // day first
        {"2020/03/01", "01/03/2020", ""},       // year first
        {"05/05/2020", "05/05/2020", ""},       // the same day in either order
        {" 3/31/2020", "31/03/2020", ""},       // blanks in the places
        {"03/01/2020", "", "The stored setting FromDate \"03/01/2020\" is 2020-03-01 or 2020-01-03"},
        {"13/13/2020", "", "The stored setting FromDate \"13/13/2020\" is not a date."},
        {"2020-02-30", "", "The stored setting FromDate \"2020-02-30\" is not a date."},
        {"03/  /2020", "", "The stored setting FromDate \"03/  /2020\" is not a date."},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        settings.values["FromDate"] = std::string(c.stored);
        std::vector<lw::RefusedSetting> refused;
        const ListingOptions loaded = lw::loadListingOptions(settings, "dd/mm/yyyy", &refused);
        const bool taken = *c.shownDayFirst != '\0';
        EXPECT_EQ(loaded.FromDate, taken ? c.shownDayFirst : "  /  /    ") << c.stored;
        ASSERT_EQ(refused.size(), taken ? 0u : 1u) << c.stored;
        if (!taken) {
            EXPECT_EQ(refused[0].field->key, std::string("FromDate"));
            EXPECT_EQ(refused[0].problem.rfind(c.problem, 0), 0u) << refused[0].problem;
        }
    }
}

TEST(ListingOptions, ARunTakesTheDefaultWhereNothingIsSelected)
{
    ListingOptions options;
    options.SortField.reset();
    options.Levels.reset();
    options.CSVFullPathOption.reset();
    // A choice that was made and differs from the default: it must survive, which shows that only
    // empty fields are filled and the options are not simply reset.
    options.SortOrder = lw::SortDirection::Descending;
    lw::selectDefaultsWhereNothingIsSelected(options);
    ListingOptions expected;
    expected.SortOrder = lw::SortDirection::Descending;
    EXPECT_EQ(options, expected);
}

} // namespace
