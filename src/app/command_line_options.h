#pragma once

#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "listing/listing_options.h"
#include "listing/listing_run.h"
#include "print/paper_size.h"

namespace lw {

// What the command line asked for, before anything runs.
struct CommandLineRequest {
    bool showHelp = false;
    bool showVersion = false;
    bool quiet = false;
    bool useSettings = false;
    std::string folder;
    std::string outputFile;
    std::string pdfFile;
    PaperSize paper = PaperSize::Letter;
    std::optional<ExportFormat> format;
    std::string pageHeaderText;
    // Option changes, applied in order over the defaults or the stored settings.
    std::vector<std::pair<std::string, std::string>> settings;
};

struct UsageError {
    std::string message;
};

// Parses the arguments (without the program name). Returns a UsageError for an unknown
// option, a missing or malformed value.
std::variant<CommandLineRequest, UsageError> parseCommandLine(const std::vector<std::string>& arguments);

// Applies the request's option changes to `options`. `dateFormat` orders the date boxes.
std::optional<UsageError> applyOptionChanges(const CommandLineRequest& request, ListingOptions& options,
                                             const std::string& dateFormat);

// The format from --format, else from the output file's extension.
ExportFormat exportFormatFor(const CommandLineRequest& request);

extern const char* const kUsageText;

} // namespace lw
