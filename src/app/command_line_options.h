#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "listing/listing_options.h"
#include "listing/listing_run.h"
#include "print/paper_size.h"

namespace lw {

struct CommandLineOption;

// What the command line asked for, before anything runs.
struct CommandLineRequest {
    bool showHelp = false;
    bool showVersion = false;
    bool showManualPath = false;
    bool quiet = false;
    bool useSettings = false;
    std::string folder;
    std::string outputFile;
    std::string pdfFile;
    std::string compareCatalogue; // --compare: the catalogue the folder is checked against
    // The library of catalogues: where it is, and what is asked of it.
    std::string library; // empty: the default file
    bool addToLibrary = false;
    std::string volumeLabel;
    std::optional<std::string> findMasks;
    std::string findSize;
    std::string findNewer;
    std::string findOlder;
    std::string findSha256;
    bool findDuplicates = false;
    bool listVolumes = false;
    std::string removeVolume;
    // The arguments after the first that is no option: catalogues for --add-to-library.
    std::vector<std::string> moreArguments;
    bool compareContentOnly = false; // --content-only: size and hash alone
    bool compareIgnoreAdded = false; // --ignore-added: entries the catalogue lacks are no difference
    std::optional<PaperSize> paper; // unset: the system's paper
    std::optional<ExportFormat> format;
    std::string pageHeaderText;
    // Listing options as given, applied in order over the defaults or the stored settings.
    std::vector<std::pair<const CommandLineOption*, std::string>> optionChanges;
};

struct UsageError {
    std::string message;
};

// What an option's value is: what the usage text shows, and what a manual page or shell
// completion can offer for it.
enum class ValueKind {
    None,   // a switch
    Text,   // free text, shown as `valueName`
    File,   // a file name
    OneOf,  // one of `choices`
    ListOf, // any of `choices`, separated by ","
    Date,   // YYYY-MM-DD
};

// An option's value as its handler gets it: checked against the option's value kind.
struct GivenValue {
    std::string text; // as given; a date in the date box's form
    int choice = -1;  // OneOf: the index of the value among the choices
};

// One option of the command line: how it is written, what it is for, and how it applies.
// An option applies to the request as the arguments are read, to the listing options once
// the defaults or stored settings are loaded, or both.
struct CommandLineOption {
    std::string_view flag = {};  // "--levels"
    std::string_view alias = {}; // "-o", or empty
    ValueKind valueKind = ValueKind::None;
    std::string_view valueName = {}; // Text, File, ListOf, Date: as the usage shows it
    std::span<const std::string_view> choices = {};
    std::string_view section = {}; // the heading of the usage text it stands under; empty: the last
    std::string_view help = {};    // lines separated by "\n"; ListOf: follows the choices
    bool listed = true;       // false: accepted, but left out of the usage text
    void (*toRequest)(CommandLineRequest& request, const GivenValue& value) = nullptr;
    std::optional<UsageError> (*toOptions)(ListingOptions& options, const GivenValue& value) = nullptr;
};

// Every option, in the order of the usage text.
std::span<const CommandLineOption> commandLineOptions();

// Whether an argument is one of the command line's options, as the parser reads it:
// "--output", "--output=FILE", or short letters that begin with one of the options
// ("-o", "-oFILE", "-qo").
bool isCommandLineOption(std::string_view argument);

// Parses the arguments (without the program name). Short options may be bundled and
// a short option's value joined to it, as getopt reads them. Returns a UsageError for an unknown
// option, a missing value or a request value outside its choices.
std::variant<CommandLineRequest, UsageError> parseCommandLine(const std::vector<std::string>& arguments);

// Applies the request's option changes to `options`. `dateFormat` orders the date boxes.
std::optional<UsageError> applyOptionChanges(const CommandLineRequest& request, ListingOptions& options,
                                             const std::string& dateFormat);

// The format from --format, else from the output file's extension.
ExportFormat exportFormatFor(const CommandLineRequest& request);

// An option as the usage text writes it: "-o, --output FILE", "--sort short|long|...".
std::string usageFlags(const CommandLineOption& option);

// An option's help as the usage text writes it, lines separated by "\n".
std::string usageHelp(const CommandLineOption& option);

// The --help text, made from the option table.
std::string usageText();

} // namespace lw
