#pragma once

#include <string>
#include <vector>

#include "listing/listing_run.h"
#include "print/print_run.h"
#include "print/recording_canvas.h"
#include "support/listing_fixture.h"

namespace lw::test {

// A printed listing of a real folder on a recording canvas, prepared as the print
// command prepares it (the fixed "now" of the test runs, 12/15/2026 9:30am).
struct PrintedListing {
    ListingRun run;
    RecordingCanvas canvas;
    PrintOutcome outcome = PrintOutcome::Completed;
};

struct PrintRequest {
    PageMetrics page {600, 600, 6600, 0};
    LocaleInfo locale = usLocale();
    std::string pageHeader;
    TypeNameLookup typeNames = fakeTypeName;
    DetailSource details;
    RunHost* host = nullptr;
};

inline PrintedListing printListing(const ListingOptions& options, const std::string& folder, PrintRequest request = {})
{
    PrintedListing printed {preparedRun(options, folder, request.locale), RecordingCanvas(request.page)};
    printed.run.PageHeaderText = request.pageHeader;
    ScriptedHost quiet;
    // Without a detail source of its own the test gets the real one, reading the files.
    DetailSource details = request.details ? request.details : printDetails(printed.run);
    printed.outcome = layOutListing(printed.run, printed.canvas, request.host ? *request.host : quiet, request.typeNames,
                                    std::move(details));
    return printed;
}

// Each text as "page y x style text", the tree's path written as ROOT: easy to read when
// a layout differs.
inline std::vector<std::string> describeTexts(const RecordingCanvas& canvas, const std::string& root)
{
    std::vector<std::string> lines;
    for (const auto& item : canvas.texts()) {
        std::string text = item.text;
        for (std::size_t pos; (pos = text.find(root)) != std::string::npos;)
            text.replace(pos, root.size(), "ROOT");
        lines.push_back(std::to_string(item.page) + " " + std::to_string(item.y) + " " + std::to_string(item.x) + " " +
                        (item.bold ? "B " : "R ") + text);
    }
    return lines;
}

// describeTexts without the heading block of each page: what the listing itself drew.
inline std::vector<std::string> describeListedTexts(const RecordingCanvas& canvas, const std::string& root)
{
    std::vector<std::string> listed;
    for (const auto& line : describeTexts(canvas, root)) {
        if (line.find(" Directory of ") == std::string::npos && line.find(" Page ") == std::string::npos &&
            line.find(" Levels: ") == std::string::npos && line.find(" Date: ") == std::string::npos)
            listed.push_back(line);
    }
    return listed;
}

} // namespace lw::test
